// The button, the covered button, the removable part with its fuse, the
// batteries, the screws panel and the two visual helpers: what a tap or a hold
// does to each, their creation steps and their instruction-step rows.
//
// Taps call Interact directly; the hold button is held through the real frame,
// with a camera, so that its own ray decides what is under the finger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/content/loader.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "engine/vibrator.h"
#include "game/controller/bomb_game_manager.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/step_rows_buttons.h"
#include "game/modules/battery_remove_script.h"
#include "game/modules/blocking_panel_script.h"
#include "game/modules/button_module_script.h"
#include "game/modules/covered_button_module_script.h"
#include "game/modules/material_randomizer.h"
#include "game/modules/object_visual_removal.h"
#include "game/modules/removable_parts_scripts.h"
#include "game/settings/player_settings.h"
#include "module_fixture.h"

namespace fb::test {
namespace {

using GameState = BombGameManager::GameState;

// A module kind whose outcomes are counted, then passed on.
template <class Kind>
class Recorded : public Kind {
public:
    // Both counts go up before the call reaches Kind, so they show that the module gave a verdict,
    // whatever Kind then does with it. A test can therefore expect completions == 1 from a module
    // that is not marked completed, as the screws panel tests do.
    int completions = 0;
    int failures = 0;
    void CompletedModule() override {
        ++completions;
        Kind::CompletedModule();
    }
    void FailedModule() override {
        ++failures;
        Kind::FailedModule();
    }
};

// A controller in Play with a tip line, tool buttons and an effects source;
// its own frame steps are off, so only the modules run. A main camera at
// z = -5 looks at the origin.
class ButtonsTest : public ModuleTest {
protected:
    // Each sound role of the controller gets a clip of the same name, so the clip lists expected
    // in the tests read as roles: "removed" in a list means the module asked for game->removed.
    ButtonsTest() {
        game = &ControllerInPlay(scene);
        game->cutWire = "cutWire";
        game->removed = "removed";
        game->pressButton = "pressButton";
        // The cast gives null if the scene has another audio backend, and the loop below uses the
        // pointer at once, so the fixture needs the null backend.
        audio = dynamic_cast<NullAudioBackend*>(scene.audio.get());
        for (const char* clip : {"cutWire", "removed", "pressButton", "hum", "modulePress"})
            audio->RegisterClip(clip, 0.1f);
        camera = &MainCameraAt(scene, -5);
    }
    // The instance is static and outlives the fixture. It is cleared here, before the base class
    // is torn down, so that the next test cannot find the controller of a scene that no longer
    // exists.
    ~ButtonsTest() override { BombGameManager::instance = {}; }

    // Returns the renderer, for its colour; callers that need the object itself, as
    // materialsToChangeColor does, take .Owner() of it.
    MeshRenderer& Mesh(Object& parent, const std::string& name, Color color, bool active = true) {
        auto& r = Child(parent, name, active).AddComponent<MeshRenderer>();
        r.color = color;
        return r;
    }
    // Children S0..S(n-1) under `parent`, each with a renderer of `color`.
    Object& States(Object& owner, int n, Color color) {
        // The order of creation matters: the modules read this parent's children into their state
        // list, and the tests expect S0 at index 0, S1 at index 1 and so on.
        Object& parent = Child(owner, "States");
        for (int i = 0; i < n; ++i)
            Mesh(parent, "S" + std::to_string(i), color);
        return parent;
    }
    // Reads each state's own active flag, not that of its parents. A reference that is null or
    // whose object is destroyed counts as hidden, so the result keeps one entry per state.
    static std::vector<bool> Shown(const std::vector<ObjectRef>& states) {
        std::vector<bool> out;
        for (auto& s : states)
            out.push_back(s && s->ActiveSelf());
        return out;
    }
    // Without `on` the module's own object is the one touched. The screws panel needs the second
    // argument, because there the object tapped decides which screw turns.
    template <class T>
    void TapOn(T& module, Object* on = nullptr) {
        module.Interact(on ? on : &module.Owner());
    }
    // What a tap on a module plays: the press tick at once, then the module's own clips.
    static std::vector<std::string> Tapped(std::vector<std::string> own) {
        own.insert(own.begin(), "modulePress");
        return own;
    }
    // Take `from` as audio->Requests().size() just before the action to get that action's clips
    // alone, in the order requested; 0 gives all requests since the fixture was built.
    std::vector<std::string> ClipsSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < audio->Requests().size(); ++i)
            out.push_back(audio->Requests()[i].clip);
        return out;
    }
    // Compares whole log texts, so a message with anything added before or after it does not
    // match.
    bool Logged(const std::string& text) const {
        for (auto& e : scene.log.entries)
            if (e.text == text) return true;
        return false;
    }
    // Projects with the same screen size that the input uses, so a touch at the result leads the
    // module's ray back to `world`. The conversion to Vec2 drops the depth.
    Vec2 ScreenPoint(Vec3 world) const {
        return Vec2(camera->WorldToScreenPoint(world, scene.input.screenSize));
    }
    // One frame with the first finger in `phase` at `at`.
    void Finger(TouchPhase phase, Vec2 at, float dt) {
        // Replaces the whole touch list, so there is one finger at most. The position is given
        // anew for each frame, so a finger moves by passing another `at`.
        scene.input.touches = {Touch{0, at, {0, 0}, phase}};
        Frames(1, dt);
        // Cleared after the frame, so a later plain Frames call runs with no finger down; a hold
        // has to be kept up by one Finger call per frame.
        scene.input.touches.clear();
    }

    BombGameManager* game;
    NullAudioBackend* audio;
    Camera* camera;
};

// The three channels differ from each other, so a colour with swapped channels would not compare
// equal.
const Color kRed{0.8f, 0.2f, 0.1f, 1};
// kRed used or released: a fifth of it, opaque.
const Color kDimRed{0.8f * 0.2f, 0.2f * 0.2f, 0.1f * 0.2f, 1};

// ---- Tap button -------------------------------------------------------------

class TapButtonTest : public ButtonsTest {
protected:
    // The number of states sets the presses needed: the default 3 makes numberOfTapsNeeded 3. The
    // used look starts hidden, so seeing it later proves that the module showed it. In
    // materialsToChangeColor index 1 is the pressed cap, the one whose colour the test reads.
    Recorded<ButtonModuleScript>& Button(bool covered, bool withUsedState, int states = 3) {
        return Module<Recorded<ButtonModuleScript>>(
            "Button" + std::to_string(++made), [&](ButtonModuleScript& b, Object& o) {
                // Needed by the check after the last tap that the solved button has switched its
                // collider off.
                o.AddComponent<BoxCollider>();
                b.partStates = &States(o, states, kRed);
                if (withUsedState) b.usedState = &Child(o, "Used", false);
                b.materialsToChangeColor = {&Mesh(o, "Cap", kRed).Owner(),
                                            &Mesh(o, "Pressed", kRed).Owner()};
                b.covered = covered;
                if (covered) b.coverAnimator = &Child(o, "Cover").AddComponent<Animator>();
            });
    }
    int made = 0;
};

