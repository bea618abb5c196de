/*
 * Each entry point writes its message out before raising the event, so the text is already out
 * when handlers run.
 */
#include "debug_log.h"

#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace Kelvane {
namespace {

void Write(LogLevel level, std::string_view message) {
#ifdef __EMSCRIPTEN__
    // The console calls need a terminating null, which a string_view does not promise.
    std::string text(message);
    if (level == LogLevel::Error) emscripten_console_error(text.c_str());
    else emscripten_console_log(text.c_str());
#else
    // The precision stops the read at the view's end, with no copy.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "", int(message.size()),
                 message.data());
#endif
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Normal, message);
    MessageLogged.Invoke(LogLevel::Normal, message);
}

void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
    MessageLogged.Invoke(LogLevel::Error, message);
}

}  // namespace Kelvane
