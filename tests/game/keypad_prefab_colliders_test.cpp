// The colliders of the keypad, clock, meter, pin and crate prefabs cover what
// is drawn for them, and no more than a sliver besides: a tap lands where the
// player sees the part.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "gesture_modules_fixture.h"
#include "prefab_checks.h"

namespace fb::test {
namespace {

class KeypadPrefabCollidersTest : public GestureModulesTest {};

TEST_F(KeypadPrefabCollidersTest, KeysAndButtonsAreHitWhereTheyAreDrawn) {
    // The keys' touch areas close the gaps between them, for a finger.
    const Vec3 gap{0.02f, 0.02f, 0};
    Object& keypad = Place("Keypad");
    for (const auto& key : keypad.FindChild("Keys")->Children())
        ExpectBoxFits(*key, *key, false, gap);
    for (const char* key : {"Clear", "Confirm"})
        ExpectBoxFits(*keypad.FindChild(key), *keypad.FindChild(key), false, gap);
    scene.Destroy(&keypad);

    Object& clock = Place("Clock");
    for (const char* button : {"HourButton", "Confirm"})
        ExpectBoxFits(*clock.FindChild(button), *clock.FindChild(button), false);
    scene.Destroy(&clock);

    Object& meter = Place("PressureMeter");
    Object& button = *meter.FindChild("Button");
    ExpectBoxFits(button, button, false, {0.1f, 0.1f, 0});  // a finger's square around the cap
    EXPECT_EQ(RaycastFromMainCamera(scene, ScreenPoint(button)).object, &button);
    scene.Destroy(&meter);
    Frames(1);

    Object& pin = Place("PullPin");
    ExpectBoxFits(pin, pin, false);
    scene.Destroy(&pin);
    Frames(1);

    // The crate's blocker covers the lid's front, which the modules sit behind.
    Object& crate = Place("Crate");
    ExpectBoxFits(*crate.FindChild("Hinge/Lid/Blocker"), *crate.FindChild("Hinge/Lid/Board"),
                  false);
}

}  // namespace
}  // namespace fb::test