// Each tap hides the current state and shows the next, and the tap that leaves none solves the
// button. With three states a plain button goes 100, 010, 001, 000 and is solved by tap 3; a
// covered one spends tap 1 on the cover, stays at 100 and is solved by tap 4.
TEST_F(TapButtonTest, EachPressShowsTheNextStateAndTheLastSolvesIt) {
    struct Case {
        bool covered;
        bool usedState;
        // The number of rows is also the number of taps the test makes, and the last row belongs
        // to the solving tap. A row too many or too few would shift the expected completion.
        std::vector<std::vector<bool>> shownAfterTap;  // part states after each tap
        std::vector<std::string> finalClips;
    };
    const Case cases[] = {
        {false, true, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {"pressButton"}},
        // The cover takes one extra first tap, and the part state stays at 0.
        {true, true, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {"pressButton"}},
        // Without a used look the final press has no sound of its own either.
        {false, false, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.covered ? "covered" : "plain") +
                     (c.usedState ? ", used state" : ", no used state"));
        auto& b = Button(c.covered, c.usedState);
        EXPECT_EQ(b.moduleType, ModuleType::Button);
        EXPECT_EQ(b.numberOfTapsNeeded, 3);
        EXPECT_EQ(Shown(b.partState), (std::vector<bool>{1, 0, 0}));
        EXPECT_EQ(b.imageColor, kRed);
        // Dimming multiplies each colour channel by 0.2 and leaves alpha at 1: (0.8, 0.2, 0.1)
        // becomes (0.16, 0.04, 0.02). It is already done when the button is set up, before any
        // tap.
        EXPECT_EQ(b.materialsToChangeColor[1]->GetComponent<MeshRenderer>()->color,
                  c.usedState ? kDimRed : kRed)
            << "dimmed only with a used state";
        for (size_t tap = 0; tap < c.shownAfterTap.size(); ++tap) {
            SCOPED_TRACE("tap " + std::to_string(tap + 1));
            size_t before = audio->Requests().size();
            TapOn(b);
            // Completions are compared after each tap, not just at the end, so a button solved one
            // tap early or reported twice would fail here.
            const bool last = tap + 1 == c.shownAfterTap.size();
            EXPECT_EQ(Shown(b.partState), c.shownAfterTap[tap]);
            EXPECT_EQ(b.completions, last ? 1 : 0);
            // Taps before the last must add the press tick and nothing else. The last adds
            // pressButton after it when there is a used state, giving modulePress, pressButton.
            EXPECT_EQ(ClipsSince(before), Tapped(last ? c.finalClips : std::vector<std::string>{}));
        }
        if (c.covered) {
            // The list holds all triggers sent so far, so this also proves that the taps after the
            // first did not open the cover again.
            EXPECT_EQ(b.coverAnimator->TriggersSent(), std::vector<std::string>{"Open"});
        }
        if (c.usedState) {
            EXPECT_TRUE(b.usedState->ActiveSelf());
        }
        EXPECT_FALSE(b.Owner().GetComponent<BoxCollider>()->Enabled()) << "no ray hits it again";
        EXPECT_EQ(b.failures, 0);
    }
}

// ---- Hold button ------------------------------------------------------------

// A hold button at the origin (a 1 x 1 x 0.2 box) and another part of the bomb
// beside it at x = 1.5. Frames of 1/8 s keep every time exact.
class HoldButtonTest : public ButtonsTest {
protected:
    // 1/8 is a power of two, so sums of it are exact in a float. The case of exactly 2 s depends
    // on this: with frames of 1/60 s the sum could land on either side of the limit.
    static constexpr float kDt = 0.125f;

    HoldButtonTest() {
        // This part needs a collider, since a slide counts as reaching another part when the ray
        // hits one. The hold button spans x from -0.5 to 0.5, which leaves a gap between the two.
        Object& other = scene.CreateObject("Other");
        other.transform.localPosition = {1.5f, 0, 0};
        other.AddComponent<BoxCollider>();
    }
    // Makes a fresh button at the origin on each call, ready to be held when it returns. Two
    // unsolved buttons would lie in the same place under the ray, so a test destroys the earlier
    // one unless it is already solved.
    Recorded<ButtonModuleScript>& Hold() {
        auto& b = Module<Recorded<ButtonModuleScript>>(
            "Hold" + std::to_string(++made), [&](ButtonModuleScript& h, Object& o) {
                o.AddComponent<BoxCollider>().size = {1, 1, 0.2f};
                // This flag is what turns the tap button into a hold button; with it the module
                // reports the kind HoldButton. It has a single part state, shown while the button
                // is up.
                h.haveToHold = true;
                h.partStates = &States(o, 1, kRed);
                h.usedState = &Child(o, "Used", false);
                h.completionEffect = &Child(o, "Effect", false);
                h.holdProgressionBar = &Mesh(o, "Bar", kRed, false);
                h.holdingTimeTxt = &Child(o, "Text").AddComponent<TextMesh>();
                h.materialsToChangeColor = {&Mesh(o, "Cap", kRed).Owner(),
                                            &Mesh(o, "Pressed", kRed).Owner()};
                auto& hum = o.AddComponent<AudioSource>();
                hum.clip = "hum";
                // The clip was registered with a length of 0.1 s, shorter than one frame of 0.125
                // s, so the hum can still be playing in later frames only because it loops.
                hum.loop = true;
                h.holdButtonAudio = &hum;
            });
        // Switched off first, so that the check two lines below proves that the button turned
        // itself on and not that it was made active.
        b.moduleActive = false;
        Frames(2, kDt);  // first frame, then the button's own activation
        EXPECT_TRUE(b.moduleActive);
        return b;
    }
    // Holds the finger down on the button for `frames` frames after the one it
    // begins in, then lifts it at `releaseAt`.
    void HoldFor(int frames, Vec2 releaseAt) {
        // The frame with Began counts towards the hold and the one with Ended does not. With 15
        // frames between them the hold is 16 x 0.125 = 2.0 s; if the last frame counted too it
        // would be 2.125 s and the case of exactly 2 s would succeed.
        const Vec2 button = ScreenPoint({0, 0, 0});
        Finger(TouchPhase::Began, button, kDt);
        for (int i = 0; i < frames; ++i)
            Finger(TouchPhase::Stationary, button, kDt);
        Finger(TouchPhase::Ended, releaseAt, kDt);
    }
    // Left of and above both boxes, so the ray hits nothing. A point over the other part would
    // cancel the hold instead.
    Vec2 Empty() const { return ScreenPoint({-2, 1.5f, 0}); }
    int made = 0;
};

