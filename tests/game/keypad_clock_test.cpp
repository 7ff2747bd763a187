// The keypad and the clock, on their built-in prefabs: the code and the hour
// drawn when a copy is made, what each key and button does, and the outcome
// of confirm. Keys are pressed by calling Interact, as a tap on them would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/modules/clock_script.h"
#include "game/modules/keypad_script.h"
#include "gesture_modules_fixture.h"

namespace fb::test {
namespace {

// Places keypads and clocks and counts the outcomes they report through OnCompleted and OnFailed.
// The counters add up over all copies a test makes, so tests that loop over cases reset them each
// time.
class KeypadClockTest : public GestureModulesTest {
protected:
    KeypadScript& Keypad() {
        auto* keypad = Place("Keypad").GetComponent<KeypadScript>();
        EXPECT_NE(keypad, nullptr);
        keypad->OnCompleted.push_back([this](ModuleClass&) { ++completions; });
        keypad->OnFailed.push_back([this](ModuleClass&) { ++failures; });
        return *keypad;
    }
    ClockScript& Clock() {
        auto* clock = Place("Clock").GetComponent<ClockScript>();
        EXPECT_NE(clock, nullptr);
        clock->OnCompleted.push_back([this](ModuleClass&) { ++completions; });
        clock->OnFailed.push_back([this](ModuleClass&) { ++failures; });
        return *clock;
    }
    // The key that types `digit` ('1'..'9', '0').
    static Object& Key(KeypadScript& k, char digit) {
        // Keys are stored as 1 to 9 and then 0, so '7' is index 6 and '0' is index 9.
        int index = digit == '0' ? 9 : digit - '1';
        return *k.keypadButtons.at(static_cast<size_t>(index));
    }
    static void Press(KeypadScript& k, Object& key) { k.Interact(&key); }
    static void Type(KeypadScript& k, const std::string& digits) {
        // Presses follow each other with no frames between them, so typing must not depend on a
        // key having come up again.
        for (char d : digits)
            Press(k, Key(k, d));
    }
    static std::string Display(KeypadScript& k) { return k.displayText->text; }

