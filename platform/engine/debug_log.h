#pragma once
// The debug log: normal and error messages to stderr natively, to the console in browsers.
// Every message is also raised on MessageLogged, which is how tests read it.
//
// While a Debug::Quiet lives, messages are raised on MessageLogged but not written out: a test
// that expects an error line holds one (tests/support/log_capture.h does) and checks the line
// instead of printing it, so a passing run prints no error it meant to provoke.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "multicast_event.h"

namespace Kelvane {

enum class LogLevel : int32_t { Normal = 0, Error = 1 };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    static inline StaticEvent<LogLevel, std::string_view> MessageLogged;

    // A claim on the log's silence, held by its owner for as long as it lives; the log writes
    // again once every claim is gone. Any thread may hold one.
    class Quiet {
    public:
        Quiet() { quietClaims_.fetch_add(1, std::memory_order_relaxed); }
        ~Quiet() { quietClaims_.fetch_sub(1, std::memory_order_relaxed); }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };

private:
    static void Write(LogLevel level, std::string_view message);

    static inline std::atomic<int32_t> quietClaims_{0};
};

}  // namespace Kelvane
