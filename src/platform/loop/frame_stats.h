#pragma once
// Wall-clock frame times of a drawn run, for `--frame-stats`: how long the
// first frame took to appear and how long each frame after it took (events,
// the scene's step, drawing and the buffer swap). The report is one line, so
// that a benchmark script can read the game and a bare window side by side.
#include <chrono>
#include <string>
#include <vector>

namespace fb {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // `start` is when the program started (main's first line).
    explicit FrameStats(Clock::time_point start) : start(start) {}

    void FrameBegins() { frameStart = Clock::now(); }
    // The frame is drawn: after the swap and the wait for the GPU to finish,
    // so that the time is the frame's render time, not only its submission.
    void FrameShown();

    int Frames() const { return static_cast<int>(frameMs.size()); }
    // "frames 600, first frame 231.4 ms after start, median 2.10 ms, p99 4.02 ms, worst 9.87 ms,
    // peak RSS 109.7 MB". "worst" leaves out the first frame, which pays for the start; the
    // peak is the most memory the process held at once so far (0 where it cannot be told).
    std::string Report() const;
    double WorstAfterFirst() const;

private:
    Clock::time_point start;
    Clock::time_point frameStart;
    double firstFrameMs = 0;
    std::vector<double> frameMs;
};

// The time main() began; set once by main, read by whoever reports start-up.
FrameStats::Clock::time_point& ProgramStart();

}  // namespace fb