// A release over the button gives a verdict: solved if the hold was longer than 2 s, failed
// otherwise. A short hold released in empty space gives neither. The cases on each side of the
// limit are 16 frames, (16 + 1) / 8 = 2.125 s, and 15 frames, 2.0 s.
TEST_F(HoldButtonTest, AHoldMustLastLongerThanTimeToHoldAndEndOverTheButton) {
    struct Case {
        const char* name;
        int frames;  // held frames after the first; the hold lasts (frames + 1) / 8 s
        bool overButton;
        int completions, failures;
    };
    const Case cases[] = {
        {"2.5 s over the button", 19, true, 1, 0},
        {"2.125 s, just longer", 16, true, 1, 0},
        {"exactly 2 s is not longer", 15, true, 0, 1},
        {"1.25 s over the button", 9, true, 0, 1},
        {"1.25 s released in empty space", 9, false, 0, 0},
        {"a quick tap", 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = Hold();
        EXPECT_EQ(b.moduleType, ModuleType::HoldButton);
        HoldFor(c.frames, c.overButton ? ScreenPoint({0, 0, 0}) : Empty());
        EXPECT_EQ(b.completions, c.completions);
        EXPECT_EQ(b.failures, c.failures);
        EXPECT_EQ(b.holdedCorrectly, c.completions == 1);
        EXPECT_FALSE(b.holdButtonAudio->IsPlaying()) << "the hum stops with the release";
        // The pressed look stays only after a success. After a failure, or a release in empty
        // space, the button must look up again so that it can be held once more.
        EXPECT_EQ(b.usedState->ActiveSelf(), c.completions == 1);
        EXPECT_EQ(b.partState[0]->ActiveSelf(), c.completions == 0);
        // Clears the origin for the next case's button; otherwise the ray could meet this one, and
        // its sounds and state would mix with those of the next.
        scene.Destroy(&b.Owner());
        Frames(1, kDt);
    }
}

// Tap to hold: a tap on the button starts the hold, lifting the finger keeps
// it, and the next tap on the button ends it, judged by the time between the
// two as a release would be. A tap beside the button changes nothing.
TEST_F(HoldButtonTest, WithTapToHoldATapStartsTheHoldAndTheNextTapEndsIt) {
    // Set before Hold makes a button, so the setting is in force from the button's first frame on.
    scene.settings->SetInt(kTapToHoldKey, 1);
    struct Case {
        const char* name;
        // Includes the two frames of the tap beside the button, hence the `- 2` below. The first
        // tap adds two frames of its own, so 18 gives 20 frames x 0.125 = 2.5 s and 8 gives 10
        // frames, 1.25 s.
        int idleFrames;  // frames between the two taps, none touching
        int completions, failures;
    };
    const Case cases[] = {
        {"2.5 s between the taps", 18, 1, 0},
        {"1.25 s between the taps", 8, 0, 1},
    };
    const Vec2 button = ScreenPoint({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = Hold();
        Finger(TouchPhase::Began, button, kDt);
        Finger(TouchPhase::Ended, button, kDt);
        EXPECT_TRUE(b.holdButtonAudio->IsPlaying()) << "held with no finger down";
        Finger(TouchPhase::Began, Empty(), kDt);
        Finger(TouchPhase::Ended, Empty(), kDt);
        Frames(c.idleFrames - 2, kDt);
        EXPECT_TRUE(b.holdButtonAudio->IsPlaying()) << "a tap beside it does not let go";
        // Neither the first tap's release nor the tap beside the button may be judged; until the
        // second tap on the button the hold is simply open.
        EXPECT_EQ(b.completions + b.failures, 0);
        Finger(TouchPhase::Began, button, kDt);
        // The verdict falls in the frame in which the second tap begins. Waiting for its release
        // would lengthen the hold by the time the finger rests on the button.
        EXPECT_EQ(b.completions, c.completions);
        EXPECT_EQ(b.failures, c.failures);
        EXPECT_FALSE(b.holdButtonAudio->IsPlaying());
        Finger(TouchPhase::Ended, button, kDt);
        EXPECT_EQ(b.completions + b.failures, 1) << "the second tap's release is no new press";
        scene.Destroy(&b.Owner());
        Frames(1, kDt);
    }
}

// Follows one hold frame by frame. Up to 2 s the bar's cutoff is 1 - time / 2 and the hum's pitch
// is time / 2: at 0.375 s that is 0.8125 and 0.1875. After that both stay at their end values, 0
// and 1, and the text changes from the time to OK.
TEST_F(HoldButtonTest, WhileHeldTheBarFillsTheTextCountsAndOKShowsOnceTheTimeIsPassed) {
    auto& b = Hold();
    auto* bar = b.holdProgressionBar.Get();
    auto* hum = b.holdButtonAudio.Get();
    // The resting display, which must also come back after the hold: a zero time and a hidden bar.
    EXPECT_EQ(b.holdingTimeTxt->text, "0.0");
    EXPECT_FALSE(bar->Owner().ActiveSelf());
    const Vec2 button = ScreenPoint({0, 0, 0});
    Finger(TouchPhase::Began, button, kDt);
    EXPECT_TRUE(hum->IsPlaying());
    // While held, the pressed cap has the holding colour instead of the dimmed one it gets for the
    // used look.
    EXPECT_EQ(b.materialsToChangeColor[1]->GetComponent<MeshRenderer>()->color,
              ButtonModuleScript::kHoldingColor);
    EXPECT_TRUE(b.usedState->ActiveSelf()) << "looks pressed while held";
    EXPECT_FALSE(b.partState[0]->ActiveSelf());
    // One row is what the player sees after a given time. The text has one decimal, so 0.375 s
    // reads 0.4. At exactly 2.0 s the bar is at its end but the text is not yet OK, because the
    // hold must be longer than 2 s. The effect comes on at 2.125 s, is still there at 2.5 s and is
    // gone at 2.625 s.
    struct Seen {
        float time;  // holdingTime after the frame
        std::string text;
        float cutoff, pitch;
        bool effect;
    };
    // holdingTime counts the frame the finger began in.
    const Seen seen[] = {
        {0.375f, "0.4", 0.8125f, 0.1875f, false},
        {1.0f, "1.0", 0.5f, 0.5f, false},
        {2.0f, "2.0", 0, 1, false},
        {2.125f, "OK", 0, 1, true},
        {2.5f, "OK", 0, 1, true},
        {2.625f, "OK", 0, 1, false},
    };
    // Starts at one frame and not at zero, because the Began call above has already added its
    // 0.125 s to the button's own time.
    float held = kDt;
    for (const Seen& s : seen) {
        // Only runs forward, so the rows of `seen` must be in rising order of time, and each must
        // be a multiple of 1/8 s for `held` to meet it exactly.
        while (held < s.time) {
            Finger(TouchPhase::Stationary, button, kDt);
            held += kDt;
        }
        SCOPED_TRACE("held " + std::to_string(s.time));
        EXPECT_FLOAT_EQ(b.holdingTime, s.time);
        EXPECT_TRUE(bar->Owner().ActiveSelf());
        EXPECT_EQ(b.holdingTimeTxt->text, s.text);
        EXPECT_FLOAT_EQ(bar->GetFloat("_Cutoff"), s.cutoff);
        EXPECT_FLOAT_EQ(hum->pitch, s.pitch);
        EXPECT_EQ(b.completionEffect->ActiveSelf(), s.effect) << "shown for 0.5 s";
    }
    // Set while the finger is still down, once the time is passed; the completion itself waits for
    // the release.
    EXPECT_TRUE(b.ready);
    Finger(TouchPhase::Ended, button, kDt);
    EXPECT_EQ(b.completions, 1);
    // From the second frame after its completion it shows zero again.
    Frames(1, kDt);
    // The first frame after the release still shows the result, so the display must not be
    // expected to reset together with the completion.
    EXPECT_EQ(b.holdingTimeTxt->text, "OK");
    Frames(1, kDt);
    EXPECT_EQ(b.holdingTimeTxt->text, "0.0");
    EXPECT_FALSE(bar->Owner().ActiveSelf());
}

// Three buttons, one for each way a slide can go: off into empty space and back, which keeps the
// hold; onto another part after the time is passed, which cancels it all the same; and onto
// another part half way, which also resets the bar.
TEST_F(HoldButtonTest, SlidingOntoAnotherPartCancelsTheHoldButEmptySpaceDoesNot) {
    auto& b = Hold();
    const Vec2 button = ScreenPoint({0, 0, 0});
    // Into empty space and back: the hold goes on and succeeds.
    Finger(TouchPhase::Began, button, kDt);
    // The time spent off the button has to count. The hold has 1 + 10 + 10 = 21 frames, 2.625 s;
    // the 11 frames on the button alone would make 1.375 s and fail.
    for (int i = 0; i < 10; ++i)
        Finger(TouchPhase::Moved, Empty(), kDt);
    EXPECT_TRUE(b.touchstarted);
    for (int i = 0; i < 10; ++i)
        Finger(TouchPhase::Moved, button, kDt);
    Finger(TouchPhase::Ended, button, kDt);
    EXPECT_EQ(b.completions, 1);

    // The first button is solved by now and may stay where it is: the touches that follow are
    // taken by this one.
    auto& c = Hold();
    Finger(TouchPhase::Began, button, kDt);
    // 1 + 18 = 19 frames make 2.375 s, past the limit. So the slide below cancels a hold that a
    // release over the button would have solved.
    for (int i = 0; i < 18; ++i)
        Finger(TouchPhase::Stationary, button, kDt);
    EXPECT_TRUE(c.ready);
    Finger(TouchPhase::Moved, ScreenPoint({1.5f, 0, 0}), kDt);  // onto the other part
    EXPECT_FALSE(c.touchstarted);
    EXPECT_FALSE(c.holdButtonAudio->IsPlaying());
    EXPECT_FALSE(c.usedState->ActiveSelf());
    // Back on the button and released: a cancelled hold neither solves nor fails.
    Finger(TouchPhase::Moved, button, kDt);
    Finger(TouchPhase::Ended, button, kDt);
    // The finger came back and was lifted over the button, which would be a verdict for a live
    // hold. Once cancelled, a hold is not resumed by returning; it takes a new press.
    EXPECT_EQ(c.completions + c.failures, 0);
    EXPECT_EQ(c.holdingTimeTxt->text, "0.0");
    // `ready` stays: a new hold no longer counts on the display.
    Finger(TouchPhase::Began, button, kDt);
    Finger(TouchPhase::Stationary, button, kDt);
    EXPECT_EQ(c.holdingTimeTxt->text, "0.0");
    // The bar still appears for the new hold although the text stays at zero, so the two are not
    // governed by the same condition.
    EXPECT_TRUE(c.holdProgressionBar->Owner().ActiveSelf());

    // Half way and slid off: the bar empties, for a finger as for the mouse.
    Finger(TouchPhase::Ended, button, kDt);
    scene.Destroy(&c.Owner());
    auto& d = Hold();
    Finger(TouchPhase::Began, button, kDt);
    // 1 + 8 = 9 frames make 1.125 s, so the cutoff is 1 - 1.125 / 2 = 0.4375, just above the 0.4
    // checked below.
    for (int i = 0; i < 8; ++i)
        Finger(TouchPhase::Stationary, button, kDt);
    EXPECT_GT(d.holdProgressionBar->GetFloat("_Cutoff", -1), 0.4f);
    Finger(TouchPhase::Moved, ScreenPoint({1.5f, 0, 0}), kDt);
    EXPECT_EQ(d.holdProgressionBar->GetFloat("_Cutoff", -1), 0);
}

// The mouse has its own flag, clickStarted, where a finger uses touchstarted, so the cancel and
// the success are tried again by this path. The same button serves for both parts, which shows
// that a cancelled hold leaves it usable.
TEST_F(HoldButtonTest, TheMouseHoldsLikeAFingerAndResetsTheBarWhenItSlidesOff) {
    auto& b = Hold();
    const Vec2 button = ScreenPoint({0, 0, 0});
    // Runs one frame with the given mouse state. `down` and `up` mark the frame in which the
    // button changes; pass false for both to keep it as it is, held or not.
    auto mouse = [&](bool down, bool up, Vec2 at) {
        scene.input.mouseWentDown = down;
        scene.input.mouseWentUp = up;
        // Held from the frame it goes down until the frame it goes up: a call with down sets it,
        // calls with neither keep the last value, and a call with up clears it.
        scene.input.mouseHeld = down || (scene.input.mouseHeld && !up);
        scene.input.mousePosition = at;
        Frames(1, kDt);
        // The two edges last for one frame. Left set, a later frame would read as a second press
        // or release.
        scene.input.mouseWentDown = scene.input.mouseWentUp = false;
    };
    mouse(true, false, button);
    for (int i = 0; i < 8; ++i)
        mouse(false, false, button);
    mouse(false, false, ScreenPoint({1.5f, 0, 0}));
    EXPECT_FALSE(b.clickStarted);
    EXPECT_EQ(b.holdProgressionBar->GetFloat("_Cutoff", -1), 0);
    // The mouse button comes up over the hold button, but the slide has already ended the hold, so
    // there is nothing left to judge.
    mouse(false, true, button);
    EXPECT_EQ(b.completions + b.failures, 0);

    mouse(true, false, button);
    for (int i = 0; i < 20; ++i)
        mouse(false, false, button);
    mouse(false, true, button);
    EXPECT_EQ(b.completions, 1);
    // 1 + 20 = 21 frames give 2.625 s, and 2.625 - 2 = 0.625. The text has six decimals and must
    // match in full, so a hold of another length needs another text here.
    EXPECT_TRUE(Logged("0.625000")) << "the diagnostic difference to timeToHold";
}

// The touch is cancelled over the button after 5 frames, 0.625 s. An Ended at the same place and
// time would be a failed hold; Canceled must stop the sound and reset the display without one.
TEST_F(HoldButtonTest, ACancelledTouchEndsTheHoldWithoutAVerdict) {
    auto& b = Hold();
    const Vec2 button = ScreenPoint({0, 0, 0});
    Finger(TouchPhase::Began, button, kDt);
    for (int i = 0; i < 4; ++i)
        Finger(TouchPhase::Stationary, button, kDt);
    Finger(TouchPhase::Canceled, button, kDt);
    // These frames prove that the hold does not run on by itself once the touch is gone: time
    // passes, yet the text below is back at zero.
    Frames(8, kDt);  // no finger down
    EXPECT_FALSE(b.touchstarted);
    EXPECT_FALSE(b.holdButtonAudio->IsPlaying());
    EXPECT_FALSE(b.holdProgressionBar->Owner().ActiveSelf());
    EXPECT_EQ(b.holdingTimeTxt->text, "0.0");
    EXPECT_EQ(b.completions + b.failures, 0);
}

// Two frames, 0.25 s, are far too short, so the release is a failure. The game leaves Play between
// press and release, and the button must still pass its verdict on. The count is taken before the
// base class acts, so it says nothing about what the controller does with it.
TEST_F(HoldButtonTest, AReleaseOutsidePlayStillFails) {
    auto& b = Hold();
    const Vec2 button = ScreenPoint({0, 0, 0});
    Finger(TouchPhase::Began, button, kDt);
    game->currentGameState = GameState::Transition;
    Finger(TouchPhase::Stationary, button, kDt);
    Finger(TouchPhase::Ended, button, kDt);
    EXPECT_EQ(b.failures, 1);
}

// ---- Covered button ---------------------------------------------------------

TEST_F(ButtonsTest, CoveredButtonsFirstTapOnlyOpensThenPressesAndReports) {
    auto& b = Module<Recorded<CoveredButtonModuleScript>>(
        "Covered", [&](CoveredButtonModuleScript& m, Object& o) {
            // The two looks are built the wrong way round, up hidden and pressed shown. The checks
            // below can then hold only if the module sets both itself.
            m.buttonUp = &Child(o, "Up", false);
            m.buttonPressed = &Child(o, "Pressed");
            m.coverAnimator = &Child(o, "Cover").AddComponent<Animator>();
            m.materialsToChangeColor = {&Mesh(o, "Cap", kRed).Owner(),
                                        &Mesh(o, "CapPressed", kRed).Owner()};
        });
    EXPECT_EQ(b.moduleType, ModuleType::CoveredButton);
    EXPECT_TRUE(b.buttonUp->ActiveSelf());
    EXPECT_FALSE(b.buttonPressed->ActiveSelf());
    // Here all four channels are multiplied by 0.2, so alpha falls from 1 to 0.2. The tap button's
    // dimmed cap keeps alpha at 1, so the two must not share one expected colour.
    EXPECT_EQ(b.materialsToChangeColor[1]->GetComponent<MeshRenderer>()->color,
              WithAlpha(kDimRed, 0.2f))
        << "alpha is scaled too";
    // A cast to a reference throws if the scene has another vibrator, so a wrong set-up ends the
    // test here.
    auto& vibrator = dynamic_cast<RecordingVibrator&>(*scene.vibrator);
    std::vector<ModuleClass*> reports;
    // Keeps who reported, not just how often, so the last check proves one report and that it came
    // from this module.
    b.OnCompleted.push_back([&](ModuleClass& m) { reports.push_back(&m); });

    TapOn(b);
    EXPECT_EQ(vibrator.Requests().size(), 1u);
    EXPECT_FALSE(b.isCovered);
    // The first tap is used up by the cover: the up look stays, no report is sent and no clip
    // follows the press tick.
    EXPECT_EQ(b.coverAnimator->TriggersSent(), std::vector<std::string>{"Open"});
    EXPECT_TRUE(b.buttonUp->ActiveSelf());
    EXPECT_EQ(ClipsSince(0), Tapped({}));
    EXPECT_TRUE(reports.empty());

    game->useTools = true;  // any tool works
    game->tool = Tool::Cutter;
    TapOn(b);
    EXPECT_FALSE(b.buttonUp->ActiveSelf());
    EXPECT_TRUE(b.buttonPressed->ActiveSelf());
    // Counted from the start of the test, so both ticks appear: the first from the tap that opened
    // the cover, the second from the press, followed by the module's own clip.
    EXPECT_EQ(ClipsSince(0), (std::vector<std::string>{"modulePress", "modulePress", "removed"}));
    EXPECT_EQ(reports, std::vector<ModuleClass*>{&b});
}

// ---- Removable part and fuse --------------------------------------------------

TEST_F(ButtonsTest, RemovablePartStepsThroughItsStatesWithASoundOnEveryTap) {
    // The flag changes the sound and nothing else checked here: a part that pops out plays
    // removed, one that is pressed in plays pressButton. Unlike the tap button, which is quiet
    // until its last press, the part plays its clip on each of the three taps.
    for (bool popOut : {true, false}) {
        SCOPED_TRACE(popOut ? "pops out" : "presses in");
        // Set inside the set-up function, which has to run before Module returns for the check of
        // startColor to be able to use it.
        ParticleBurst* particles = nullptr;
        auto& part = Module<Recorded<RemovablePartsScripts>>(
            popOut ? "Pop" : "Press", [&](RemovablePartsScripts& p, Object& o) {
                p.partStates = &States(o, 3, kRed);
                Object& used = Child(o, "Used", false);
                // White at first, so the dimmed red checked below must come from the part's own
                // colour. Dimming the white itself would give (0.2, 0.2, 0.2).
                Mesh(used, "Look", {1, 1, 1, 1});  // the renderer sits on its first child
                p.usedState = &used;
                particles = &Child(o, "Particles").AddComponent<ParticleBurst>();
                p.pressParticles = &particles->Owner();
                p.popOut = popOut;
            });
        EXPECT_EQ(part.moduleType, ModuleType::RemovablePart);
        EXPECT_EQ(part.numberOfTapsNeeded, 3);
        EXPECT_EQ(part.imageColor, kRed);
        EXPECT_EQ(part.usedState->Child(0)->GetComponent<MeshRenderer>()->color, kDimRed);
        // The burst is coloured when the part is set up, before the first tap can play it.
        EXPECT_EQ(particles->startColor, kRed);
        const std::vector<std::vector<bool>> shown = {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
        for (int tap = 0; tap < 3; ++tap) {
            size_t before = audio->Requests().size();
            TapOn(part);
            EXPECT_EQ(Shown(part.partState), shown[tap]);
            EXPECT_EQ(ClipsSince(before), Tapped({popOut ? "removed" : "pressButton"}));
            EXPECT_EQ(part.completions, tap == 2 ? 1 : 0);
        }
        EXPECT_TRUE(part.usedState->ActiveSelf());
    }
}

// The burning speed is 1 / levelTime, so a 60 s countdown gives 1/60. It is taken once, when the
// part first becomes active, and must keep that value when the countdown or the part's activity
// changes later.
TEST_F(ButtonsTest, FuseBurnsOverTheWholeCountdownFromTheFirstActivation) {
    game->levelTime = 60;
    auto& part = Module<RemovablePartsScripts>("Fuse", [&](RemovablePartsScripts& p, Object& o) {
        p.partStates = &States(o, 1, kRed);
        auto& anim = o.AddComponent<Animator>();
        anim.states.resize(2);
        anim.states[0].name = "Idle";
        anim.states[1].name = "Burn";
        // Added after the animator and on the same object as the part, where it finds both; the
        // ASSERT below stops the test if either is missing.
        o.AddComponent<FuseAnimationControl>();
    });
    auto* fuse = part.Owner().GetComponent<FuseAnimationControl>();
    ASSERT_TRUE(fuse->anim && fuse->moduleScript);
    // With the part off and the instructions open, three frames pass without the fuse lighting. It
    // has to wait for the part, not for the start of the scene.
    part.moduleActive = false;
    game->inGameInstructions = true;  // the part stays inactive
    Frames(3);
    EXPECT_FALSE(fuse->active);
    game->inGameInstructions = false;
    Frames(2);
    EXPECT_TRUE(fuse->active);
    EXPECT_FLOAT_EQ(fuse->animSpeed, 1.0f / 60);
    EXPECT_FLOAT_EQ(fuse->anim->GetFloat("fuseSpeed"), 1.0f / 60);
    // A changed time makes a second lighting visible: the speed would become 1/30. Switching the
    // part off and running frames gives it the chance to become active again.
    game->levelTime = 30;
    part.DeactivateModule();
    Frames(3);
    EXPECT_EQ(fuse->anim->TriggersSent(), std::vector<std::string>{"activateModule"})
        << "lit once, never again";
    EXPECT_FLOAT_EQ(fuse->animSpeed, 1.0f / 60);
}

// ---- Batteries ----------------------------------------------------------------

TEST_F(ButtonsTest, BatteriesLeaveInChildOrderAndFlyOff) {
    // One tap removes one battery, in the order of the holder's children, and the fourth solves
    // the module. Each battery is detached at once but destroyed only after its flight.
    auto& module =
        Module<Recorded<BatteryRemoveScript>>("Batteries", [&](BatteryRemoveScript& m, Object& o) {
            Object& holder = Child(o, "Holder");
            for (int i = 0; i < 4; ++i) {
                Object& cell = Child(holder, "B" + std::to_string(i));
                cell.transform.localPosition = {0.2f * i, 0, 0};
                auto& flight = cell.AddComponent<ObjectVisualRemoval>();
                // Far below any height of the flight. A part below its hudZ is destroyed in the
                // next frame without moving, so with this value the distance alone ends the
                // flight.
                flight.hudZ = -100;
                flight.direction = {0, 0, -1};
                flight.speed = 6;
                flight.distanceFromOrigin = 1;
            }
            m.batteries = &holder;
        });
    EXPECT_EQ(module.moduleType, ModuleType::Batteries);
    EXPECT_EQ(module.batteriesToRemove, 4);
    // A copy of the references, so index i still means battery i whatever the module does to its
    // own list. A reference reads as false once its object is destroyed, which the last check
    // relies on.
    const std::vector<ObjectRef> cells = module.battery;
    for (int tap = 0; tap < 4; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap + 1));
        size_t before = audio->Requests().size();
        TapOn(module);
        for (int i = tap; i < 4; ++i)  // the earlier ones are gone
            EXPECT_EQ(cells[i]->GetComponent<ObjectVisualRemoval>()->removing, i == tap);
        EXPECT_EQ(cells[tap]->Parent(), nullptr) << "detached from the bomb";
        EXPECT_EQ(ClipsSince(before), Tapped({"removed"}));
        EXPECT_EQ(module.completions, tap == 3 ? 1 : 0);
        Frames(12);  // 1 unit at 6 units/s: gone within 10 frames
        EXPECT_FALSE(cells[tap]) << "destroyed after its flight";
    }
}

// ---- Screws panel -------------------------------------------------------------

class ScrewsPanelTest : public ButtonsTest {
protected:
    // Two screws on a plate; each screw has a sphere collider, a coloured head
    // and a flight. Particle copies come from a prefab.
    Recorded<BlockingPanelScript>& Panel(int taps = 3) {
        // The prefab is created before the panel, whose set-up stores a reference to it. The panel
        // comes back with its first frame done but still inactive; a test that taps through the
        // frame must run one more to activate it.
        Object& effect = scene.CreatePrefab("ScrewBurst");
        effect.AddComponent<ParticleBurst>();
        auto& panel =
            Module<Recorded<BlockingPanelScript>>("Panel", [&](BlockingPanelScript& p, Object& o) {
                o.transform.localPosition = {0, 0, -0.5f};
                p.moduleType = ModuleType::Screws;
                p.tapsToUnscrew = taps;
                // Built hidden, so that the first-frame test can prove that the panel shows it.
                Object& plate = Child(o, "Plate", false);
                plate.transform.localScale = {1.2f, 1.2f, 0.05f};  // behind the screw heads
                plate.AddComponent<BoxCollider>();
                Flight(plate);
                p.panel = &plate;
                Object& screws = Child(o, "Screws");
                for (int i = 0; i < 2; ++i) {
                    Object& s = Child(screws, "Screw" + std::to_string(i));
                    // The screws are 0.8 apart with colliders of radius 0.1, so a ray to the
                    // middle of one cannot touch the other. They sit 0.1 nearer to the camera than
                    // the plate's centre.
                    s.transform.localPosition = {i ? 0.4f : -0.4f, 0.4f, -0.1f};
                    // Half a turn about y makes the screw's own +z point to the camera at negative
                    // z. Moving out along its own axis therefore lowers its world z, as the turn
                    // test expects.
                    s.transform.localRotation = Euler(0, 180, 0);  // +z points out
                    s.AddComponent<SphereCollider>().radius = 0.1f;
                    // The bursts take their colour from this head, so the turn test compares them
                    // with the same values.
                    Mesh(s, "Head", {0.7f, 0.7f, 0.75f, 1});
                    Flight(s);
                }
                p.screws = &screws;
                p.screwParticles = &effect;
            });
        // Off before the first frame, so that reading the screws can be tested apart from becoming
        // active.
        panel.moduleActive = false;
        Frames(1);  // first frame: the screws are read, and moduleActive is kept
        return panel;
    }
    // Fast and short: 30 units/s is 0.5 a frame at 1/60 s, so the 2 units take about four frames
    // and the ten frames run by the turn test are enough. hudZ is set low so that it does not end
    // the flight first.
    static void Flight(Object& o) {
        auto& f = o.AddComponent<ObjectVisualRemoval>();
        f.hudZ = -100;
        f.direction = {0, 0, -1};
        f.speed = 30;
        f.distanceFromOrigin = 2;
    }
};

TEST_F(ScrewsPanelTest, FirstFrameReadsTheScrewsAndShowsThePanel) {
    auto& panel = Panel();
    EXPECT_EQ(panel.screw.size(), 2u);
    EXPECT_EQ(panel.screwTaps, (std::vector<int>{3, 3}));
    EXPECT_EQ(panel.screwsState, (std::vector<bool>{true, true}));
    ASSERT_EQ(panel.interactableObjects.size(), 2u);
    // The screws are offered as objects to touch in the same order as in `screw`; that is how a
    // tap on a screw, and not on the module's own object, reaches the panel.
    EXPECT_EQ(panel.interactableObjects[1].Get(), panel.screw[1].Get());
    EXPECT_TRUE(panel.panel->ActiveSelf());
    EXPECT_EQ(panel.moduleType, ModuleType::Screws) << "kept as configured";
}

TEST_F(ScrewsPanelTest, EachScrewTakesThreeTurnsAndTheLastScrewSendsThePanelFlying) {
    auto& panel = Panel();
    std::vector<ModuleClass*> reports;
    panel.OnCompleted.push_back([&](ModuleClass& m) { reports.push_back(&m); });
    game->useTools = true;
    game->tool = Tool::Screwdriver;
    // A plain pointer is enough here: no frame runs until after the last use of it, so the screw
    // is not yet destroyed even when its third turn has sent it flying.
    Object* screw = panel.screw[0].Get();
    const Vec3 start = screw->Position();
    const Quat rest = screw->transform.localRotation;
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        size_t before = audio->Requests().size();
        TapOn(panel, screw);
        EXPECT_EQ(panel.screwTaps[0], 3 - turn);
        // The angle is measured from the rest position and not from the last turn, so an error
        // would add up and show: 30, 60 and then 90 degrees about the screw's own z.
        EXPECT_LT(AngleBetween(screw->transform.localRotation,
                               rest * Euler(0, 0, 30.0f * static_cast<float>(turn))),
                  0.01f);
        // Out along the screw's own z, which points away from the bomb.
        EXPECT_NEAR(screw->Position().z, start.z - 0.08f * turn, 1e-5f);
        EXPECT_EQ(ClipsSince(before), Tapped({"cutWire"}));
        // The third turn both starts the flight and switches the collider off in the same tap, so
        // a loose screw cannot be hit again while it is still drawn.
        EXPECT_EQ(screw->GetComponent<ObjectVisualRemoval>()->removing, turn == 3);
        EXPECT_EQ(screw->GetComponent<SphereCollider>()->Enabled(), turn < 3);
    }
    EXPECT_EQ(panel.screwsState, (std::vector<bool>{false, true}));
    // Every turn left a burst in the screw's colour, kept under the module.
    auto bursts = panel.Owner().GetComponentsInChildren<ParticleBurst>();
    ASSERT_EQ(bursts.size(), 3u);
    EXPECT_EQ(bursts[0]->startColor, (Color{0.7f, 0.7f, 0.75f, 1}));

    Object* plate = panel.panel.Get();
    // No frame runs between these turns and the checks, so the plate must start its flight in the
    // very tap that frees the last screw.
    for (int turn = 0; turn < 3; ++turn)
        TapOn(panel, panel.screw[1].Get());
    EXPECT_TRUE(plate->GetComponent<ObjectVisualRemoval>()->removing);
    EXPECT_EQ(plate->Parent(), nullptr);
    EXPECT_FALSE(panel.moduleActive);
    EXPECT_EQ(panel.completions, 1);
    // The panel does call CompletedModule once, but it is not marked completed, sends no report
    // and logs no completion. It only uncovers what is behind it, so anything that counts solved
    // modules must not wait for it.
    EXPECT_FALSE(panel.IsCompleted());
    EXPECT_TRUE(reports.empty()) << "the controller never hears of the panel";
    EXPECT_FALSE(Logged("Module Completed: Panel"));
    EXPECT_FALSE(Logged("[ModuleClass] OnCompleted event is null"));
    Frames(10);
    EXPECT_FALSE(panel.panel) << "flown off and destroyed";
    EXPECT_FALSE(panel.screw[0]);
}

