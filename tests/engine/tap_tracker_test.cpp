// The one tap rule: what the tracker counts as a tap for a finger and for the
// mouse, measured from event times, or from frame times when a snapshot has none.
#include "engine/tap_tracker.h"

#include <gtest/gtest.h>

#include <string>

namespace fb {
namespace {

constexpr float kFrame = 0.1f;  // 10 fps: every frame is capped at 0.1 s of game time
constexpr Vec2 kAt{500, 500};

struct Press {
    PressSource source = PressSource::Touch;
    double down = 0, up = 0.08;  // event times; kNoEventTime for snapshots without them
    int frames = 1;              // frames from the one that shows the press to the release's
    float moved = 0;             // pixels between the press and the release
    enum class End { Release, Cancel, FocusLost } end = End::Release;
    bool forgotten = false;  // its owner let go of it after it began (slid off, locked)
};

// Plays a press through an InputBuilder at 10 fps, returns the release's frame.
PressFrame Play(const Press& p) {
    InputBuilder input;
    TapTracker tracker;
    const TapLimits limits;  // 0.2 s, 25 px
    float gameTime = 0;
    auto frame = [&] {
        gameTime += kFrame;
        return tracker.Update(input.NextFrame(), gameTime, limits);
    };
    if (p.source == PressSource::Touch)
        input.FingerDown(0, kAt, p.down);
    else
        input.MouseButton(true, kAt, p.down);
    EXPECT_TRUE(frame().began);
    if (p.forgotten) tracker.Forget(p.source);
    for (int i = 1; i < p.frames; ++i)
        frame();
    const Vec2 end = kAt + Vec2(p.moved, 0);
    if (p.end == Press::End::FocusLost)
        input.ReleaseAll();
    else if (p.source == PressSource::Mouse)
        input.MouseButton(false, end, p.up);
    else if (p.end == Press::End::Cancel)
        input.FingerCancel(0, p.up);
    else
        input.FingerUp(0, end, p.up);
    PressFrame released = frame();
    EXPECT_EQ(released.source, p.source);
    return released;
}

TEST(TapTrackerTest, ATapIsShortCloseSeenAndReleased) {
    using End = Press::End;
    constexpr PressSource kTouch = PressSource::Touch, kMouse = PressSource::Mouse;
    struct Case {
        const char* name;
        Press press;
        bool tap;
    };
    const Case cases[] = {
        {"quick touch", {}, true},
        {"quick touch whose release came three frames late (0.3 s of frames)",
         {kTouch, 0, 0.08, 3},
         true},
        {"exactly 0.2 s", {kTouch, 10, 10.2, 2}, true},
        {"0.21 s, though seen in one frame", {kTouch, 0, 0.21, 1}, false},
        {"24.9 px", {kTouch, 0, 0.08, 1, 24.9f}, true},
        {"25 px", {kTouch, 0, 0.08, 1, 25}, false},
        {"cancelled", {kTouch, 0, 0.08, 1, 0, End::Cancel}, false},
        {"taken away when the window lost focus", {kTouch, 0, 0.08, 1, 0, End::FocusLost}, false},
        {"forgotten by its owner", {kTouch, 0, 0.08, 1, 0, End::Release, true}, false},
        {"quick click moved far: clicks have no distance limit", {kMouse, 0, 0.08, 3, 300}, true},
        {"long click", {kMouse, 0, 0.3, 1}, false},
        {"mouse let go when the window lost focus", {kMouse, 0, 0.08, 1, 0, End::FocusLost}, false},
        {"no event times: one frame (0.1 s)", {kTouch, kNoEventTime, kNoEventTime, 1}, true},
        {"no event times: three frames (0.3 s)", {kTouch, kNoEventTime, kNoEventTime, 3}, false},
        {"no event times, mouse: three frames", {kMouse, kNoEventTime, kNoEventTime, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PressFrame f = Play(c.press);
        EXPECT_EQ(f.tap, c.tap);
        const bool canceled = c.press.end != End::Release;
        EXPECT_EQ(f.canceled, canceled);
        EXPECT_EQ(f.ended, !canceled);
        EXPECT_EQ(f.tracked, !c.press.forgotten);
        if (!canceled) {
            const double measured =
                c.press.down == kNoEventTime ? c.press.frames * kFrame : c.press.up - c.press.down;
            EXPECT_NEAR(f.seconds, measured, 1e-5);
        }
    }
}

TEST(TapTrackerTest, APressHeldSoFarIsMeasuredOnTheInputClock) {
    InputBuilder input;
    TapTracker tracker;
    input.FingerDown(0, kAt, 4.0);
    tracker.Update(input.NextFrame(4.02), 0.1f, {});
    // Two frames later by game time (0.2 s), but 0.35 s later by the input clock.
    const Input later = input.NextFrame(4.35);
    tracker.Update(later, 0.3f, {});
    EXPECT_TRUE(tracker.Pressing(PressSource::Touch));
    EXPECT_NEAR(tracker.HeldSeconds(PressSource::Touch, later, 0.3f), 0.35, 1e-6);
    // Without the snapshot's time, the game time since the press.
    EXPECT_NEAR(tracker.HeldSeconds(PressSource::Touch, Input{}, 0.3f), 0.2, 1e-6);
    EXPECT_FALSE(tracker.Pressing(PressSource::Mouse));
}

}  // namespace
}  // namespace fb
