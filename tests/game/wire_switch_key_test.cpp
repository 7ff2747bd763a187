// The wire, the switch and the key button: what a tap does to each, their
// creation and first-frame steps, their instruction-step rows, and their
// prefabs (colliders over what is drawn, colours readable as letters).
//
// Taps call Interact directly, and completion is seen through a subclass that
// records CompletedModule, besides the report, the tip line and the sounds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/content/loader.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "engine/vibrator.h"
#include "game/controller/bomb_game_manager.h"
#include "game/instructions/step_rows_basic.h"
#include "game/modules/key_button_script.h"
#include "game/modules/toggle_switch_module_script.h"
#include "game/modules/wire_script.h"
#include "module_fixture.h"

namespace fb::test {
namespace {

using GameState = BombGameManager::GameState;

// A module kind whose CompletedModule calls are counted, then passed on.
template <class Kind>
class Recorded : public Kind {
public:
    // Total since the module was created, refused taps not included; it is never reset, so tests
    // compare it with a running count.
    int completions = 0;
    // Counts first and passes on second, so a handler that runs inside the base call already sees
    // the new number.
    void CompletedModule() override {
        ++completions;
        Kind::CompletedModule();
    }
};

// A controller in Play with a tip line and an effects source; its own frame
// steps are off, so only the modules run.
class WireSwitchKeyTest : public ModuleTest {
protected:
    WireSwitchKeyTest() {
        game = &ControllerInPlay(scene);
        // Each clip is named after the field that holds it, so the expected clip lists in the
        // tests read as the sounds the modules ask for.
        game->cutWire = "cutWire";
        game->switchToggle = "switchToggle";
        game->pressButton = "pressButton";
        // The scene has to use the null backend: this cast gives a null pointer for any other
        // kind, and all the clip checks read the request list kept by it.
        audio = dynamic_cast<NullAudioBackend*>(scene.audio.get());
        for (const char* clip : {"cutWire", "switchToggle", "pressButton", "modulePress"})
            audio->RegisterClip(clip, 0.1f);
    }
    // Empties the static reference before the scene and its controller go, so that no later test
    // finds a dead controller.
    ~WireSwitchKeyTest() override { BombGameManager::instance = {}; }

    // The callback gives the module its meshes before the caller gets it back, with the intact
    // mesh visible and the cut one hidden. Tests that need several wires pass different names.
    Recorded<WireScript>& Wire(const std::string& name = "Wire") {
        return Module<Recorded<WireScript>>(name, [&](WireScript& w, Object& o) {
            w.normalVersionMesh = &Child(o, "Normal");
            w.cutVersionMesh = &Child(o, "Cut", false);
        });
    }
    // Both position objects start visible, whatever isOn says. A tap or the first-frame step has
    // to bring them in line, and that is what the tests look for.
    Recorded<ToggleSwitchModuleScript>& Switch(bool isOn = false) {
        return Module<Recorded<ToggleSwitchModuleScript>>(
            "Switch", [&](ToggleSwitchModuleScript& s, Object& o) {
                s.OffState = &Child(o, "Off");
                s.OnState = &Child(o, "On");
                s.isOn = isOn;
            });
    }
    // Starts in state 0 with only the first picture visible, matching the state number that a new
    // key button has.
    Recorded<KeyButtonScript>& Key() {
        return Module<Recorded<KeyButtonScript>>("Key", [&](KeyButtonScript& k, Object& o) {
            k.states = {&Child(o, "S0"), &Child(o, "S1", false), &Child(o, "S2", false)};
        });
    }
    template <class T>
    void TapOn(T& module) {
        // Passes the module's own object as the one tapped, the same object that the tests find in
        // interactableObjects.
        module.Interact(&module.Owner());
    }
    // What a tap on a module plays: the press tick at once, then the module's own clips.
    static std::vector<std::string> Tapped(std::vector<std::string> own) {
        // The list is a copy, so the caller's own is untouched. An empty list gives just
        // modulePress, the result of a refused tap; cutWire gives modulePress followed by cutWire.
        own.insert(own.begin(), "modulePress");
        return own;
    }
    // Clips asked for since `from` requests.
    std::vector<std::string> ClipsSince(size_t from) const {
        // The backend's request list grows through the whole test. A test notes its size before a
        // tap and passes that here: with 2 requests already made, reading starts at the third.
        std::vector<std::string> out;
        for (size_t i = from; i < audio->Requests().size(); ++i)
            out.push_back(audio->Requests()[i].clip);
        return out;
    }
    // Compares the whole text of an entry, so the expected string must be the complete message and
    // not a part of it.
    bool Logged(const std::string& text) const {
        for (auto& e : scene.log.entries)
            if (e.text == text) return true;
        return false;
    }

