#pragma once
// How many drawing-buffer pixels the game draws per CSS pixel. The device's
// ratio, at most two (beyond that text looks no sharper on a phone while the
// pixels to fill grow with the square), stepped down while frames run long
// and back up once they have run short for a while. A step down that does not
// make frames shorter (a browser that holds every page at 30 frames a second,
// a game slowed by something other than filling pixels) is taken back, and
// the ratio then goes no lower than that.
//
// Plain C++ (no emscripten header), so that it is tested natively with
// made-up frame times; the page's frame loop feeds it (web_game.cpp).
#include <algorithm>
#include <array>

namespace fb {

class DrawRatio {
public:
    static constexpr std::array<double, 3> kSteps = {2.0, 1.5, 1.0};
    static constexpr int kWindow = 60;              // frames judged together
    static constexpr double kLongFrame = 1.0 / 40;  // seconds: a 60 Hz frame missed
    static constexpr double kGap = 0.25;            // longer: a pause, not a frame
    static constexpr double kSlowShare = 0.5;       // of a window's frames, to step down
    static constexpr double kFastShare = 0.05;      // at most, in every window, to step up
    static constexpr int kFirstRaiseWait = 4;       // short windows before a step up

    // The ratio for a device pixel ratio at the current step.
    double For(double deviceRatio) const {
        if (!(deviceRatio > 0)) deviceRatio = 1;
        return std::min(deviceRatio, kSteps[step_]);
    }

    // One frame: the seconds since the frame before, and the device's ratio.
    // True when the ratio For() gives has changed.
    bool Frame(double interval, double deviceRatio) {
        if (!(interval > 0) || interval > kGap) return false;
        ++frames_;
        seconds_ += interval;
        if (interval > kLongFrame) ++longFrames_;
        if (frames_ < kWindow) return false;
        const double share = static_cast<double>(longFrames_) / frames_;
        const double mean = seconds_ / frames_;
        frames_ = longFrames_ = 0;
        seconds_ = 0;
        const double before = For(deviceRatio);
        Judge(share, mean, deviceRatio);
        return For(deviceRatio) != before;
    }

private:
    // `share`: of the window's frames, the long ones; `mean`: its frames' mean length.
    void Judge(double share, double mean, double deviceRatio) {
        // The window straight after a step up that did not run long: the
        // higher ratio holds, so the next step up waits as long as the first.
        if (shortWindows_ < 0 && share < kSlowShare) raiseWait_ = kFirstRaiseWait;
        if (checking_) {
            checking_ = false;
            // The step down did not shorten the frames: the pixels were not the cause.
            if (mean > meanBefore_ * 0.85) {
                --step_;
                lowest_ = step_;
                return;
            }
        }
        const bool canLower =
            step_ < lowest_ && kSteps[step_ + 1] < std::min(deviceRatio, kSteps[step_]);
        if (share >= kSlowShare && canLower) {
            // Straight after a step up: the higher ratio was too much, so
            // wait twice as long before trying it again.
            if (shortWindows_ < 0) raiseWait_ *= 2;
            ++step_;
            checking_ = true;
            meanBefore_ = mean;
            shortWindows_ = 0;
            return;
        }
        shortWindows_ = share <= kFastShare ? std::max(shortWindows_, 0) + 1 : 0;
        if (step_ > 0 && shortWindows_ >= raiseWait_) {
            --step_;
            shortWindows_ = -1;  // marks the window right after a step up
        }
    }

    int step_ = 0;  // index into kSteps
    int frames_ = 0, longFrames_ = 0;
    double seconds_ = 0;     // the window's frames, summed
    bool checking_ = false;  // the window after a step down tells whether it helped
    int lowest_ = static_cast<int>(kSteps.size()) - 1;  // lowered by a step that did not help
    double meanBefore_ = 0;  // the mean frame of the window that stepped down
    int shortWindows_ = 0;   // short windows in a row; -1 straight after a step up
    int raiseWait_ = kFirstRaiseWait;
};

}  // namespace fb
