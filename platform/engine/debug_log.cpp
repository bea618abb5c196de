#include "debug_log.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace Kelvane {
namespace {

void Write(LogLevel level, std::string_view message) {
#ifdef __EMSCRIPTEN__
    std::string text(message);
    if (level == LogLevel::Error) emscripten_console_error(text.c_str());
    else emscripten_console_log(text.c_str());
#else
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

LogCapture::LogCapture() { Debug::MessageLogged += Delegate<void(LogLevel, std::string_view)>::Bind<&LogCapture::OnMessage>(this); }
LogCapture::~LogCapture() { Debug::MessageLogged -= Delegate<void(LogLevel, std::string_view)>::Bind<&LogCapture::OnMessage>(this); }

void LogCapture::OnMessage(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) if (e.level == LogLevel::Normal) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Entry& e : entries_) if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Kelvane
