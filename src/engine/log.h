#pragma once
// The log: plain lines, warnings and errors, each with an optional context (the
// path of the object it concerns). Lines the game writes ("Module Completed: x")
// are kept exactly as written; engine lines carry a subsystem tag ("CONTENT: ").
//
// Levels: Line is ordinary diagnostics, Warning is something a content author or
// developer should look at, Error is an operation that was ended because it
// could not go on (an empty reference, an index out of range).
#include <functional>
#include <string>
#include <vector>

namespace fb {

enum class LogLevel { Line, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Line;
    std::string text;
    std::string context;  // object path, or empty
    long frame = 0;       // frame number when written
    double time = 0;      // game time when written
};

class Log {
public:
    void Line(std::string text, std::string context = {});
    void Warning(std::string text, std::string context = {});
    void Error(std::string text, std::string context = {});
    void Write(LogLevel level, std::string text, std::string context = {});

    // Every entry goes to the sink when one is set; otherwise warnings and
    // errors go to stderr.
    std::function<void(const LogEntry&)> sink;
    // When true, entries are also kept in `entries` (tests read them).
    bool capture = false;
    std::vector<LogEntry> entries;

    // Set by the scene each frame so that entries carry frame and time.
    long frame = 0;
    double time = 0;

    bool Contains(const std::string& fragment) const;  // in any captured entry
    int Count(LogLevel level) const;                   // captured entries of a level
};

// "warning", "error" or "" for a level, for printing.
const char* LevelPrefix(LogLevel level);

}  // namespace fb
