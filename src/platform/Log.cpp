/*
 * Each line goes through Log::Write, which sends it to the console logger and then to the
 * listeners. The two ways are independent: the console switch and level do not affect what
 * listeners get. Logger and listener list live in one shared state, built at the first call.
 * LogCapture is itself a listener, registered for as long as the object lives.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace Platform {

namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListener = 0;
    bool consoleEnabled = true;

    LogState() {
        // The logger uses a sink without a lock (the _st kind), and the listener list has none
        // either, so logging and listener changes belong on one thread.
        console = std::make_shared<spdlog::logger>(
            "crashyard", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_level(spdlog::level::info);
    }
};

// A static inside the function is built on first use, so code that logs while other globals are
// still being initialised finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.consoleEnabled) {
        // As a finished line: a format string would build the formatting library into the game.
        state.console->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    }
    // Returning here spares copying the text when nobody listens.
    if (state.listeners.empty()) {
        return;
    }
    const LogLine line{level, std::string(text)};
    // A listener may add or remove listeners; those changes apply to later lines.
    const auto listeners = state.listeners;
    // This walks the copy, so a listener removed by an earlier one during this line still receives
    // it.
    for (const auto& [id, listener] : listeners) {
        listener(line);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().console->set_level(ToSpdlog(level));
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    const int id = ++state.nextListener;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    // An id that is unknown or already removed matches nothing and changes nothing.
    std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

// The listener holds this object's address, which is why a capture cannot be copied. The lines are
// declared before the listener id, so the list exists by the time the listener is registered.
LogCapture::LogCapture()
    : listener_(Log::AddListener([this](const LogLine& line) { lines_.push_back(line); })) {}

// Without this the log would go on calling into a destroyed object.
LogCapture::~LogCapture() {
    Log::RemoveListener(listener_);
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == LogLevel::Error) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

std::vector<std::string> LogCapture::Infos() const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == LogLevel::Info) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

// Compares whole lines of any level: "saved" does not match a line "game saved".
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

}  // namespace Platform
