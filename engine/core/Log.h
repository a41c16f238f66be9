#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's console. Lines are kept in memory (the most recent ones) so tests can read them, echoed
// to standard error when echo is on (from `minimum` up), and written to a file when one is set.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view fragment);
    static size_t Count(std::string_view fragment);
    static void Clear();
    static void SetEcho(bool echo, LogLevel minimum = LogLevel::Info);
    // How many recent lines stay in memory (default 20,000, for tests that read them back); beyond it the
    // oldest half goes. A game that reads none back keeps few, or its memory grows for hours.
    static void KeepLines(size_t count);
    // Every later line is also appended to the file at `path`, which is emptied first; an empty path stops
    // it. Returns false when the file cannot be opened.
    static bool WriteTo(const std::string& path);
};

}  // namespace engine