    // Both pointers are set in the constructor and own nothing; the scene keeps the objects alive.
    BombGameManager* game;
    NullAudioBackend* audio;
};

// ---- Wire -------------------------------------------------------------------

TEST_F(WireSwitchKeyTest, WireIsCutOnlyWithTheCutterWhileToolsAreInUse) {
    struct Case {
        bool useTools;
        Tool tool;
        bool cuts;
    };
    // With tools in use only the cutter cuts. With tools off the held tool plays no part, so even
    // the hand and the screwdriver cut.
    const Case cases[] = {
        {true, Tool::Hand, false}, {true, Tool::Screwdriver, false}, {true, Tool::Cutter, true},
        {false, Tool::Hand, true}, {false, Tool::Screwdriver, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("useTools " + std::to_string(c.useTools) + ", tool " + EnumName(c.tool));
        // A cut wire takes no more part in play, so each row gets a new one, named Wire0 to Wire4.
        auto& wire = Wire("Wire" + std::to_string(n++));
        EXPECT_EQ(wire.moduleType, ModuleType::Wire);
        // The wire registers its own object as tappable when it is created. The size is asserted
        // first because the next line reads entry 0.
        ASSERT_EQ(wire.interactableObjects.size(), 1u);
        EXPECT_EQ(wire.interactableObjects[0].Get(), &wire.Owner());
        game->useTools = c.useTools;
        game->tool = c.tool;
        // The tip line is shared by all rows; clearing it ties a tip seen below to this tap.
        game->tipsText->text = "";
        size_t before = audio->Requests().size();

        TapOn(wire);
        // A refused tap changes nothing on the wire: no completion, the intact mesh still visible,
        // the tip shown, and only the press tick heard.
        EXPECT_EQ(wire.completions, c.cuts ? 1 : 0);
        EXPECT_EQ(wire.normalVersionMesh->ActiveSelf(), !c.cuts);
        EXPECT_EQ(wire.cutVersionMesh->ActiveSelf(), c.cuts);
        EXPECT_EQ(game->tipsText->text, c.cuts ? "" : game->wrongToolTip);
        EXPECT_EQ(ClipsSince(before), Tapped(c.cuts ? std::vector<std::string>{"cutWire"}
                                                    : std::vector<std::string>{}));
        if (c.cuts) {
            EXPECT_FALSE(wire.moduleActive);
            continue;
        }
        // Refused: nothing failed, the wire waits for the cutter.
        EXPECT_TRUE(wire.moduleActive);
        // The same wire is tapped again with the right tool. This proves that the refusal did not
        // use it up and that a successful cut also removes the tip of the failed try.
        game->tool = Tool::Cutter;
        TapOn(wire);
        EXPECT_EQ(wire.completions, 1);
        EXPECT_TRUE(wire.cutVersionMesh->ActiveSelf());
        EXPECT_FALSE(wire.normalVersionMesh->ActiveSelf());
        EXPECT_EQ(game->tipsText->text, "");
    }
}

TEST_F(WireSwitchKeyTest, WireCompletionReachesTheControllersHandlers) {
    auto& wire = Wire();
    std::vector<ModuleClass*> reports;
    // Handlers get the module by reference, so its address can be compared with the wire itself.
    // The list must hold exactly one entry, which also rules out a double report.
    wire.OnCompleted.push_back([&](ModuleClass& m) { reports.push_back(&m); });
    game->tool = Tool::Cutter;
    TapOn(wire);
    EXPECT_EQ(reports, std::vector<ModuleClass*>{&wire});
    EXPECT_TRUE(wire.IsCompleted());
    EXPECT_TRUE(Logged("Module Completed: Wire"));
}

TEST_F(WireSwitchKeyTest, EveryTapThatReachesAModuleVibratesEvenWhenRefused) {
    auto& wire = Wire();
    // Casting to a reference throws if the scene has another kind of vibrator, so the test stops
    // here instead of reading a wrong object.
    auto& vibrator = dynamic_cast<RecordingVibrator&>(*scene.vibrator);
    game->useTools = true;
    game->tool = Tool::Hand;
    TapOn(wire);  // refused: the hand cannot cut
    EXPECT_EQ(wire.completions, 0);
    // The count is asserted because the next line reads the first request, which would not exist
    // if a refused tap stayed still.
    ASSERT_EQ(vibrator.Requests().size(), 1u);
    EXPECT_EQ(vibrator.Requests()[0].milliseconds, 100);
    game->tool = Tool::Cutter;
    TapOn(wire);
    // The list is never cleared, so 2 stands for one vibration from the refused tap and one from
    // the cut.
    EXPECT_EQ(vibrator.Requests().size(), 2u);
}

// ---- Switch -----------------------------------------------------------------

TEST_F(WireSwitchKeyTest, SwitchFlipsAndReportsOnEveryTapAndStaysActive) {
    auto& sw = Switch(false);
    int reports = 0;
    sw.OnCompleted.push_back([&](ModuleClass&) { ++reports; });
    // Two taps make a full turn: off to on at the first, back to off at the second. Switching off
    // completes the module just as switching on does, so both counts equal the tap number.
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        TapOn(sw);
        bool on = tap == 1;
        EXPECT_EQ(sw.isOn, on);
        EXPECT_EQ(sw.OnState->ActiveSelf(), on);
        EXPECT_EQ(sw.OffState->ActiveSelf(), !on);
        EXPECT_EQ(sw.completions, tap);
        EXPECT_TRUE(sw.moduleActive) << "the switch keeps taking taps";
        EXPECT_EQ(reports, tap);
    }
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(ClipsSince(0), (std::vector<std::string>{"modulePress", "switchToggle", "modulePress",
                                                       "switchToggle"}));
}

TEST_F(WireSwitchKeyTest, SwitchKindAndLabelAreSetWhenCreated) {
    struct Case {
        ModuleType configured;
        std::string label;
        bool hasLabelText;
        ModuleType expected;
        std::string shown;  // the text on the switch
    };
    // A switch left at None becomes a Switch when created, while a kind that is already set, here
    // Toggle, is kept. The last row has no text object and must still be created and work.
    const Case cases[] = {
        {ModuleType::None, "left", true, ModuleType::Switch, "LEFT"},
        {ModuleType::Toggle, "Up 2", true, ModuleType::Toggle, "UP 2"},
        {ModuleType::None, "b", false, ModuleType::Switch, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Stays null in the row without a text object, which is how the check below knows to skip
        // the drawn text.
        TextMesh* text = nullptr;
        auto& sw = Module<ToggleSwitchModuleScript>(
            "Switch " + c.label, [&](ToggleSwitchModuleScript& s, Object& o) {
                s.moduleType = c.configured;
                s.switchLabel = c.label;
                s.OffState = &Child(o, "Off");
                s.OnState = &Child(o, "On", false);
                // One assignment fills both the module's reference and the local pointer, so the
                // test reads the very text that the module writes.
                if (c.hasLabelText) s.labelText = text = &Child(o, "Text").AddComponent<TextMesh>();
            });
        EXPECT_EQ(sw.moduleType, c.expected);
        // Only the drawn text is put in capitals: "Up 2" is shown as "UP 2" but Label() still
        // returns "Up 2".
        EXPECT_EQ(sw.Label(), c.label) << "the instruction list gets the label as configured";
        if (text) {
            EXPECT_EQ(text->text, c.shown);
        }
        ASSERT_EQ(sw.interactableObjects.size(), 1u);
        EXPECT_EQ(sw.interactableObjects[0].Get(), &sw.Owner());
        TapOn(sw);
        EXPECT_TRUE(sw.isOn) << "works with or without text on it";
    }
}

TEST_F(WireSwitchKeyTest, SwitchFirstFrameShowsItsPositionAndKeepsItsActivity) {
    // The instruction window is open: the base would not activate a module
    // now, so whatever stays active kept the value it had before its first frame.
    game->inGameInstructions = true;
    // Run for both positions, because a first-frame step that always showed the same side would
    // pass one of them.
    for (bool isOn : {false, true}) {
        SCOPED_TRACE(isOn ? "on" : "off");
        auto& sw = Switch(isOn);
        // Both positions are made visible after creation, so a hidden one after the next frame can
        // only be the work of the first-frame step.
        sw.OffState->SetActive(true);
        sw.OnState->SetActive(true);
        // The key button is here for contrast: under the same conditions it loses its activity and
        // the switch does not.
        auto& key = Key();
        Frames(1);
        EXPECT_EQ(sw.OnState->ActiveSelf(), isOn);
        EXPECT_EQ(sw.OffState->ActiveSelf(), !isOn);
        EXPECT_TRUE(sw.moduleActive);
        EXPECT_FALSE(key.moduleActive) << "the base step clears it";
        // The tap has to start from the configured position: a switch created on must now show its
        // off side.
        TapOn(sw);
        EXPECT_EQ(sw.OnState->ActiveSelf(), !isOn);
        EXPECT_EQ(sw.OffState->ActiveSelf(), isOn);
        // Both modules are removed before the next round, so its checks deal with a new pair only.
        scene.Destroy(&sw.Owner());
        scene.Destroy(&key.Owner());
        Frames(1);
    }
}

// ---- Key button -------------------------------------------------------------

TEST_F(WireSwitchKeyTest, KeyButtonTurnsThroughItsStatesAndCompletesOnTheLast) {
    struct Step {
        std::vector<bool> shown;
        int completions;
        std::vector<std::string> clips;
    };
    // The first tap moves from state 0 to 1 and plays the turning sound. The second reaches index
    // 2, the last of three, so it completes the module and plays the press sound instead. The
    // completion numbers are running totals.
    const Step steps[] = {
        {{false, true, false}, 0, {"switchToggle"}},
        {{false, false, true}, 1, {"pressButton"}},
        // Past the end (reachable only by a direct call): every state hidden.
        {{false, false, false}, 2, {"pressButton"}},
    };
    auto& key = Key();
    EXPECT_EQ(key.moduleType, ModuleType::KeyButton);
    ASSERT_EQ(key.interactableObjects.size(), 1u);
    EXPECT_EQ(key.interactableObjects[0].Get(), &key.Owner());
    int tap = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("tap " + std::to_string(tap + 1));
        size_t before = audio->Requests().size();
        TapOn(key);
        // The counter is raised inside the check, which evaluates its argument once. Before this
        // line it holds the taps already done, and so the trace text adds one.
        EXPECT_EQ(key.currentState, ++tap);
        // Reads all the pictures into one list, so a state that wrongly stays visible fails as
        // clearly as one that is missing.
        std::vector<bool> shown;
        for (auto& state : key.states)
            shown.push_back(state->ActiveSelf());
        EXPECT_EQ(shown, s.shown);
        EXPECT_EQ(key.completions, s.completions);
        EXPECT_EQ(ClipsSince(before), Tapped(s.clips));
    }
}

// ---- Faults -----------------------------------------------------------------

TEST_F(WireSwitchKeyTest, MissingReferencesEndTheirOperationWithAnError) {
    // A wire without meshes still reports its cut.
    auto& bare = Module<Recorded<WireScript>>("Bare");
    TapOn(bare);
    // The missing mesh ends only the change of picture; the completion still goes through, so a
    // badly set up wire cannot block the game.
    EXPECT_EQ(bare.completions, 1);
    EXPECT_TRUE(Logged("WireScript.CutWire: cutVersionMesh is empty"));
    // Without a mesh there is no drawn colour to read, and GetColor answers with zero in all four
    // channels.
    EXPECT_EQ(bare.GetColor(), (Color{0, 0, 0, 0}));

    // A key button with its three default empty states.
    auto& key = Module<Recorded<KeyButtonScript>>("EmptyKey");
    TapOn(key);
    // The state number moves on even though no picture could be changed.
    EXPECT_EQ(key.currentState, 1);
    EXPECT_TRUE(Logged("KeyButtonScript.ShowState: states entry 0 is empty"));

    // No controller: nothing changes, and each module says so once.
    BombGameManager::instance = {};
    // Both modules are created after the reference was emptied, so their creation steps have to
    // cope without a controller as well.
    auto& wire = Wire("Lonely");
    auto& sw = Switch();
    TapOn(wire);
    TapOn(sw);
    // Both counts can only grow, so a sum of zero means that neither module completed.
    EXPECT_EQ(wire.completions + sw.completions, 0);
    EXPECT_TRUE(wire.normalVersionMesh->ActiveSelf());
    EXPECT_FALSE(sw.isOn);
    EXPECT_TRUE(Logged("ModuleClass.Interact: BombGameManager.instance is empty"));
    // The base step reports the missing controller and the tap ends there; a second message from
    // the wire would mean that it carried on.
    EXPECT_FALSE(Logged("WireScript.Interact: BombGameManager.instance is empty"));
}

// ---- Instruction step rows ----------------------------------------------------

TEST_F(WireSwitchKeyTest, StepRowsWriteTextAndTintPerKind) {
    // The two tints differ, so a row that was coloured can be told from one that kept the
    // template's tint.
    const Color templateTint{0.5f, 0.5f, 0.5f, 1}, red{0.85f, 0.16f, 0.14f, 1};
    auto& wire = Wire();
    wire.color = red;
    auto& sw = Module<ToggleSwitchModuleScript>("Sw", [](ToggleSwitchModuleScript& s, Object&) {
        s.switchLabel = "left";
        s.instructionImage = "switchIcon";
    });
    auto& toggle = Module<ToggleSwitchModuleScript>("Tg", [](ToggleSwitchModuleScript& s, Object&) {
        s.moduleType = ModuleType::Toggle;
        s.switchLabel = "Up";
        s.instructionImage = "toggleIcon";
    });
    auto& key = Key();
    key.instructionImage = "keyIcon";
    wire.instructionImage = "wireIcon";  // the wire's row keeps the template's icon
    // A plain module of a kind that SetupBasicStepRow does not handle: the call must return false
    // and leave the row as it was.
    auto& button = Module<ModuleClass>("Button", [](ModuleClass& m, Object&) {
        m.moduleType = ModuleType::Button;
        m.instructionImage = "buttonIcon";
    });

    struct Row {
        ModuleClass* module;
        bool handled;
        std::string sprite, text;
        Color tint;
    };
    // Only the wire changes the tint, and only the switch and the toggle change the text, using
    // the label as configured and not in capitals. The key button counts as handled although its
    // row keeps all the template's values.
    const Row rows[] = {
        {&wire, true, "template", "TEMPLATE", red},
        // Icons come from the part of SetupInfo that every row shares.
        {&sw, true, "template", "left", templateTint},
        {&toggle, true, "template", "Up", templateTint},
        {&key, true, "template", "TEMPLATE", templateTint},
        {&button, false, "template", "TEMPLATE", templateTint},
    };
    // The log is not cleared here, so errors are judged by the difference from this number.
    int errorsBefore = scene.log.Count(LogLevel::Error);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.module->Owner().name);
        // Every row gets a new item filled with template values, so nothing written for an earlier
        // module can pass for a result of this one.
        Object& itemObject = scene.CreateObject("Item " + r.module->Owner().name);
        auto& item = itemObject.AddComponent<InstructionStepItem>();
        item.image = &Child(itemObject, "Icon").AddComponent<UIImage>();
        item.image->sprite = "template";
        // Created hidden, so the last check in the loop would notice if filling the text also made
        // it visible.
        item.styledText = &Child(itemObject, "Text", false).AddComponent<UIText>();
        item.styledText->text = "TEMPLATE";
        item.imageToColor = &Child(itemObject, "Tint").AddComponent<UIImage>();
        item.imageToColor->color = templateTint;

