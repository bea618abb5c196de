#pragma once
// A test helper: records every message the debug log writes while it lives, so that a test can
// check what was logged (and that nothing was). The log stays quiet meanwhile: a test that
// provokes an error checks the line here instead of printing it, and a passing run prints none.
// When the test has failed by the time the capture goes, it prints what it caught, as the log
// would have.
//
//   LogCapture log;
//   ...
//   EXPECT_TRUE(log.Contains("is used up"));
//   EXPECT_TRUE(log.Errors().empty());
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/debug_log.h"

namespace Kelvane {

class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture() { Debug::MessageLogged += Handler(); }
    ~LogCapture() {
        Debug::MessageLogged -= Handler();
        if (!::testing::Test::HasFailure()) return;
        for (const Entry& e : entries_)
            std::fprintf(stderr, "%s%s\n", e.level == LogLevel::Error ? "[error] " : "", e.text.c_str());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    std::vector<std::string> Messages() const { return Texts(LogLevel::Normal); }
    bool Contains(std::string_view fragment) const {
        for (const Entry& e : entries_)
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    void Clear() { entries_.clear(); }

private:
    Delegate<void(LogLevel, std::string_view)> Handler() {
        return Delegate<void(LogLevel, std::string_view)>::Bind<&LogCapture::OnMessage>(this);
    }
    void OnMessage(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }
    std::vector<std::string> Texts(LogLevel level) const {
        std::vector<std::string> out;
        for (const Entry& e : entries_)
            if (e.level == level) out.push_back(e.text);
        return out;
    }

    Debug::Quiet quiet_;
    std::vector<Entry> entries_;
};

}  // namespace Kelvane
