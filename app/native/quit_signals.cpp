/*
 * Blocks the quit signals on construction, then takes them on a thread that sleeps in poll on two
 * descriptors, one for signals and one for stopping. Each signal is recorded before the wake-up
 * runs, so the woken loop already finds Received set. The destructor joins the thread before
 * closing the descriptors it polls.
 */
#include "app/native/quit_signals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace Kelvane::App {

QuitSignals::QuitSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGTERM);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
}

QuitSignals::~QuitSignals() {
    Stop();
    if (signalFd_ >= 0) ::close(signalFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
    // Signals that came after the thread stopped would end the process once unblocked: the quit
    // they ask for is under way already.
    const timespec now{0, 0};
    while (sigtimedwait(&signals_, nullptr, &now) > 0) {}
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void QuitSignals::Stop() {
    if (!thread_.joinable()) return;
    const uint64_t one = 1;
    // The count is never read back, so poll returns at once even if the thread was not yet
    // waiting.
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {}
    thread_.join();
}

bool QuitSignals::Start(std::function<void()> wakeUp) {
    if (signalFd_ >= 0) return true;
    signalFd_ = signalfd(-1, &signals_, SFD_CLOEXEC);
    if (signalFd_ < 0) return false;
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0) {
        // close may overwrite errno, where the caller looks for the reason.
        const int error = errno;
        ::close(signalFd_);
        signalFd_ = -1;
        errno = error;
        return false;
    }
    wakeUp_ = std::move(wakeUp);
    thread_ = std::thread([this] { Run(); });
    return true;
}

void QuitSignals::Run() {
    for (;;) {
        pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Tested before the signal: one arriving together with the stop stays pending until the
        // destructor drains it.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        signalfd_siginfo info{};
        const ssize_t n = ::read(signalFd_, &info, sizeof info);
        if (n != ssize_t(sizeof info)) continue;
        int expected = 0;
        // Succeeds only from 0: SIGINT followed by SIGTERM leaves SIGINT.
        received_.compare_exchange_strong(expected, int(info.ssi_signo));
        if (wakeUp_) wakeUp_();
    }
}

}  // namespace Kelvane::App