        EXPECT_EQ(SetupBasicStepRow(item, *r.module), r.handled);
        EXPECT_EQ(item.image->sprite, r.sprite);
        EXPECT_EQ(item.styledText->text, r.text);
        EXPECT_EQ(item.imageToColor->color, r.tint);
        EXPECT_FALSE(item.styledText->Owner().ActiveSelf()) << "visibility is left alone";
    }
    EXPECT_EQ(scene.log.Count(LogLevel::Error), errorsBefore);

    Object& emptyObject = scene.CreateObject("Empty item");
    // This item has no icon, text or tint target. The wire misses its tint target and the switch
    // its text, which makes two errors, yet both calls return true because the kinds are handled.
    auto& empty = emptyObject.AddComponent<InstructionStepItem>();
    EXPECT_TRUE(SetupBasicStepRow(empty, wire));
    EXPECT_TRUE(SetupBasicStepRow(empty, sw));
    EXPECT_EQ(scene.log.Count(LogLevel::Error), errorsBefore + 2) << "no tint target, no text";
}

// ---- Prefabs ------------------------------------------------------------------

class ModulePrefabsTest : public WireSwitchKeyTest {
protected:
    // The base constructor has already put a controller in Play, so the placed prefabs can be
    // tapped. The camera is needed by every check that goes through the screen.
    ModulePrefabsTest() {
        LoadBuiltIn(scene, {"Wire", "Switch", "KeyButton"});
        camera = &MainCameraAt(scene, -3);
    }
    Object& Place(const char* prefab) {
        Object* p = scene.FindPrefab(prefab);
        // ASSERT macros work only in functions that return nothing, so a missing prefab is
        // reported with EXPECT, together with its name.
        EXPECT_NE(p, nullptr) << prefab;
        return *scene.Instantiate(*p);
    }
    // Projects the object's position to the screen and casts a ray back from there, as a finger
    // would. The answer is the object that owns the collider, which is expected to be the prefab's
    // root and not the drawn part.
    Object* HitAt(Object& drawn) {
        Vec3 p = camera->WorldToScreenPoint(drawn.Position(), scene.input.screenSize);
        return RaycastFromMainCamera(scene, Vec2(p)).object;
    }
    Vec2 ScreenPoint(Object& drawn) {
        return Vec2(camera->WorldToScreenPoint(drawn.Position(), scene.input.screenSize));
    }

