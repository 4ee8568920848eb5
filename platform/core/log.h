// Engine log: every message goes to stderr and to an in-memory record that
// tests read. Texts are written exactly as callers give them, because game
// scripts log fixed messages that tests compare word for word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// The record of everything logged since the last clear().
const std::vector<LogEntry>& entries();
void clear();

// True when some entry of the level contains the text.
bool contains(std::string_view text, LogLevel level);
bool contains(std::string_view text);
int count(std::string_view text);

// Tests silence stderr to keep their output readable; the record is kept.
void setEchoToStderr(bool echo);

}  // namespace log
}  // namespace sl
