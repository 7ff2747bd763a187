// The pressure meter and the pull pin on their built-in prefabs, driven by
// fingers through the real frame: holds, releases, slides and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/modules/object_visual_removal.h"
#include "game/modules/pressure_meter_module.h"
#include "game/modules/pull_module_script.h"
#include "game/settings/player_settings.h"
#include "gesture_modules_fixture.h"

namespace fb::test {
namespace {

// A stand-in for the pin's fly-away helper: it offers the operation the pin
// starts the flight with, and counts the calls.
class MeterPinTest : public GestureModulesTest {
protected:
    PressureMeterModule& Meter() {
        auto* meter = Place("PressureMeter").GetComponent<PressureMeterModule>();
        EXPECT_NE(meter, nullptr);
        meter->OnCompleted.push_back([this](ModuleClass&) { ++completions; });
        Frames(2);  // first frame, then activation in play
        EXPECT_TRUE(meter->moduleActive);
        return *meter;
    }
    PullModuleScript& Pin() {
        Object& root = Place("PullPin");
        auto* pin = root.GetComponent<PullModuleScript>();
        EXPECT_NE(pin, nullptr);
        pin->OnCompleted.push_back([this](ModuleClass&) { ++completions; });
        Frames(2);
        EXPECT_TRUE(pin->moduleActive);
        return *pin;
    }
    Vec2 ButtonPoint(PressureMeterModule& m) { return ScreenPoint(m.button->Owner()); }
    Color Indicator(PressureMeterModule& m) {
        return m.completeIndicator->GetComponent<MeshRenderer>()->GetColor();
    }
    // A drag of `length` pixels to the right, starting at `from`.
    void Drag(Vec2 from, float length, int steps = 6) {
        Finger(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            Finger(TouchPhase::Moved, from + Vec2(length * i / steps, 0));
        Finger(TouchPhase::Ended, from + Vec2(length, 0));
    }

    int completions = 0;
};

TEST_F(MeterPinTest, MeterFillsWhileHeldDrainsWhenReleasedAndSolvesAcrossTwoHolds) {
    PressureMeterModule& m = Meter();
    Expect(&m);
    EXPECT_EQ(m.moduleType, ModuleType::PressureMeter);
    EXPECT_EQ(Indicator(m), (Color{0.5f, 0.5f, 0.5f, 1}));
    Vec2 at = ButtonPoint(m);

    Finger(TouchPhase::Began, at);
    EXPECT_TRUE(game->holdingModule) << "the bomb holds still";
    EXPECT_TRUE(m.button->pressedState->ActiveSelf());
    Hold(at, 119);  // 2 s held
    EXPECT_NEAR(m.holdingTime, 2.0f, 0.03f);
    const float barAtTwo = m.fillBar->transform.localScale.y;
    EXPECT_GT(barAtTwo, 0.5f);

    Finger(TouchPhase::Ended, at);
    EXPECT_FALSE(game->holdingModule);
    EXPECT_TRUE(m.button->normalState->ActiveSelf());
    Frames(59);  // 1 s released
    EXPECT_NEAR(m.holdingTime, 1.0f, 0.04f);
    EXPECT_LT(m.fillBar->transform.localScale.y, barAtTwo) << "the bar drains";

    Finger(TouchPhase::Began, at);
    Hold(at, 100);  // 1.7 s more: not yet
    EXPECT_EQ(completions, 0);
    Hold(at, 30);  // past 2 s more: solved
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(m.IsCompleted());
    EXPECT_EQ(Indicator(m), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(m.Owner().FindChild("Indicator/Mark")->ActiveSelf()) << "a cue besides the colour";
    EXPECT_FALSE(game->holdingModule);
    EXPECT_EQ(Clips(), std::vector<std::string>{"pressButton"});
    Finger(TouchPhase::Ended, at);
    EXPECT_TRUE(m.button->pressedState->ActiveSelf()) << "a solved meter keeps its look";
}

// Tap to hold: a tap holds the meter's button with no finger down (the bomb
// may turn meanwhile), the next tap lets go, and the fill follows as it does
// for a finger held and lifted.
TEST_F(MeterPinTest, WithTapToHoldATapHoldsTheMeterUntilTheNextTap) {
    scene.settings->SetInt(kTapToHoldKey, 1);
    PressureMeterModule& m = Meter();
    Expect(&m);
    const Vec2 at = ButtonPoint(m);
    Finger(TouchPhase::Began, at);
    Finger(TouchPhase::Ended, at);
    EXPECT_TRUE(m.button->pressedState->ActiveSelf()) << "lifting the finger keeps the hold";
    EXPECT_FALSE(game->holdingModule) << "no finger is down";
    Frames(58);  // 1 s held in all
    EXPECT_NEAR(m.holdingTime, 1.0f, 0.03f);

    Finger(TouchPhase::Began, at);  // the second tap lets go
    EXPECT_TRUE(m.button->normalState->ActiveSelf());
    Finger(TouchPhase::Ended, at);
    Frames(28);
    EXPECT_NEAR(m.holdingTime, 0.5f, 0.04f) << "the bar drains";

    Finger(TouchPhase::Began, at);
    Finger(TouchPhase::Ended, at);
    Frames(160);  // 2.6 s more fills it
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(m.IsCompleted());
}

TEST_F(MeterPinTest, MeterPressedOutOfTurnReportsAtOnce) {
    PressureMeterModule& m = Meter();
    ModuleClass& other = scene.CreateObject("Other").AddComponent<ModuleClass>();
    Expect(&other, &m);
    Finger(TouchPhase::Began, ButtonPoint(m));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Indicator(m), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Clips(), std::vector<std::string>{"pressButton"});
    EXPECT_FALSE(game->holdingModule);
}

TEST_F(MeterPinTest, SlidingOffTheButtonOntoSomethingLetsGoButEmptySpaceDoesNot) {
    PressureMeterModule& m = Meter();
    Expect(&m);
    Vec2 at = ButtonPoint(m);
    Finger(TouchPhase::Began, at);
    Hold(at, 10);
    Vec2 empty(10, 10);  // nothing is drawn there
    Finger(TouchPhase::Moved, empty);
    EXPECT_TRUE(m.touchstarted);
    EXPECT_TRUE(game->holdingModule);
    // The bomb's body behind the meter: sliding onto it lets go.
    Object& body = scene.CreateObject("Body");
    body.transform.localPosition = {0, 0, 0.3f};
    body.AddComponent<BoxCollider>().size = {3, 3, 0.2f};
    Finger(TouchPhase::Moved, ScreenPoint(*m.Owner().FindChild("Label")));
    Frames(1);
    EXPECT_FALSE(m.touchstarted);
    EXPECT_FALSE(game->holdingModule);
    EXPECT_TRUE(m.button->normalState->ActiveSelf());
}

TEST_F(MeterPinTest, ACancelledFingerLetsGoOfTheMeter) {
    PressureMeterModule& m = Meter();
    Expect(&m);
    Vec2 at = ButtonPoint(m);
    Finger(TouchPhase::Began, at);
    Hold(at, 30);
    Finger(TouchPhase::Canceled, at);
    EXPECT_FALSE(game->holdingModule);
    float before = m.holdingTime;
    Frames(10);
    EXPECT_LT(m.holdingTime, before) << "it drains instead of filling on its own";
}

TEST_F(MeterPinTest, AMeterThatNeedsNoFillIsRefusedByTheContentLoader) {
    Scene other;
    LoadResult r = LoadContent(other, AllTypes(), {{"meter.json", R"({"prefab": {"name": "M",
        "components": [{"type": "PressureMeterModule", "totalHoldingTime": 0}]}})"}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.problem.Message().find("totalHoldingTime is 0"), std::string::npos)
        << r.problem.Message();
}

TEST_F(MeterPinTest, PinDragThresholdIsATenthOfTheScreenWidth) {
    struct Case {
        float length;
        bool pulled;
    };
    // 1080 pixels wide: 108 moves the pin all the way but does not pull it out.
    const Case cases[] = {{60, false}, {108, false}, {109, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length));
        completions = 0;
        PullModuleScript& pin = Pin();
        EXPECT_EQ(pin.moduleType, ModuleType::PullPin);
        EXPECT_FLOAT_EQ(pin.pullDistance, 108);
        Vec3 rest = pin.restPosition;
        Vec2 from = ScreenPoint(*pin.pullObject);
        Finger(TouchPhase::Began, from);
        EXPECT_TRUE(game->holdingModule);
        Finger(TouchPhase::Moved, from + Vec2(0, c.length));  // any direction counts
        float travel = glm::distance(pin.pullObject->transform.localPosition, rest);
        EXPECT_NEAR(travel, std::min(c.length / 108, 1.0f) * pin.pulledObjectPositionVariation,
                    1e-4f);
        Finger(TouchPhase::Ended, from + Vec2(0, c.length));
        EXPECT_FALSE(game->holdingModule);
        EXPECT_EQ(completions, c.pulled ? 1 : 0);
        auto* flight = pin.pullObject->GetComponent<ObjectVisualRemoval>();
        ASSERT_NE(flight, nullptr) << "the pin's prefab carries its fly-off";
        EXPECT_EQ(flight->removing, c.pulled) << "a pulled pin flies off";
        if (c.pulled) {
            EXPECT_EQ(Clips().back(), "switchToggle");
        } else {
            EXPECT_EQ(pin.pullObject->transform.localPosition, rest) << "snaps back";
        }
        scene.Destroy(&pin.Owner());
        Frames(1);
    }
}

TEST_F(MeterPinTest, DragBesideThePinMovesNothingAndACancelledDragCannotPullLater) {
    PullModuleScript& pin = Pin();
    Vec3 rest = pin.restPosition;
    Drag(Vec2(10, 10), 300);
    EXPECT_EQ(pin.pullObject->transform.localPosition, rest);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(game->holdingModule);

    Vec2 from = ScreenPoint(*pin.pullObject);
    Finger(TouchPhase::Began, from);
    Finger(TouchPhase::Moved, from + Vec2(200, 0));
    Finger(TouchPhase::Canceled, from + Vec2(200, 0));
    EXPECT_FALSE(game->holdingModule);
    EXPECT_EQ(pin.pullObject->transform.localPosition, rest);
    // A tap somewhere else ends a touch: the cancelled drag does not count.
    Finger(TouchPhase::Began, Vec2(10, 10));
    Finger(TouchPhase::Ended, Vec2(10, 10));
    EXPECT_EQ(completions, 0);
}

TEST_F(MeterPinTest, PinWithoutAFlightHelperIsStillPulledWithAnError) {
    Object& root = Place("PullPin");
    auto* pin = root.GetComponent<PullModuleScript>();
    pin->OnCompleted.push_back([this](ModuleClass&) { ++completions; });
    scene.Destroy(pin->pullObject->GetComponent<ObjectVisualRemoval>());
    Frames(2);
    Drag(ScreenPoint(*pin->pullObject), 200);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scene.log.Contains("has no component offering RemoveFromPlay"));
}

TEST_F(MeterPinTest, APausedGameTakesNoPullAndNoPressUntilItGoesOn) {
    // Under the pause panel a drag over the pin or a press on the meter's
    // button must neither move nor solve anything.
    PullModuleScript& pin = Pin();
    PressureMeterModule& meter = Meter();
    game->gamePaused = true;
    Drag(ScreenPoint(*pin.pullObject), 200);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(pin.pullObject->transform.localPosition, pin.restPosition);
    Finger(TouchPhase::Began, ButtonPoint(meter));
    EXPECT_FALSE(game->holdingModule);
    Finger(TouchPhase::Ended, ButtonPoint(meter));
    game->gamePaused = false;
    Drag(ScreenPoint(*pin.pullObject), 200);
    EXPECT_EQ(completions, 1) << "the same drag pulls once play goes on";
}

}  // namespace
}  // namespace fb::test
