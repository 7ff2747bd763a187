// The module base: activation, tap recognition for touch and mouse, the ray to
// the module's objects, and outcome reporting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_class.h"

namespace fb::test {
namespace {

using State = BombGameManager::GameState;

// A module kind that notes every object its Interact is handed.
class ProbeModule : public ModuleClass {
    FB_COMPONENT(ProbeModule, ModuleClass)
public:
    // Holds one entry per call, repeats included, so its size serves as the tap count.
    std::vector<std::string> interacted;
    void Interact(Object* interactObject) override {
        // The base call is kept because its search for the controller is part of what the tests
        // check through the log. The object is dereferenced next, so it must not be null.
        ModuleClass::Interact(interactObject);
        interacted.push_back(interactObject->name);
    }
};
FB_DEFINE_COMPONENT(ProbeModule)

constexpr Vec2 kOnBox{540, 960};  // the middle of the screen, where the box is
constexpr Vec2 kOffBox{100, 100};

// A camera, a box in front of it that the module owns, and a controller that
// takes no lifecycle steps (it lives under an inactive object) so that tests
// set its state directly. One rig per case: each starts at game time 0, so a
// touch's duration is exactly the frame time it is released after.
struct Rig {
    Scene scene;
    Object* box = nullptr;
    BombGameManager* gm = nullptr;
    ProbeModule* module = nullptr;

    Rig() {
        scene.log.capture = true;
        Object& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        box = &scene.CreateObject("Box");
        // Straight ahead of the camera, which stays at the origin, so the box appears at kOnBox.
        box->transform.localPosition = {0, 0, 5};
        box->AddComponent<BoxCollider>().size = {2, 2, 1};
        Object& off = scene.CreateObject("Off");
        off.SetActive(false);
        gm = &scene.CreateObject("Controller", &off).AddComponent<BombGameManager>();
        gm->currentGameState = State::Play;
        // Modules find the controller through this static pointer. The destructor clears it so
        // that no later test sees a controller from a scene that is gone.
        BombGameManager::instance = gm;
        module = &scene.CreateObject("Wire").AddComponent<ProbeModule>();
        module->SetInteractionArray({box});
        scene.Step(0);  // first frame: the module turns active
    }
    ~Rig() { BombGameManager::instance = {}; }

