#pragma once
// The debug log: normal and error messages to stderr natively, to the console in browsers.
// Every message is also raised on MessageLogged, which is how tests read it.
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
};

}  // namespace Kelvane