    // The module's collider holds every mesh drawn below it, in every state,
    // and may reach `reach` farther for a finger.
    static void ExpectColliderFitsDrawing(Object& root, Vec3 reach = Vec3(0)) {
        // The root is passed twice, as the owner of the box and as the top of the drawing, because
        // the collider sits on the same object the meshes hang below.
        ExpectBoxFits(root, root, true, reach);
    }

    Camera* camera;
};

TEST_F(ModulePrefabsTest, WireReadsAsAWireAndItsColourAsALetter) {
    Object& root = Place("Wire");
    auto* wire = root.GetComponent<WireScript>();
    // Asserted because the rest of the test reads through this pointer.
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->moduleType, ModuleType::Wire);
    ASSERT_EQ(wire->interactableObjects.size(), 1u);
    EXPECT_EQ(wire->interactableObjects[0].Get(), &root);
    ASSERT_TRUE(wire->normalVersionMesh && wire->cutVersionMesh);
    EXPECT_TRUE(wire->normalVersionMesh->ActiveSelf());
    EXPECT_FALSE(wire->cutVersionMesh->ActiveSelf());
    ExpectColliderFitsDrawing(root, {0, 0.15f, 0});  // a thin wire, a finger high
    EXPECT_EQ(HitAt(*wire->normalVersionMesh), &root);

    // The colour name is the key to the palette. The checks below tie the drawn colour, the
    // configured colour and the palette entry together, so changing one of them alone fails here.
    const WireColor* palette = FindWireColor(wire->colorName);
    ASSERT_NE(palette, nullptr) << wire->colorName;
    Color configured = wire->color;
    EXPECT_EQ(wire->GetColor(), configured) << "the drawn wire has the configured colour";
    EXPECT_EQ(configured, palette->color);
    // Both halves keep the wire's colour; the copper ends between them show the cut.
    for (const char* half : {"Left", "Right"})
        EXPECT_EQ(wire->cutVersionMesh->FindChild(half)->GetComponent<MeshRenderer>()->GetColor(),
                  configured);
    auto* letter = root.FindChild("TagLetter")->GetComponent<TextMesh>();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->text, palette->letter);

    // Called directly, so no tool is needed and only the change of meshes is tested.
    wire->CutWire();
    EXPECT_TRUE(wire->cutVersionMesh->ActiveSelf());
    EXPECT_FALSE(wire->normalVersionMesh->ActiveSelf());
    // Cutting hides the intact mesh with everything below it, so the letter must not be placed
    // under that mesh.
    EXPECT_TRUE(letter->Owner().ActiveInHierarchy()) << "the letter stays readable when cut";
}