TEST_F(ScrewsPanelTest, OnlyTheScrewdriverTurnsScrewsWhileToolsAreInUse) {
    struct Case {
        bool useTools;
        Tool tool;
        bool turns;
    };
    const Case cases[] = {
        {true, Tool::Hand, false},
        {true, Tool::Cutter, false},
        {true, Tool::Screwdriver, true},
        {false, Tool::Hand, true},
    };
    // With 100 taps needed the screw stays in through all four cases. Two of them turn it, so its
    // count goes 100, 100, 99, 98.
    auto& panel = Panel(100);
    auto& vibrator = dynamic_cast<RecordingVibrator&>(*scene.vibrator);
    Object* screw = panel.screw[0].Get();
    int turns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("useTools ") + (c.useTools ? "on" : "off") + ", " +
                     EnumName(c.tool));
        game->useTools = c.useTools;
        game->tool = c.tool;
        // Emptied before each tap, since the tip of an earlier case would otherwise still stand
        // there and hide a missing or an unwanted one.
        game->tipsText->text = "";
        const Vec3 before = screw->Position();
        const size_t shakes = vibrator.Requests().size();
        TapOn(panel, screw);
        // Adds 1 for a case that turns the screw and 0 for one that does not, so the expected
        // count follows the table if cases are added.
        turns += c.turns;
        EXPECT_EQ(vibrator.Requests().size(), shakes + 1) << "every tap vibrates";
        EXPECT_EQ(panel.screwTaps[0], 100 - turns);
        // Compared exactly, because a refused tap must not move the screw at all; any turn moves
        // it by 0.08.
        EXPECT_EQ(screw->Position() == before, !c.turns);
        EXPECT_EQ(game->tipsText->text, c.turns ? "" : game->wrongToolTip);
    }
}