    int completions = 0;
    int failures = 0;
};

TEST_F(KeypadClockTest, KeypadDrawsAFourDigitCodeOfOnesToEightsAndPrintsItAsTheClue) {
    bool sawOne = false, sawEight = false;
    // Forty copies give 160 digits. If all eight digits are equally likely, the chance of missing
    // a given end is (7/8)^160, about one in two billion, so the range check at the end is not
    // flaky.
    for (int copy = 0; copy < 40; ++copy) {
        KeypadScript& k = Keypad();
        ASSERT_EQ(k.password.size(), 4u);
        for (char c : k.password) {
            EXPECT_GE(c, '1');
            EXPECT_LE(c, '8');
            sawOne |= c == '1';
            sawEight |= c == '8';
        }
        EXPECT_EQ(k.clueText->text, k.password);
    }
    EXPECT_TRUE(sawOne && sawEight) << "both ends of the range are drawn";
}

TEST_F(KeypadClockTest, KeypadKeysAreItsInteractablesAndTypeTheirDigits) {
    KeypadScript& k = Keypad();
    EXPECT_EQ(k.moduleType, ModuleType::Keypad);
    ASSERT_EQ(k.keypadButtons.size(), 10u);
    ASSERT_EQ(k.interactableObjects.size(), 12u);
    // The ten digit keys take up the first ten places, which puts confirm at 10 and clear at 11.
    EXPECT_EQ(k.interactableObjects[10].Get(), k.confirmButton.Get());
    EXPECT_EQ(k.interactableObjects[11].Get(), k.clearButton.Get());
    // Ten keys: the first nine type 1 to 9, the tenth 0.
    std::string typed;
    for (int i = 0; i < 10; ++i)
        typed += std::to_string(KeypadScript::DigitOfKey(i));
    EXPECT_EQ(typed, "1234567890");
    // 9 and 0 are the keys on either side of the point where the digit stops being index + 1.
    Type(k, "90");
    EXPECT_EQ(k.input, "90");
    EXPECT_EQ(Display(k), "90");
}

TEST_F(KeypadClockTest, RightCodeSolvesWrongCodeFails) {
    struct Case {
        const char* name;
        bool right;
        std::string extra;  // typed after the code
    };
    const Case cases[] = {
        {"the code", true, ""},
        {"a fifth digit is ignored", true, "1"},
        {"a wrong code", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = failures = 0;
        // Each case gets a fresh copy, and so a newly drawn code.
        KeypadScript& k = Keypad();
        std::string code = k.password;
        // Swaps the last digit for another one in range: 1 becomes 2, anything else becomes 1. The
        // result is still four digits long, so the failure comes from the value and not from the
        // length.
        if (!c.right) code[3] = code[3] == '1' ? '2' : '1';
        std::string shown;
        for (char d : code) {
            Type(k, std::string(1, d));
            shown += d;
            EXPECT_EQ(Display(k), shown) << "the display follows the digits";
        }
        // Taken before the extra digit. A key press makes two sound requests, so an ignored fifth
        // digit still adds 2 and an empty extra adds none.
        size_t sounds = audio->Requests().size();
        Type(k, c.extra);
        EXPECT_EQ(k.input, code);
        EXPECT_EQ(audio->Requests().size(), sounds + 2 * c.extra.size())
            << "every key ticks and sounds";
        Press(k, *k.confirmButton);
        EXPECT_EQ(Display(k), c.right ? "OK" : "FAIL");
        EXPECT_EQ(completions, c.right ? 1 : 0);
        EXPECT_EQ(failures, c.right ? 0 : 1);
        EXPECT_EQ(k.IsCompleted(), c.right);
        // Confirm plays the same last clip whether the code was right or wrong.
        EXPECT_EQ(Clips().back(), "pressKeypad");
        scene.Destroy(&k.Owner());
        Frames(1);
    }
}

TEST_F(KeypadClockTest, ClearEmptiesTheEntrySoConfirmFails) {
    KeypadScript& k = Keypad();
    // The right code goes in first, so only the clearing can explain the failure.
    Type(k, k.password);
    Press(k, *k.clearButton);
    EXPECT_EQ(k.input, "");
    EXPECT_EQ(Display(k), "");
    Press(k, *k.confirmButton);
    EXPECT_EQ(Display(k), "FAIL");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(KeypadClockTest, PressedKeysShowTheirPressedLookForPressedDuration) {
    KeypadScript& k = Keypad();
    Object& one = Key(k, '1');
    Object& two = Key(k, '2');
    // Child 0 is the raised look and child 1 the pressed one; a key counts as pressed only when
    // they have fully swapped.
    auto pressed = [](Object& key) {
        return key.Child(1)->ActiveSelf() && !key.Child(0)->ActiveSelf();
    };
    Press(k, one);
    EXPECT_TRUE(pressed(one));
    Frames(3);
    // A second key before the first came up: the first is up at once, and
    // the second stays down for its own full time.
    Press(k, two);
    EXPECT_FALSE(pressed(one));
    EXPECT_TRUE(pressed(two));
    // The first press is now 7 frames old, longer than a key stays down, so a timer left over from
    // it would already have raised the second key.
    Frames(4);  // 0.067 s after the second press
    EXPECT_TRUE(pressed(two));
    Frames(3);
    EXPECT_FALSE(pressed(two));
    // The reference to the last key stays set after that key has come up.
    EXPECT_EQ(k.pressedButton.Get(), &two);
}

TEST_F(KeypadClockTest, ClockNeedsTheRightNumberOfTapsBeforeConfirm) {
    struct Case {
        int start, target, taps;
        bool solves;
    };
    const Case cases[] = {
        {11, 2, 3, true},  // 12, 1, 2
        {5, 5, 0, true},   // the start can be the target
        {3, 4, 0, false},  // confirm too early
        {3, 4, 2, false},  // one tap too many
        {12, 1, 1, true},  // 12 wraps to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.target) + " in " +
                     std::to_string(c.taps));
        completions = failures = 0;
        ClockScript& clock = Clock();
        // Replaces both drawn hours, so the outcome depends only on the case.
        clock.desiredHour = c.target;
        clock.SetSpecificHour(c.start);
        size_t sounds = audio->Requests().size();
        for (int i = 0; i < c.taps; ++i)
            clock.Interact(clock.hourChangeButton.Get());
        // One request for each tap, unlike a keypad key, which makes two.
        EXPECT_EQ(audio->Requests().size(), sounds + c.taps) << "the hour button only ticks";
        for (size_t i = sounds; i < audio->Requests().size(); ++i)
            EXPECT_EQ(audio->Requests()[i].clip, "modulePress");
        clock.Interact(clock.confirmButton.Get());
        EXPECT_EQ(completions, c.solves ? 1 : 0);
        EXPECT_EQ(failures, c.solves ? 0 : 1);
        EXPECT_EQ(Clips().back(), "pressButton");
        // Solving swaps the button for its used look; a failed confirm leaves the button in place.
        EXPECT_EQ(clock.confirmButton->ActiveSelf(), !c.solves);
        EXPECT_EQ(clock.buttonUsedState->ActiveSelf(), c.solves);
        scene.Destroy(&clock.Owner());
        Frames(1);
    }
}

TEST_F(KeypadClockTest, ClockHandPointsAtTheHourItShows) {
    ClockScript& clock = Clock();
    EXPECT_EQ(clock.moduleType, ModuleType::Clock);
    // Both drawn hours are expected within 1 to 11; 12 is reached by tapping or by setting it.
    EXPECT_GE(clock.desiredHour, 1);
    EXPECT_LE(clock.desiredHour, 11);
    EXPECT_GE(clock.hourPosition, 1);
    EXPECT_LE(clock.hourPosition, 11);
    ASSERT_EQ(clock.interactableObjects.size(), 2u);
    EXPECT_EQ(clock.interactableObjects[0].Get(), clock.hourChangeButton.Get());
    // The needle's tip, as the player sees it: 12 up, 3 to the right.
    Object& needle = *clock.hourPointer->FindChild("Needle");
    // Both vectors have length 1, so the dot product is the cosine of the angle between them.
    // Above 0.99 means within about 8 degrees, well inside the 30 that separate two hours.
    auto direction = [&] {
        Vec3 d = needle.Position() - clock.hourPointer->Position();
        return glm::normalize(Vec2(d.x, d.y));
    };
    clock.SetSpecificHour(12);
    EXPECT_GT(glm::dot(direction(), Vec2(0, 1)), 0.99f);
    for (int i = 0; i < 3; ++i)
        clock.AddHour();
    EXPECT_EQ(clock.hourPosition, 3);
    EXPECT_GT(glm::dot(direction(), Vec2(1, 0)), 0.99f);
    // From 3, nine taps reach 12 and the tenth wraps to 1, whose direction is 30 degrees right of
    // up: (0.5, 0.866).
    for (int i = 0; i < 10; ++i)
        clock.AddHour();
    EXPECT_EQ(clock.hourPosition, 1);
    EXPECT_GT(glm::dot(direction(), Vec2(0.5f, 0.866f)), 0.99f);
}

TEST_F(KeypadClockTest, ClockTintsItsUsedButtonAndSparksFromTheButtonColour) {
    ClockScript& clock = Clock();
    // Entry 0 is the live button and entry 1 its used look.
    Color button = clock.materialsToChangeColor[0]->GetComponent<MeshRenderer>()->GetColor();
    Color used = clock.materialsToChangeColor[1]->GetComponent<MeshRenderer>()->GetColor();
    // The used look has a fifth of the button's green, so 0.5 would become 0.1, while its alpha
    // stays at full.
    EXPECT_NEAR(used.g, button.g * 0.2f, 1e-5f);
    EXPECT_EQ(used.a, 1);
    // The sparks take the button's full colour, not the dimmed one.
    EXPECT_EQ(clock.pressParticles->GetComponent<ParticleBurst>()->startColor, button);
}

}  // namespace
}  // namespace fb::test
