// Raw events become per-frame snapshots without losing a phase.
#include "engine/input.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

TEST(InputTest, TouchPhasesAcrossFrames) {
    InputBuilder b;
    b.FingerDown(3, {10, 10});
    Input f1 = b.NextFrame();
    ASSERT_EQ(f1.TouchCount(), 1);
    EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f1.touches[0].fingerId, 3);
    EXPECT_EQ(b.NextFrame().touches[0].phase, TouchPhase::Stationary);
    b.FingerMove(3, {14, 13});
    Input f3 = b.NextFrame();
    EXPECT_EQ(f3.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f3.touches[0].deltaPosition, Vec2(4, 3));
    b.FingerUp(3, {14, 13});
    EXPECT_EQ(b.NextFrame().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(b.NextFrame().TouchCount(), 0);

    // Down and up between the same two frames: Began, then Ended next frame.
    b.FingerDown(0, {5, 5});
    b.FingerUp(0, {5, 5});
    EXPECT_EQ(b.NextFrame().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(b.NextFrame().touches[0].phase, TouchPhase::Ended);
    b.FingerDown(1, {5, 5});
    b.NextFrame();
    b.FingerCancel(1);
    EXPECT_EQ(b.NextFrame().touches[0].phase, TouchPhase::Canceled);
}

TEST(InputTest, MouseButtonAndMovement) {
    InputBuilder b;
    b.MouseMove({100, 100});
    b.NextFrame();
    // A press far away from the last position: the jump is no drag.
    b.MouseButton(true, {400, 300});
    Input down = b.NextFrame();
    EXPECT_TRUE(down.mouseWentDown);
    EXPECT_TRUE(down.mouseHeld);
    EXPECT_EQ(down.mouseDelta, Vec2(0, 0));
    b.MouseMove({410, 300});
    Input drag = b.NextFrame();
    EXPECT_FALSE(drag.mouseWentDown);
    EXPECT_EQ(drag.mouseDelta, Vec2(10, 0));
    b.MouseButton(false, {410, 300});
    Input up = b.NextFrame();
    EXPECT_TRUE(up.mouseWentUp);
    EXPECT_FALSE(up.mouseHeld);

    // Press and release between two frames: the press shows first.
    b.MouseButton(true, {1, 1});
    b.MouseButton(false, {1, 1});
    Input a = b.NextFrame();
    Input c = b.NextFrame();
    EXPECT_TRUE(a.mouseWentDown && a.mouseHeld && !a.mouseWentUp);
    EXPECT_TRUE(c.mouseWentUp && !c.mouseHeld);
}

}  // namespace
}  // namespace fb
