// The page's drawing ratio under made-up frame times: a frame's length is a
// function of the ratio it was drawn at, as on a phone whose GPU is the limit
// (the time grows with the pixels, the square of the ratio) or one whose
// browser holds every page to a fixed rate whatever it draws.
#include "platform/web/draw_ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace fb {
namespace {

struct Played {
    double finalRatio = 0;
    int changes = 0;
    double shareAtFinal = 0;  // the share of the whole time spent at the final ratio
};

// Plays `seconds` of frames whose lengths `frameAt(ratio)` gives.
Played Play(DrawRatio& r, double deviceRatio, double seconds,
            const std::function<double(double)>& frameAt) {
    Played run;
    double ratio = r.For(deviceRatio);
    std::map<double, double> timeAt;  // seconds at each ratio
    for (double t = 0; t < seconds;) {
        const double frame = frameAt(ratio);
        t += frame;
        timeAt[ratio] += frame;
        if (r.Frame(frame, deviceRatio)) {
            ratio = r.For(deviceRatio);
            ++run.changes;
        }
    }
    run.finalRatio = ratio;
    run.shareAtFinal = timeAt[ratio] / seconds;
    return run;
}

// The GPU fills pixels: a frame takes `msAtOne` milliseconds at a ratio of
// one and grows with the pixels, never shorter than a 60 Hz display's frame.
std::function<double(double)> FillBound(double msAtOne) {
    return [msAtOne](double ratio) { return std::max(1.0 / 60, msAtOne * ratio * ratio / 1000); };
}

TEST(DrawRatio, StaysAtTheDevicesRatioUpToTwoWhileFramesAreShort) {
    const struct {
        double device, want;
    } cases[] = {{3, 2}, {2, 2}, {1.25, 1.25}, {1, 1}, {0, 1}, {NAN, 1}};
    for (const auto& c : cases) {
        DrawRatio r;
        Played run = Play(r, c.device, 60, FillBound(2));
        EXPECT_EQ(run.changes, 0) << c.device;
        EXPECT_EQ(run.finalRatio, c.want) << c.device;
    }
}

TEST(DrawRatio, StepsDownAsFarAsTheFramesNeedAndSettles) {
    const struct {
        double msAtOne, want;
    } cases[] = {
        {8, 1.5},   // 32 ms at 2, 18 ms at 1.5
        {20, 1.0},  // 80 ms at 2, 45 ms at 1.5, 20 ms at 1
    };
    for (const auto& c : cases) {
        DrawRatio r;
        Played run = Play(r, 3, 600, FillBound(c.msAtOne));
        EXPECT_EQ(run.finalRatio, c.want) << c.msAtOne;
        // It tries the higher ratio again now and then, each time waiting
        // twice as long: ten minutes bring only a few changes, and nearly
        // all of the time is spent at the ratio that fits.
        EXPECT_LE(run.changes, 16) << c.msAtOne;
        EXPECT_GT(run.shareAtFinal, 0.9) << c.msAtOne;
    }
}

TEST(DrawRatio, TakesBackAStepThatDoesNotShortenTheFrames) {
    // A browser that draws every page at 30 frames a second: every frame is
    // long whatever the ratio, so the sharp picture is kept.
    DrawRatio r;
    Played run = Play(r, 3, 120, [](double) { return 1.0 / 30; });
    EXPECT_EQ(run.finalRatio, 2);
    EXPECT_EQ(run.changes, 2);  // down once to see, and back
}

TEST(DrawRatio, PausesAndHiddenTabsAreNotLongFrames) {
    DrawRatio r;
    int frame = 0;
    // Every other interval is a page left in the background for seconds.
    Played run = Play(r, 2, 600, [&frame](double) { return ++frame % 2 ? 1.0 / 60 : 5.0; });
    EXPECT_EQ(run.changes, 0);
    EXPECT_EQ(run.finalRatio, 2);
}

TEST(DrawRatio, RisesBackWhenTheFramesGetShortAgain) {
    DrawRatio r;
    Played slow = Play(r, 2, 30, FillBound(20));
    ASSERT_EQ(slow.finalRatio, 1.0);
    Played fast = Play(r, 2, 60, FillBound(2));
    EXPECT_EQ(fast.finalRatio, 2);
}

}  // namespace
}  // namespace fb