TEST_F(ModulePrefabsTest, PaletteNamesAndLettersAreDistinct) {
    std::vector<std::string> names, letters;
    for (const WireColor& c : WirePalette()) {
        names.push_back(c.name);
        letters.push_back(c.letter);
    }
    // Comparing with the full list fixes the order and the number of colours too, so a new colour
    // has to be added here. Black has the letter K because B is taken by blue.
    EXPECT_EQ(names,
              (std::vector<std::string>{"red", "blue", "yellow", "green", "white", "black"}));
    EXPECT_EQ(letters, (std::vector<std::string>{"R", "B", "Y", "G", "W", "K"}));
    // An unknown name gives null, so callers have to check the result before using it.
    EXPECT_EQ(FindWireColor("purple"), nullptr);
}

TEST_F(ModulePrefabsTest, SwitchShowsItsLabelAndOnePosition) {
    // The label on the switch comes from switchLabel when a copy is created.
    scene.FindPrefab("Switch")->GetComponent<ToggleSwitchModuleScript>()->switchLabel = "left";
    Object& root = Place("Switch");
    auto* sw = root.GetComponent<ToggleSwitchModuleScript>();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->moduleType, ModuleType::Switch);
    ASSERT_TRUE(sw->labelText && sw->OffState && sw->OnState);
    EXPECT_EQ(sw->labelText->text, "LEFT");
    EXPECT_EQ(sw->interactableObjects[0].Get(), &root);
    ExpectColliderFitsDrawing(root, {0.05f, 0, 0});  // a finger wide
    EXPECT_EQ(HitAt(*sw->OffState), &root);
    // The plate counts as well: a tap beside the lever still reaches the switch.
    EXPECT_EQ(HitAt(*root.FindChild("Plate")), &root);
    // The first-frame step settles which position is visible, so the two checks below have to come
    // after it.
    Frames(1);
    EXPECT_TRUE(sw->OffState->ActiveSelf());
    EXPECT_FALSE(sw->OnState->ActiveSelf());
    EXPECT_GT(sw->OnState->transform.localPosition.y, sw->OffState->transform.localPosition.y)
        << "on is up";
}

