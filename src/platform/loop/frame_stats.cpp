#include "platform/loop/frame_stats.h"

#include <algorithm>
#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#endif

namespace fb {

namespace {

double Milliseconds(FrameStats::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which `fraction` of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    size_t rank = static_cast<size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// The most memory the process has held at once, in MB; 0 where it cannot be told.
double PeakResidentMb() {
#ifndef __EMSCRIPTEN__
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024;
#endif
    return 0;
}

}  // namespace

void FrameStats::FrameShown() {
    Clock::time_point now = Clock::now();
    if (frameMs.empty()) firstFrameMs = Milliseconds(now - start);
    frameMs.push_back(Milliseconds(now - frameStart));
}

// The first frame pays for the start (shader compiles, first uploads); the
// worst of the steady frames is the figure that matters.
double FrameStats::WorstAfterFirst() const {
    if (frameMs.size() < 2) return frameMs.empty() ? 0.0 : frameMs.front();
    return *std::max_element(frameMs.begin() + 1, frameMs.end());
}

std::string FrameStats::Report() const {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    char line[224];
    std::snprintf(line, sizeof line,
                  "frames %d, first frame %.1f ms after start, median %.2f ms, p99 %.2f ms, "
                  "worst %.2f ms, peak RSS %.1f MB",
                  Frames(), firstFrameMs, Percentile(sorted, 0.5), Percentile(sorted, 0.99),
                  WorstAfterFirst(), PeakResidentMb());
    return line;
}

FrameStats::Clock::time_point& ProgramStart() {
    static FrameStats::Clock::time_point start = FrameStats::Clock::now();
    return start;
}

}  // namespace fb
