// The pieces every drawn backend's frame shares, without a window: the frame
// clock's steps and the pause gate's handling of the press that resumes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input.h"
#include "platform/loop/frame_step.h"
#include "platform/loop/pause_gate.h"

namespace fb {
namespace {

// Feeds FrameClock invented wall-clock times and PauseGate invented pointer events, so nothing
// here waits or needs a device. Both objects remember earlier calls, so the order of calls within
// a test is part of what it checks. The gate tests also hand an InputBuilder to Hide, since hiding
// changes the held input as well as the gate's own state.
constexpr float kSixtieth = 1.0f / 60;

TEST(FrameClockTest, StepsFollowTheWallClockWithinTheirBounds) {
    struct Case {
        const char* what;
        bool fixed;
        std::vector<double> starts;  // wall-clock times at which frames start
        // Paired with starts by index, so it needs at least as many entries.
        std::vector<float> steps;    // the steps expected for them
    };
    // In the stall case the 3 s gap is cut to 0.1, yet the next step is 4.01 - 4.0 = 0.01: the
    // time cut off is dropped, not carried over.
    const Case cases[] = {
        {"the first frame steps a sixtieth", false, {5.0}, {kSixtieth}},
        {"later frames step the time between starts",
         false,
         {1.0, 1.02, 1.05},
         {kSixtieth, 0.02f, 0.03f}},
        {"a stall becomes one step of 0.1 s", false, {1.0, 4.0, 4.01}, {kSixtieth, 0.1f, 0.01f}},
        {"just under the cap is kept", false, {1.0, 1.099}, {kSixtieth, 0.099f}},
        {"a clock that runs backwards steps nothing", false, {2.0, 1.5}, {kSixtieth, 0.0f}},
        {"a fixed clock ignores the wall clock",
         true,
         {1.0, 9.0, 9.5},
         {kSixtieth, kSixtieth, kSixtieth}},
    };
    for (const Case& c : cases) {
        // A fresh clock per case, as only a clock's first frame gets the sixtieth without a
        // previous start.
        FrameClock clock(c.fixed);
        for (size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_NEAR(clock.Next(c.starts[i]), c.steps[i], 1e-5) << c.what << ", frame " << i;
    }
}

TEST(FrameClockTest, TimeAfterARestartIsNotAStep) {
    FrameClock clock(false);
    clock.Next(1.0);
    clock.Next(1.05);
    clock.Restart();  // a pause: the time until the next frame was spent away
    // Without the restart, the gap of 28.95 s would come out as the capped 0.1.
    EXPECT_FLOAT_EQ(clock.Next(30.0), kSixtieth);
    EXPECT_NEAR(clock.Next(30.02), 0.02f, 1e-5);
}

TEST(PauseGateTest, ThePressThatResumesNeverReachesTheGame) {
    using P = PointerPhase;
    struct Case {
        const char* what;
        bool hideFirst;
        std::vector<P> events;
        // One entry per event; true means the event is kept from the game.
        std::vector<bool> swallowed;
    };
    const Case cases[] = {
        {"not paused: every event passes", false, {P::Down, P::Move, P::Up}, {false, false, false}},
        {"the resuming press, its moves and its release are kept back",
         true,
         {P::Down, P::Move, P::Up},
         {true, true, true}},
        {"the press after the resuming one passes",
         true,
         {P::Down, P::Up, P::Down, P::Move, P::Up},
         {true, true, false, false, false}},
        {"moves and releases while paused do not resume",
         true,
         {P::Move, P::Up, P::Down, P::Up, P::Down},
         {true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        PauseGate gate;
        InputBuilder input;
        if (c.hideFirst) gate.Hide(input);
        for (size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(gate.SwallowPointer(c.events[i]), c.swallowed[i])
                << c.what << ", event " << i;
        // Holds for every row: the hidden cases each contain a Down, and the first is never
        // hidden.
        EXPECT_FALSE(gate.Paused()) << c.what;
    }
}

TEST(PauseGateTest, PausedKeysAreSwallowedAndTheResumeIsReportedOnce) {
    PauseGate gate;
    InputBuilder input;
    EXPECT_FALSE(gate.SwallowKey());
    EXPECT_FALSE(gate.TakeResumed());
    gate.Hide(input);
    EXPECT_TRUE(gate.Paused());
    EXPECT_TRUE(gate.SwallowKey());
    EXPECT_FALSE(gate.TakeResumed());  // still away
    gate.SwallowPointer(PointerPhase::Down);
    // Keys pass as soon as the Down arrives, though its release has not come yet.
    EXPECT_FALSE(gate.SwallowKey());
    EXPECT_TRUE(gate.TakeResumed());
    EXPECT_FALSE(gate.TakeResumed());
}

TEST(PauseGateTest, HidingReleasesWhateverWasHeld) {
    PauseGate gate;
    InputBuilder input;
    input.MouseButton(true, {10, 10});
    input.FingerDown(1, {20, 20});
    // Takes the presses into a frame first, so that Hide meets input already held.
    input.NextFrame(0);
    gate.Hide(input);
    const Input after = input.NextFrame(0);
    EXPECT_FALSE(after.mouseHeld);
    EXPECT_FALSE(after.mouseWentUp);  // no release, so no click
    // Must stop the test on failure, because touches[0] is read next.
    ASSERT_EQ(after.TouchCount(), 1);
    EXPECT_EQ(after.touches[0].phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace fb