TEST_F(ModulePrefabsTest, KeyButtonHasThreeTurnsOfTheKey) {
    Object& root = Place("KeyButton");
    auto* key = root.GetComponent<KeyButtonScript>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->moduleType, ModuleType::KeyButton);
    ASSERT_EQ(key->states.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        ASSERT_TRUE(key->states[i]);
        EXPECT_EQ(key->states[i]->ActiveSelf(), i == 0);
        // Each state is turned 45 degrees further than the one before, which gives 0, -45 and -90
        // degrees about z. The angle between rotations is compared because the same rotation can
        // be written with different numbers.
        EXPECT_LT(AngleBetween(key->states[i]->transform.localRotation, Euler(0, 0, -45.0f * i)),
                  0.01f);
        // The argument true includes inactive objects; states 1 and 2 are hidden at this point and
        // would otherwise count no meshes.
        EXPECT_EQ(key->states[i]->GetComponentsInChildren<MeshRenderer>(true).size(), 2u)
            << "a bow and a blade";
    }
    ExpectColliderFitsDrawing(root);
    EXPECT_EQ(HitAt(*key->states[0]->FindChild("Bow")), &root);
    // Fully turned, the key points at the mark on the plate.
    Vec3 bow = key->states[2]->FindChild("Bow")->Position() - root.Position();
    Vec3 mark = root.FindChild("TurnMark")->Position() - root.Position();
    // Depth is dropped and both vectors are scaled to length 1, so the dot product is the cosine
    // of the angle between them on the plate. Above 0.99 means within about 8 degrees; a quarter
    // turn off would give 0.
    EXPECT_GT(
        glm::dot(glm::normalize(Vec3(bow.x, bow.y, 0)), glm::normalize(Vec3(mark.x, mark.y, 0))),
        0.99f);
}

TEST_F(ModulePrefabsTest, ATapOnTheDrawnWireCutsIt) {
    Object& root = Place("Wire");
    auto* wire = root.GetComponent<WireScript>();
    game->useTools = true;
    game->tool = Tool::Cutter;
    Frames(2);  // first frame, then activation in Play
    // Taken before the touch begins and used for both of its phases, so the finger does not move
    // and the two frames make a tap.
    Vec2 at = ScreenPoint(*wire->normalVersionMesh);
    // This test goes the whole way from touch input to the cut and does not call Interact itself,
    // so it also covers finding the wire under the finger.
    scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
    Frames(1);
    scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
    Frames(1);
    scene.input.touches.clear();
    EXPECT_TRUE(wire->IsCompleted());
    EXPECT_TRUE(wire->cutVersionMesh->ActiveSelf());
}

}  // namespace
}  // namespace fb::test
