#pragma once
// The debug log: normal and error messages to stderr natively, to the console in browsers.
// Every message is also raised on MessageLogged, which is how tests (LogCapture) read it.
#include <string>
#include <string_view>
#include <vector>

#include "multicast_event.h"

namespace Kelvane {

enum class LogLevel : int32_t { Normal = 0, Error = 1 };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    static inline StaticEvent<LogLevel, std::string_view> MessageLogged;
};

// Records every message logged while it lives.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Messages() const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    void OnMessage(LogLevel level, std::string_view text);
    std::vector<Entry> entries_;
};

}  // namespace Kelvane
