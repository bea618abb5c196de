/*
 * Log and LogError each write the message out first and raise it to subscribers second, so the
 * silence check, which sits in the write step, never holds back the event.
 */
#include "debug_log.h"

#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace Kelvane {

void Debug::Write(LogLevel level, std::string_view message) {
    // Relaxed order is enough: the count guards no other data.
    if (quietClaims_.load(std::memory_order_relaxed) > 0) return;
#ifdef __EMSCRIPTEN__
    // A string_view may lack the terminating null that the console calls need, hence the copy.
    std::string text(message);
    if (level == LogLevel::Error) emscripten_console_error(text.c_str());
    else emscripten_console_log(text.c_str());
#else
    // The precision stops the read at the view's end, with no copy needed.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "", int(message.size()), message.data());
#endif
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Normal, message);
    MessageLogged.Invoke(LogLevel::Normal, message);
}

void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
    MessageLogged.Invoke(LogLevel::Error, message);
}

}  // namespace Kelvane
