/*
 * Line, Warning and Error all end in Write, which stamps the entry with the log's current `frame`
 * and `time`, delivers it, and stores it if `capture` is set. Contains and Count search only those
 * stored entries, so without `capture` they find nothing new.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/printable_text.h"

namespace fb {

void Log::Line(std::string text, std::string context) {
    Write(LogLevel::Line, std::move(text), std::move(context));
}
void Log::Warning(std::string text, std::string context) {
    Write(LogLevel::Warning, std::move(text), std::move(context));
}
void Log::Error(std::string text, std::string context) {
    Write(LogLevel::Error, std::move(text), std::move(context));
}

void Log::Write(LogLevel level, std::string text, std::string context) {
    LogEntry e{level, std::move(text), std::move(context), frame, time};
    // A sink replaces the stderr output altogether. Without one, an entry of level Line is not
    // printed, though it can still be captured.
    if (sink) {
        sink(e);
    } else if (level != LogLevel::Line) {
        // Entries may quote content or stored data: escaped, they cannot drive the terminal.
        std::string line = e.text;
        if (!e.context.empty()) line += " (at " + e.context + ")";
        std::fprintf(stderr, "%s: %s\n", LevelPrefix(level), PrintableText(line).c_str());
    }
    // Moving comes last because the sink and the printing above still read `e`.
    if (capture) entries.push_back(std::move(e));
}

bool Log::Contains(const std::string& fragment) const {
    for (auto& e : entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries)
        n += e.level == level;
    return n;
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}

}  // namespace fb