// The other panel tests call Interact with the screw given. Here the frame has to find it: the ray
// through the drawn screw must meet its sphere before the plate, and the hit must reach the panel
// as that screw. The result {1, 0} shows that the other one was not turned.
TEST_F(ScrewsPanelTest, ATapOnTheDrawnScrewReachesItThroughTheRay) {
    auto& panel = Panel(1);
    Frames(1);  // the base activation
    ASSERT_TRUE(panel.moduleActive);
    const Vec2 at = ScreenPoint(panel.screw[1]->Position());
    Finger(TouchPhase::Began, at, 1.0f / 60);
    Finger(TouchPhase::Ended, at, 1.0f / 60);
    EXPECT_EQ(panel.screwTaps, (std::vector<int>{1, 0}));
}

TEST(ScrewsPanelContentTest, APanelWhoseScrewsNeverComeOutIsRefusedWhenLoaded) {
    // Builds a scene of its own for each load, so the second panel meets nothing left from the
    // first. The result is returned by value and may be read after that scene is gone.
    auto load = [](int taps) {
        Scene scene;
        std::string text = R"({"prefab": {"name": "Panel", "components": [
            {"type": "BlockingPanelScript", "tapsToUnscrew": )" +
                           std::to_string(taps) + R"(}]}})";
        return LoadContent(scene, AllTypes(), {{"panel.json", text}});
    };
    EXPECT_TRUE(load(1).ok);
    // 1 and 0 lie on the two sides of the lower limit. The refusal must name the exact field, so
    // that whoever wrote the content can find it.
    LoadResult none = load(0);
    ASSERT_FALSE(none.ok);
    EXPECT_EQ(none.problem.pointer, "/prefab/components/0/tapsToUnscrew");
    EXPECT_NE(none.problem.Message().find("within 1 .. 10000"), std::string::npos)
        << none.problem.Message();
}

