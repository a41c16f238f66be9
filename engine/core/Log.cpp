/*
 * Sends each message to up to three places: a bounded list in memory, standard error and a file.
 * Each is switched separately, and the minimum level applies to the echo alone. The state is
 * shared by the whole process without a lock, so calls must not overlap across threads.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace engine {
namespace {
size_t keptLines = 20000;  // older lines are dropped in halves beyond this
std::vector<LogLine> lines;
bool echo = false;
LogLevel echoMinimum = LogLevel::Info;
std::FILE* file = nullptr;

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
}

void Write(LogLevel level, std::string_view text) {
    if (keptLines > 0) {
        // Dropping half at once keeps the costly erase at the front rare: at 20000 lines the
        // oldest 10000 go, leaving 10001 after the push. The minimum of 1 matters when keptLines
        // is 1, whose half is 0.
        if (lines.size() >= keptLines)
            lines.erase(lines.begin(),
                        lines.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(1, keptLines / 2)));
        lines.push_back({level, std::string(text)});
    }
    if (echo && level >= echoMinimum)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (file) {
        // Flushed per line, so that a crash still leaves what led to it.
        std::fprintf(file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(file);
    }
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::Lines() { return lines; }
void Log::Clear() { lines.clear(); }
void Log::KeepLines(size_t count) {
    keptLines = count;
    // Trims to exactly the newest count lines: with 500 held and a count of 200, the first 300 go.
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
}
void Log::SetEcho(bool on, LogLevel minimum) {
    echo = on;
    echoMinimum = minimum;
}

bool Log::WriteTo(const std::string& path) {
    // The previous file is closed first, so a failed open leaves file output off.
    if (file) std::fclose(file);
    file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    return path.empty() || file;
}

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Counts matching lines, not occurrences.
size_t Log::Count(std::string_view fragment) {
    size_t count = 0;
    for (const LogLine& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace engine
