#pragma once
// SIGTERM, SIGINT and SIGHUP end the native app as closing its window does: the main loop ends and
// the quit writes the save. (By default each of them ends the process on the spot, and whatever
// the last seconds changed is lost: a logout, `kill`, or Ctrl-C in the terminal.)
//
//   QuitSignals signals;                        // first thing in main, before any thread starts
//   signals.Start([] { glfwPostEmptyEvent(); });  // once the loop's wait can be woken
//   while (!closed && !signals.Received()) ...  // the loop ends at the next frame
//   signals.Stop();                             // before the window (and its wake-up) goes
//
// No signal handler runs: the three signals are blocked in every thread (threads inherit the mask
// of the thread that makes them, so the mask is set before the first one starts) and a thread of
// this class takes them from a signalfd. Being an ordinary thread it may call what a handler may
// not, such as the wake-up of a loop that sleeps until an event. Signals arriving before Start wait
// for it; after the object goes the mask is as it was, and signals still pending are dropped.
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace Kelvane::App {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Starts taking the signals; `wakeUp` is called, on the signals' thread, after each one.
    // False (with the reason in errno) when the signalfd could not be made; the signals then
    // stay blocked until the object goes, and Received stays 0.
    bool Start(std::function<void()> wakeUp);

    // Stops taking them (they stay blocked): `wakeUp` is not called once this returns. Before
    // whatever it wakes goes away.
    void Stop();

    // The first signal taken, or 0.
    int Received() const { return received_.load(); }

private:
    void Run();

    sigset_t signals_{};
    sigset_t previousMask_{};
    int signalFd_ = -1;
    int stopFd_ = -1;  // an eventfd: the destructor's word to the thread
    std::function<void()> wakeUp_;
    std::atomic<int> received_{0};
    std::thread thread_;
};

}  // namespace Kelvane::App