// ---- Visual helpers -------------------------------------------------------------

TEST_F(ButtonsTest, VisualRemovalFliesAlongItsOwnAxesThenIsDestroyed) {
    // The part has no offset of its own, so it starts at the bomb's place, (1, 0, 0), and forward,
    // turned by 90 degrees about y, is world +x.
    Object& bomb = scene.CreateObject("Bomb");
    bomb.transform.localPosition = {1, 0, 0};
    bomb.transform.localRotation = Euler(0, 90, 0);  // the part's forward is world +x
    Object& part = scene.CreateObject("Part", &bomb);
    auto& flight = part.AddComponent<ObjectVisualRemoval>();
    flight.hudZ = -100;
    // Becomes false when the part is destroyed. `part` itself is a plain C++ reference and must
    // not be used after that point.
    ObjectRef partRef(&part);
    const Vec3 start = part.Position();
    flight.RemoveFromPlay();
    EXPECT_EQ(part.Parent(), nullptr);
    EXPECT_EQ(part.Position(), start);
    EXPECT_EQ(flight.originalPosition, start);
    Frames(1);  // 60 units/s for 1/60 s
    EXPECT_NEAR(glm::distance(part.Position(), start + Vec3(1, 0, 0)), 0, 1e-5f);
    // Turned back after the part has left. If the flight still followed the bomb, the next step
    // would go along z and x would stay at start.x + 1.
    bomb.transform.localRotation = Euler(0, 0, 0);
    Frames(1);
    EXPECT_NEAR(part.Position().x, start.x + 2, 1e-5f) << "no longer turns with the bomb";
    // 1 + 1 + 9 = 11 frames of 1 unit. The distance is tested before the part moves, so it is
    // still there after the eleventh frame and goes in the twelfth.
    Frames(9);  // 11 units out: beyond the distance, destroyed in the next frame
    ASSERT_TRUE(partRef);
    Frames(1);
    EXPECT_FALSE(partRef);

    // Already below hudZ (the default 80): gone the next frame without moving.
    Object& low = scene.CreateObject("Low");
    auto& lowFlight = low.AddComponent<ObjectVisualRemoval>();
    ObjectRef lowRef(&low);
    lowFlight.RemoveFromPlay();
    scene.Step(1.0f / 60);
    EXPECT_FALSE(lowRef);
}

