// The debug log writes each message out and raises it on MessageLogged; while a quiet claim is
// held (a test's log capture holds one) it only raises it, and it writes again once every claim
// is gone. In browsers the log writes to the console, so only the raising is checked there.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/debug_log.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

struct Raised {
    std::vector<std::string> texts;
    void On(LogLevel, std::string_view text) { texts.emplace_back(text); }
    Delegate<void(LogLevel, std::string_view)> Handler() {
        return Delegate<void(LogLevel, std::string_view)>::Bind<&Raised::On>(this);
    }
};

void StartWatchingStderr() {
#ifndef __EMSCRIPTEN__
    ::testing::internal::CaptureStderr();
#endif
}

void ExpectWrittenToStderr(const std::string& expected) {
#ifndef __EMSCRIPTEN__
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
#else
    (void)expected;
#endif
}

TEST(DebugLogTest, WhileAQuietClaimIsHeldMessagesAreRaisedButNotWritten) {
    Raised raised;
    Debug::MessageLogged += raised.Handler();
    StartWatchingStderr();
    Debug::Log("before");
    {
        Debug::Quiet first;
        {
            Debug::Quiet second;
            Debug::LogError("under two claims");
        }
        Debug::Log("under one claim");
    }
    Debug::LogError("after");
    ExpectWrittenToStderr("before\n[error] after\n");
    Debug::MessageLogged -= raised.Handler();
    EXPECT_EQ(raised.texts, (std::vector<std::string>{"before", "under two claims", "under one claim", "after"}));
}

TEST(DebugLogTest, ALogCaptureKeepsTheLinesItCatchesOutOfTheOutput) {
    StartWatchingStderr();
    {
        LogCapture log;
        Debug::LogError("an error the test provokes");
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"an error the test provokes"});
    }
    ExpectWrittenToStderr("");
}

}  // namespace
}  // namespace Kelvane