    // Runs one frame that lasts dt with these touches. A release passed with dt 0.05 therefore
    // ends a touch of 0.05 s if the frames since its start took no time.
    void Frame(std::vector<Touch> touches, float dt = 0) {
        scene.input.touches = std::move(touches);
        scene.Step(dt);
        // Without this, the next step would see the same Began or Ended phase a second time.
        scene.input.touches.clear();
    }
    // Each call is either a press or a release, never a plain move. The two edge flags last one
    // frame, while mouseHeld stays set until the release.
    void Mouse(bool down, Vec2 p, float dt = 0) {
        scene.input.mouseWentDown = down;
        scene.input.mouseWentUp = !down;
        scene.input.mouseHeld = down;
        scene.input.mousePosition = p;
        scene.Step(dt);
        scene.input.mouseWentDown = scene.input.mouseWentUp = false;
    }
    // Counts interactions, which equals taps only while the box is listed once in the module's
    // array.
    int Taps() const { return static_cast<int>(module->interacted.size()); }
};

Touch At(Vec2 p, TouchPhase phase, int finger = 0) {
    return {finger, p, {0, 0}, phase};
}

TEST(ModuleClass, TouchTapsOnlyWithinTimeAndDistanceLimits) {
    struct Case {
        const char* name;
        float seconds;
        float distance;
        bool taps;
    };
    // The time limit includes its end value and the distance limit does not: 0.2 s still taps, 25
    // px no longer does.
    const Case cases[] = {
        {"quick, in place", 0.05f, 0, true},
        {"exactly 0.2 s, 24.9 px", 0.2f, 24.9f, true},
        {"0.21 s", 0.21f, 0, false},
        {"exactly 25 px", 0.05f, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Frame({At(kOnBox, TouchPhase::Began)});
        // The finger lifts slightly above the middle but still on the box, as the 24.9 px case
        // shows by tapping. A missing tap is thus due to the limit and not to a missed ray.
        rig.Frame({At(kOnBox + Vec2(0, c.distance), TouchPhase::Ended)}, c.seconds);
        EXPECT_EQ(rig.Taps(), c.taps ? 1 : 0);
        // Holds for refused touches too: a release ends the touch whether or not it counted as a
        // tap.
        EXPECT_FALSE(rig.module->touchstarted);
        EXPECT_FALSE(rig.scene.log.Contains("instance is empty"));  // Interact found the controller
    }
}

TEST(ModuleClass, MouseClickTapsWithinTimeWhereverThePointerMoved) {
    struct Case {
        const char* name;
        float seconds;
        bool taps;
    };
    const Case cases[] = {{"exactly 0.2 s", 0.2f, true}, {"0.21 s", 0.21f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // The pointer travels 440 px across and 860 px up, far beyond the 25 px allowed to a
        // finger, so time is the only limit at work. The tap lands where the button is released.
        rig.Mouse(true, kOffBox);  // pressed far from where it is released
        rig.Mouse(false, kOnBox, c.seconds);
        EXPECT_EQ(rig.Taps(), c.taps ? 1 : 0);
        EXPECT_FALSE(rig.module->clickStarted);
    }
}

TEST(ModuleClass, ActivationFollowsStateInstructionsAndCompletion) {
    struct Case {
        const char* name;
        State state;
        bool inGameInstructions;
        bool completed;
        bool activeBefore;
        bool activeAfter;
    };
    // The second and third rows differ only in the starting value: open instructions block
    // activation but do not switch off a module that is already active.
    const Case cases[] = {
        {"play activates", State::Play, false, false, false, true},
        {"instructions open: not activated", State::Play, true, false, false, false},
        {"instructions open: an active module stays", State::Play, true, false, true, true},
        {"ready deactivates", State::Ready, false, false, true, false},
        {"menu keeps it off", State::Menu, false, false, false, false},
        {"completed never comes back", State::Play, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // The rig has already activated the module in play, so each case overwrites that state
        // before any further frame runs.
        rig.gm->currentGameState = c.state;
        rig.gm->inGameInstructions = c.inGameInstructions;
        rig.module->completed = c.completed;
        rig.module->moduleActive = c.activeBefore;
        rig.Frame({});
        // The result has to last for a second frame, not just appear in one.
        rig.Frame({});
        EXPECT_EQ(rig.module->moduleActive, c.activeAfter);
    }
}

TEST(ModuleClass, FirstFrameStartsInactiveAndActivationWaitsAFrame) {
    Rig rig;
    rig.gm->inGameInstructions = true;  // keeps an inactive module inactive
    ProbeModule& late = rig.scene.CreateObject("Late").AddComponent<ProbeModule>();
    // Set by hand so that finding it false afterwards can only be the work of the first-frame
    // step. The instructions flag keeps the same frame from activating it again.
    late.moduleActive = true;
    rig.Frame({});
    EXPECT_FALSE(late.moduleActive);  // the first-frame step cleared it
    // A tap whose touch begins in the frame that activates the module is not seen.
    rig.gm->inGameInstructions = false;
    late.SetInteractionArray({rig.box});
    rig.Frame({At(kOnBox, TouchPhase::Began)});
    EXPECT_TRUE(late.moduleActive);
    // The module is active by now, and the touch took no time and did not move, so only the unseen
    // start can keep it from being a tap.
    rig.Frame({At(kOnBox, TouchPhase::Ended)});
    EXPECT_TRUE(late.interacted.empty());
}

TEST(ModuleClass, TapOutsidePlayDoesNothingAndDeactivatesThatFrame) {
    Rig rig;
    rig.Frame({At(kOnBox, TouchPhase::Began)});
    ASSERT_TRUE(rig.module->moduleActive);
    // The state changes between press and release. At 0.05 s and in place, the touch would
    // otherwise have been a tap.
    rig.gm->currentGameState = State::Transition;
    rig.Frame({At(kOnBox, TouchPhase::Ended)}, 0.05f);
    EXPECT_FALSE(rig.module->moduleActive);
    EXPECT_EQ(rig.Taps(), 0);
}

TEST(ModuleClass, TouchThatBeganWhileInactiveIsNoTap) {
    Rig rig;
    // A real tap first, so that the module has a start place and time that could be left over from
    // it.
    rig.Frame({At(kOnBox, TouchPhase::Began)});
    rig.Frame({At(kOnBox, TouchPhase::Ended)});
    ASSERT_EQ(rig.Taps(), 1);
    // The next touch goes down while the module is passive; it is back in play
    // before the finger lifts, at the same place and time as the last tap.
    rig.gm->currentGameState = State::Ready;
    rig.Frame({At(kOnBox, TouchPhase::Began)});
    rig.gm->currentGameState = State::Play;
    rig.Frame({At(kOnBox, TouchPhase::Stationary)});
    ASSERT_TRUE(rig.module->moduleActive);
    // Every frame here lasts 0 s and the place is the same, so a leftover start would pass both
    // limits and raise the count to 2.
    rig.Frame({At(kOnBox, TouchPhase::Ended)});
    EXPECT_EQ(rig.Taps(), 1);
}

TEST(ModuleClass, OnlyTheFirstTouchCounts) {
    {
        SCOPED_TRACE("a second finger's tap on the module");
        Rig rig;
        rig.Frame({At(kOffBox, TouchPhase::Began, 0), At(kOnBox, TouchPhase::Began, 1)});
        // Finger 1 makes a perfect tap on the box but is second in the list, and the first finger
        // is still down elsewhere.
        rig.Frame({At(kOffBox, TouchPhase::Stationary, 0), At(kOnBox, TouchPhase::Ended, 1)});
        EXPECT_EQ(rig.Taps(), 0);
    }
    {
        SCOPED_TRACE("the first finger taps while a second lifts elsewhere");
        Rig rig;
        rig.Frame({At(kOnBox, TouchPhase::Began, 0), At(kOffBox, TouchPhase::Began, 1)});
        // The second finger's release must neither end the first finger's touch nor tap for it.
        // The tap comes only when finger 0 lifts in the next frame.
        rig.Frame({At(kOnBox, TouchPhase::Stationary, 0), At(kOffBox, TouchPhase::Ended, 1)});
        rig.Frame({At(kOnBox, TouchPhase::Ended, 0)});
        EXPECT_EQ(rig.Taps(), 1);
    }
}

TEST(ModuleClass, TapInteractsWithEveryMatchingEntryOnly) {
    Rig rig;
    Object& other = rig.scene.CreateObject("Other");
    other.transform.localPosition = {-3, 0, 5};  // left of the box, not the module's
    other.AddComponent<BoxCollider>();
    // A hit on the box passes over the empty entry and the other object, and interacts once for
    // each of the two entries that name the box.
    rig.module->SetInteractionArray({ObjectRef(), rig.box, &other, rig.box});
    // Calling Tap directly leaves out the time and distance limits, so only the ray and the
    // matching of entries are tested.
    rig.module->Tap({kOnBox.x, kOnBox.y, 0});
    EXPECT_EQ(rig.module->interacted, (std::vector<std::string>{"Box", "Box"}));

    rig.module->interacted.clear();
    // The other object is taken off the list, so the ray can hit it and still find no matching
    // entry.
    rig.module->SetInteractionArray({rig.box});
    // Projects the other object's centre with the 1080 by 1920 size that kOnBox is the middle of,
    // to get the pixel to tap.
    const Vec3 onOther = Camera::Main(rig.scene)->WorldToScreenPoint({-3, 0, 5}, {1080, 1920});
    rig.module->Tap({onOther.x, onOther.y, 0});  // hits an object that is not the module's
    rig.module->Tap({0, 0, 0});                  // hits nothing
    EXPECT_TRUE(rig.module->interacted.empty());
}

TEST(ModuleClass, CompletionRunsHandlersInOrderOverASnapshot) {
    Rig rig;
    std::vector<std::string> calls;
    ModuleClass* seen = nullptr;
    rig.module->OnCompleted.push_back([&](ModuleClass& m) {
        calls.push_back("first");
        seen = &m;
        // "second" must still run after this, which works only if the handlers were copied before
        // the first one was called.
        rig.module->OnCompleted.clear();  // a handler may change the list it runs from
    });
    rig.module->OnCompleted.push_back([&](ModuleClass&) { calls.push_back("second"); });
    rig.module->CompletedModule();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(seen, rig.module);
    EXPECT_TRUE(rig.module->IsCompleted());
    EXPECT_FALSE(rig.module->moduleActive);
    EXPECT_TRUE(rig.scene.log.Contains("Module Completed: Wire"));
    // The list is empty by the end, but it held handlers when the report began, so no warning is
    // due.
    EXPECT_EQ(rig.scene.log.Count(LogLevel::Warning), 0);

    // The controller is still in play, so this frame would activate the module again if it were
    // not completed.
    rig.Frame({});
    EXPECT_FALSE(rig.module->moduleActive);  // a completed module stays passive
}

TEST(ModuleClass, EmptyOutcomeListsWarnWithTheModulesPath) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop run both kinds of report.
        void (ModuleClass::*report)();
        const char* line;
        const char* warning;
        bool completed;
    };
    const Case cases[] = {
        {"completed", &ModuleClass::CompletedModule, "Module Completed: Wire",
         "[ModuleClass] OnCompleted event is null", true},
        {"failed", &ModuleClass::FailedModule, "Module Failed",
         "[ModuleClass] OnFailed event is null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        (rig.module->*c.report)();
        const auto& log = rig.scene.log.entries;
        // Exactly two entries also means that building the rig logged nothing, so the indexes
        // below are the report's own line and then its warning.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].text, c.line);
        EXPECT_EQ(log[1].level, LogLevel::Warning);
        EXPECT_EQ(log[1].text, c.warning);
        // The module's object has no parent, so its path is just its name.
        EXPECT_EQ(log[1].context, "Wire");
        EXPECT_EQ(rig.module->IsCompleted(), c.completed);
        EXPECT_FALSE(rig.module->moduleActive);
    }
}

TEST(ModuleClass, FailureRunsItsHandlersAndLeavesTheModuleUnsolved) {
    Rig rig;
    std::vector<std::string> calls;
    rig.module->OnFailed.push_back([&](ModuleClass&) { calls.push_back("a"); });
    rig.module->OnFailed.push_back([&](ModuleClass&) { calls.push_back("b"); });
    rig.module->FailedModule();
    // Both handlers ran, in the order they were added. Unlike completion, failure leaves the
    // completed flag unset.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(rig.module->IsCompleted());
    EXPECT_EQ(rig.scene.log.Count(LogLevel::Warning), 0);
}

TEST(ModuleClass, WithoutAControllerTheModuleStaysInactiveAndSaysSoOnce) {
    Rig rig;
    // Cleared after the rig's first frame activated the module, so the module has to switch itself
    // off, not merely stay off.
    BombGameManager::instance = {};
    rig.Frame({});
    rig.Frame({});
    EXPECT_FALSE(rig.module->moduleActive);
    // Two frames ran without a controller, so an error logged on each frame would give 2.
    EXPECT_EQ(rig.scene.log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace fb::test