TEST_F(ButtonsTest, MaterialRandomizerGivesEveryMeshTheSameDrawnMaterial) {
    // The materials live on prefabs, apart from the casings that use them, so all runs share the
    // same two.
    auto material = [&](const std::string& name, Color c) {
        auto& m = scene.CreatePrefab(name).AddComponent<Material>();
        m.color = c;
        return Ref<Material>(&m);
    };
    const Color green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    std::vector<Ref<Material>> two = {material("Green", green), material("Blue", blue)};
    std::vector<Color> drawn;
    // Two materials need many draws before both can be expected. With even, independent draws,
    // twelve runs would show a single colour throughout about once in 2048.
    for (int run = 0; run < 12; ++run) {
        for (size_t choices : {size_t(1), size_t(2)}) {
            Object& o = scene.CreateObject("Casing");
            // Inactive while its lists are filled, so that the draw, made when the object is
            // switched on, already finds the materials and both meshes.
            o.SetActive(false);
            auto& r = o.AddComponent<MaterialRandomizer>();
            // Takes the first one or two materials. With one the result is certain and is checked
            // directly; with two it is collected, and the checks after the loop ask for both
            // colours.
            r.materials.assign(two.begin(), two.begin() + static_cast<long>(choices));
            r.meshes = {&Mesh(o, "A", kRed), &Mesh(o, "B", kRed)};
            o.SetActive(true);
            EXPECT_EQ(r.meshes[0]->color, r.meshes[1]->color);
            if (choices == 1) {
                EXPECT_EQ(r.meshes[0]->color, green);
            } else {
                drawn.push_back(r.meshes[0]->color);
            }
        }
    }
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), blue), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), green), drawn.end());
}

