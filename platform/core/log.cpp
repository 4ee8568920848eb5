/*
 * Keeps one process-wide record of log entries and echoes each new one to stderr while echo is on.
 * The level functions all go through write(), and the queries scan that same record, so their
 * answers cover only what was logged since the last clear().
 */
#include "platform/core/log.h"

#include <cstdio>

namespace sl::log {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    bool echo = true;
};

// Built on the first call, so logging from another file's static initialiser works too.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    s.entries.push_back({level, std::string(text)});
    if (s.echo) {
        // A string_view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}

// This is the live record: a later write() or clear() can invalidate references to its elements.
const std::vector<LogEntry>& entries() {
    return state().entries;
}
void clear() {
    state().entries.clear();
}
void setEchoToStderr(bool echo) {
    state().echo = echo;
}

bool contains(std::string_view text, LogLevel level) {
    for (const LogEntry& e : state().entries) {
        if (e.level == level && e.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

bool contains(std::string_view text) {
    for (const LogEntry& e : state().entries) {
        if (e.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Counts entries, not occurrences: a text found twice in one entry adds 1.
int count(std::string_view text) {
    int n = 0;
    for (const LogEntry& e : state().entries) {
        if (e.text.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

}  // namespace sl::log
