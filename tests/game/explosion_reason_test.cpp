// The line under the game-over banner that says why the bomb exploded: its
// templates filled in code, in the player's language, for each cause.
#include <string>

#include "../engine/scene_fixture.h"
#include "game/controller/explosion_reason.h"
#include "game/modules/button_module_script.h"
#include "game/modules/clock_script.h"
#include "game/modules/key_button_script.h"
#include "game/modules/keypad_script.h"
#include "game/modules/toggle_switch_module_script.h"
#include "game/modules/wire_script.h"

namespace fb::test {
namespace {

// Fixture that supplies the templates and words itself, so the expected sentences depend on the
// entries below and not on the game's own language data.
class ExplosionReasonTest : public SceneTest {
protected:
    ExplosionReasonTest() {
        // "Did" entries say what the player did and "Step" entries name the step that was due;
        // both are picked by module type and put into the templates. A count of one has its own
        // template, without a placeholder.
        scene.localization.AddLanguage(
            "English", {{"Reason - Out Of Turn", "{0}; the list wanted {1} first"},
                        {"Reason - Hold Released", "Released HOLD after {0} s of {1} s"},
                        {"Reason - Wrong Code", "Entered {0}; the code was {1}"},
                        {"Reason - Wrong Hour", "Set the clock to {0}; it wanted {1}"},
                        {"Reason - Failed", "{0} went wrong"},
                        {"Reason - Time Up", "Time ran out with {0} modules left"},
                        {"Reason - Time Up One", "Time ran out with 1 module left"},
                        {"Reason - Decimal Separator", "."},
                        {"Reason - Did Switch", "Flipped"},
                        {"Reason - Did KeyButton", "Turned"},
                        {"Reason - Did Button", "Pressed"},
                        {"Reason - Step KeyButton", "TURN"},
                        {"Reason - Step Switch", "SWITCH"},
                        {"Reason - Step Keypad", "CODE"}});
        // Portuguese has just the two entries that the released-hold sentence needs, so other
        // causes cannot be checked in it without adding more.
        scene.localization.AddLanguage("Portuguese",
                                       {{"Reason - Hold Released", "Soltou após {0} s de {1} s"},
                                        {"Reason - Decimal Separator", ","}});
        scene.localization.SetCurrentLanguage("English");
    }
    // A module component on an inactive object: its creation step does not run.
    template <class T>
    T& Module(const char* name, ModuleType type) {
        // The object is made inactive before the component is added; in the other order the
        // component would be created on an active object. The type is passed in because
        // ButtonModuleScript serves both Button and HoldButton.
        Object& o = scene.CreateObject(name);
        o.SetActive(false);
        T& m = o.AddComponent<T>();
        m.moduleType = type;
        return m;
    }
};

TEST_F(ExplosionReasonTest, PlaceholdersAreFilledWhereTheyStand) {
    // The number in the braces picks the value, not its position in the text, and a value can be
    // used twice. A number with no matching value stays as written.
    EXPECT_EQ(FillPlaceholders("{1} before {0}, {0} again", {"a", "b"}), "b before a, a again");
    EXPECT_EQ(FillPlaceholders("{0} and {2}", {"x"}), "x and {2}");
    EXPECT_EQ(FillPlaceholders("{0}", {"{0}{0}"}), "{0}{0}") << "a value is not filled again";
}

TEST_F(ExplosionReasonTest, EachCauseSaysWhy) {
    auto& switchA = Module<ToggleSwitchModuleScript>("SwitchA", ModuleType::Switch);
    // The lower case and the trailing space are deliberate: the sentence must show this label as
    // "A".
    switchA.switchLabel = "a ";
    auto& key = Module<KeyButtonScript>("Key", ModuleType::KeyButton);
    key.label = "KEY";
    auto& keypad = Module<KeypadScript>("Keypad", ModuleType::Keypad);
    keypad.label = "code";
    keypad.password = "2411";
    auto& clock = Module<ClockScript>("Clock", ModuleType::Clock);
    clock.hourPosition = 3;
    clock.desiredHour = 7;
    auto& green = Module<ButtonModuleScript>("Button", ModuleType::Button);
    // The button has no label here, so its name in the sentence, G, has to come from matching this
    // colour to a known wire colour.
    green.imageColor = FindWireColor("green")->color;
    auto& hold = Module<ButtonModuleScript>("Hold", ModuleType::HoldButton);
    hold.haveToHold = true;
    hold.timeToHold = 2.5f;
    hold.touchTime = 1.04f;
    // Touch and click each keep a held time and an end time, and the later end decides. Here 10
    // beats 4, so the touch's 1.04 s is reported, rounded to 1.0; the click would have given 0.1.
    hold.endTouchTime = 10;
    hold.clickTime = 0.1f;
    hold.clickEndTime = 4;  // the touch was the later release
    const Localization& words = scene.localization;

    // The first module is the one the player acted on and the second is the one that was due. The
    // key adds no name of its own, so its step word stands alone.
    EXPECT_EQ(OutOfTurnReason(words, switchA, &key), "Flipped A; the list wanted TURN first");
    // The configured label ("KEY", "code") is the step table's, in English:
    // a module is named as its card shows it, by its name or its colour's letter.
    EXPECT_EQ(OutOfTurnReason(words, key, &switchA), "Turned; the list wanted SWITCH A first");
    EXPECT_EQ(OutOfTurnReason(words, key, &keypad), "Turned; the list wanted CODE first");
    EXPECT_EQ(OutOfTurnReason(words, green, &key), "Pressed G; the list wanted TURN first");
    EXPECT_EQ(FailedReason(words, hold), "Released HOLD after 1.0 s of 2.5 s");
    // With nothing entered yet, a dash stands in for the code, so the sentence has no gap.
    EXPECT_EQ(FailedReason(words, keypad), "Entered -; the code was 2411");
    keypad.input = "24";
    EXPECT_EQ(FailedReason(words, keypad), "Entered 24; the code was 2411");
    EXPECT_EQ(FailedReason(words, clock), "Set the clock to 3; it wanted 7");
    // A key has no failure sentence of its own, so the general one is used with its step word.
    EXPECT_EQ(FailedReason(words, key), "TURN went wrong");
    EXPECT_EQ(TimeUpReason(words, 2), "Time ran out with 2 modules left");
    EXPECT_EQ(TimeUpReason(words, 1), "Time ran out with 1 module left");
    // Zero takes the plural template; the singular one is for exactly 1.
    EXPECT_EQ(TimeUpReason(words, 0), "Time ran out with 0 modules left");

    // In the player's language, with its decimal separator.
    scene.localization.SetCurrentLanguage("Portuguese");
    // The module is unchanged, and words refers to the scene's localization, so the switch alone
    // changes the sentence: 1.04 and 2.5 now read 1,0 and 2,5.
    EXPECT_EQ(FailedReason(words, hold), "Soltou após 1,0 s de 2,5 s");
}

}  // namespace
}  // namespace fb::test