// ---- Faults -------------------------------------------------------------------

TEST_F(ButtonsTest, MissingPartsEndTheirOperationWithAnErrorAndNothingCrashes) {
    // Errors made by the fixture itself are left out by comparing with this count. Each module
    // below is made with none of its parts set, and must still reach its completion when tapped.
    int errors = scene.log.Count(LogLevel::Error);
    auto& button = Module<Recorded<ButtonModuleScript>>("BareButton");
    TapOn(button);
    EXPECT_EQ(button.completions, 1) << "no states: one press solves it";
    auto& covered = Module<Recorded<CoveredButtonModuleScript>>("BareCovered");
    // Two taps even without a cover animator: the first still counts as opening, the second as the
    // press.
    TapOn(covered);
    TapOn(covered);
    EXPECT_EQ(covered.completions, 1);
    auto& part = Module<Recorded<RemovablePartsScripts>>("BarePart");
    TapOn(part);
    EXPECT_EQ(part.completions, 1);
    auto& cells = Module<Recorded<BatteryRemoveScript>>("BareBatteries");
    TapOn(cells);
    EXPECT_EQ(cells.completions, 1);
    auto& panel = Module<BlockingPanelScript>("BarePanel");
    Frames(1);
    Object& stranger = scene.CreateObject("Stranger");
    // An object that is not in the panel's list must be refused by name in the log, instead of
    // being looked up as if it were a screw.
    panel.RemoveScrew(stranger);
    auto& randomizer = scene.CreateObject("BareRandomizer").AddComponent<MaterialRandomizer>();
    (void)randomizer;
    // More than six new errors, so at least seven, are asked for in total; the count does not tell
    // which module logged them.
    EXPECT_GT(scene.log.Count(LogLevel::Error), errors + 6);
    EXPECT_TRUE(
        Logged("BlockingPanelScript.RemoveScrew: Stranger is not one of the panel's screws"));
}

// ---- Instruction step rows ------------------------------------------------------

TEST_F(ButtonsTest, StepRowsWriteTextAndTintPerKind) {
    // The hold row takes its text from this key, so the table below can expect HOLD. A row that
    // reads TEMPLATE there was not given a text by the set-up.
    scene.localization.AddLanguage("English", {{"Hold - Instructions Step", "HOLD"}});
    // A grey that none of the modules has, so a tint left alone can be told from one that was set.
    const Color templateTint{0.5f, 0.5f, 0.5f, 1};
    auto& tap = Module<ButtonModuleScript>("Tap");
    auto& hold = Module<ButtonModuleScript>(
        "HoldIt", [](ButtonModuleScript& b, Object&) { b.haveToHold = true; });
    auto& covered = Module<CoveredButtonModuleScript>(
        "Covered", [](CoveredButtonModuleScript& c, Object&) { c.instructionsName = "Big red"; });
    // The same part twice over, apart from toyPart: a toy part gets the plain RemovablePart row,
    // any other the ColoredButton row with its own colour.
    auto part = [&](const std::string& name, bool toy) -> RemovablePartsScripts& {
        return Module<RemovablePartsScripts>(name, [&](RemovablePartsScripts& p, Object& o) {
            p.partStates = &States(o, 2, kRed);
            p.toyPart = toy;
        });
    };
    auto& toy = part("Toy", true);
    auto& colored = part("Colored", false);
    auto& marked = part("Marked", false);
    // Names the kind outright, after creation. The row must come out the same as for `colored`,
    // where the kind is still RemovablePart and the row is worked out from toyPart.
    marked.moduleType = ModuleType::ColoredButton;
    auto& cells = Module<BatteryRemoveScript>("Cells");
    // Has the kind Button but is no ButtonModuleScript, so the set-up must not depend on finding
    // that class behind the kind.
    auto& plain = Module<ModuleClass>(
        "Plain", [](ModuleClass& m, Object&) { m.moduleType = ModuleType::Button; });

    struct Row {
        ModuleClass* module;
        ModuleType item;
        std::string text;
        Color tint;
    };
    const Row rows[] = {
        {&tap, ModuleType::Button, "TEMPLATE", templateTint},
        {&hold, ModuleType::HoldButton, "HOLD", templateTint},
        {&covered, ModuleType::CoveredButton, "Big red", templateTint},
        {&toy, ModuleType::RemovablePart, "TEMPLATE", templateTint},
        {&colored, ModuleType::ColoredButton, "TEMPLATE", kRed},
        {&marked, ModuleType::ColoredButton, "TEMPLATE", kRed},
        {&cells, ModuleType::Batteries, "TEMPLATE", templateTint},
        {&plain, ModuleType::Button, "TEMPLATE", templateTint},
    };
    const int errorsBefore = scene.log.Count(LogLevel::Error);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.module->Owner().name);
        EXPECT_EQ(ButtonStepItemKind(*r.module), r.item);
        Object& itemObject = scene.CreateObject("Item " + r.module->Owner().name);
        auto& item = itemObject.AddComponent<InstructionStepItem>();
        // Made hidden, so the visibility check at the end of the loop would notice a set-up that
        // switched the text on.
        item.styledText = &Child(itemObject, "Text", false).AddComponent<UIText>();
        item.styledText->text = "TEMPLATE";
        item.imageToColor = &Child(itemObject, "Tint").AddComponent<UIImage>();
        item.imageToColor->color = templateTint;
        EXPECT_TRUE(SetupButtonStepRow(item, *r.module));
        EXPECT_EQ(item.styledText->text, r.text);
        EXPECT_EQ(item.imageToColor->color, r.tint);
        EXPECT_FALSE(item.styledText->Owner().ActiveSelf()) << "visibility is left alone";
    }
    EXPECT_EQ(scene.log.Count(LogLevel::Error), errorsBefore);
    Object& other = scene.CreateObject("Item other");
    auto& item = other.AddComponent<InstructionStepItem>();
    // A kind from outside this family: the set-up must answer false, which tells the caller that
    // the row was not handled. The item has no text or image set, so the refusal must not need
    // them.
    auto& wire = Module<ModuleClass>(
        "Wire", [](ModuleClass& m, Object&) { m.moduleType = ModuleType::Wire; });
    EXPECT_FALSE(SetupButtonStepRow(item, wire));
}

}  // namespace
}  // namespace fb::test
