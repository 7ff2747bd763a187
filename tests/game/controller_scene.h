/*
 * Assembles a playable scene around a controller and hands tests the parts they need to inspect.
 * MakeGame creates the screens and widgets, wires them into a controller on an inactive object,
 * adds default packages, runs the caller's configure function and only then activates the object.
 * Bombs come from MakeBomb or SimpleBomb and are grouped by MakePackage, so a configure function
 * can swap in its own levels. The window, gameplayPanel, button and group pointers are set along
 * the way and are usable once MakeGame has run.
 */
#pragma once
// A small game scene built in code for the controller's tests: menu and game
// screens, the two instruction panels with step templates, the windows, bars
// and labels the controller drives, bomb prefabs holding a BombInfo and plain
// modules, and level packages as BombsLevelConfig assets on prefab roots.
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/controller/tool_widgets.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/instructions_panel.h"
#include "game/modules/module_class.h"
#include "game/screens/progression_bar.h"
#include "game/screens/screens.h"

namespace fb::test {

// One module of a test bomb.
struct ModuleSpec {
    // Tests fill these fields by position, as in {ModuleType::Switch, 3, true, "a"}, so reordering
    // them would break those lists or change their meaning.
    ModuleType type = ModuleType::Button;
    float time = 3;
    bool groupInfo = false;
    std::string label;
};

// Fixture base for controller tests. Objects belong to the scene, and the helpers return plain
// references into it, which hold only as long as the scene keeps those objects.
class ControllerScene : public SceneTest {
protected:
    // The instance is static and outlives a single test, so it is cleared at both ends. The
    // destructor body runs before the base fixture is torn down, so nothing can reach an old
    // controller through it afterwards.
    ControllerScene() { BombGameManager::instance = {}; }
    ~ControllerScene() override { BombGameManager::instance = {}; }

    // A bomb template: a prefab root with a BombInfo and one child per module.
    BombInfo& MakeBomb(const std::string& name, const std::vector<ModuleSpec>& modules,
                       int modulesToSolve) {
        Object& root = scene.CreatePrefab(name);
        root.transform.localRotation = Euler(-11, 194, 0);
        auto& info = root.AddComponent<BombInfo>();
        // Not checked against the number of modules. A smaller value is useful: 3 modules with 2
        // to solve leaves one outside the solving order.
        info.modulesToSolve = modulesToSolve;
        for (size_t i = 0; i < modules.size(); ++i) {
            Object& o = scene.CreateObject(name + "_M" + std::to_string(i), &root);
            auto& m = o.AddComponent<ModuleClass>();
            m.moduleType = modules[i].type;
            m.moduleTime = modules[i].time;
            m.groupInfo = modules[i].groupInfo;
            m.label = modules[i].label;
            // Appended in the order of the specs, so modules[i] and _modules[i] describe the same
            // module. Tests that pick a module by index rely on this.
            info._modules.push_back(Ref<ModuleClass>(&m));
        }
        return info;
    }
    // A bomb of n buttons of 3 seconds each, all to solve.
    BombInfo& SimpleBomb(const std::string& name, int n = 2) {
        // Value-initialised specs take the ModuleSpec defaults, which is where the button type and
        // the 3 seconds come from.
        return MakeBomb(name, std::vector<ModuleSpec>(n), n);
    }
    BombsLevelConfig& MakePackage(const std::string& name, const std::vector<BombInfo*>& list,
                                  bool preordered = false) {
        auto& package = scene.CreatePrefab(name).AddComponent<BombsLevelConfig>();
        package.preordered = preordered;
        // The package refers to the root object of the bomb, not to its BombInfo, and keeps the
        // order of the list.
        for (BombInfo* b : list)
            package.bombs.push_back(ObjectRef(&b->Owner()));
        return package;
    }
    // Packages of the given sizes, named L0, L1, ...; bombs named L0B0, L0B1, ...
    void MakeLevels(BombGameManager& g, const std::vector<int>& sizes) {
        // Replaces whatever packages were set, so a configure function can call this again to
        // override the default sizes.
        g.levelBombs.clear();
        for (size_t r = 0; r < sizes.size(); ++r) {
            std::vector<BombInfo*> list;
            // Rank and position together make the name unique across packages: sizes {3, 4, 5}
            // give L0B0 to L0B2, L1B0 to L1B3 and L2B0 to L2B4.
            for (int b = 0; b < sizes[r]; ++b)
                list.push_back(&SimpleBomb("L" + std::to_string(r) + "B" + std::to_string(b)));
            g.levelBombs.push_back(
                Ref<BombsLevelConfig>(&MakePackage("L" + std::to_string(r), list)));
        }
    }

    // Builds the scene and a controller of type T (packages of 3, 4 and 5
    // bombs), lets `configure` change fields before the controller's creation
    // step, then activates it. Run one frame for its first-frame step.
    template <class T = BombGameManager, class F>
    T& MakeGame(F configure) {
        // Each call builds a complete new set of objects and points the fixture's members at it. A
        // test that calls this twice must remove the earlier controller itself.
        Object& ui = scene.CreateObject("UI");
        ui.AddComponent<Canvas>();

        Object& menuObject = scene.CreateObject("Menu", &ui);
        auto& menu = menuObject.AddComponent<MenuScreen>();
        menu.camera = Ref<Camera>(&scene.CreateObject("MenuCamera").AddComponent<Camera>());
        menu.mainScreen = scene.CreateObject("MenuRoot", &menuObject);
        menu.playButton = &scene.CreateObject("Play", &menuObject).AddComponent<PointerHandler>();

        Object& screenObject = scene.CreateObject("GameScreen", &ui);
        auto& screen = screenObject.AddComponent<GameScreen>();
        screen.camera = Ref<Camera>(&scene.CreateObject("GameCamera").AddComponent<Camera>());
        screen.mainScreen = scene.CreateObject("GameRoot", &screenObject);
        Object& clock = scene.CreateObject("Clock", &screenObject);
        clock.AddComponent<Animator>();
        screen.clockObject = clock;
        screen.clockText = &scene.CreateObject("ClockText", &clock).AddComponent<UIText>();
        window = &MakePanel("Window", screenObject);
        gameplayPanel = &MakePanel("GameplayPanel", screenObject);
        // Both panels start hidden, so a test that finds one active knows that it was shown during
        // the run.
        window->Owner().SetActive(false);
        gameplayPanel->Owner().SetActive(false);
        screen.instructionsWindow = window;
        screen.instructionOnGameplay = gameplayPanel;
        // The current panel starts as the window, not the gameplay panel.
        screen.instructions = window;

        Object& buttonGroup = scene.CreateObject("ButtonGroup", &ui);
        group = &buttonGroup.AddComponent<CanvasGroup>();
        // The button hangs under the object with the CanvasGroup, so the group can affect it
        // without touching the button's own active state, which starts off.
        Object& buttonObject = scene.CreateObject("ShowInstructions", &buttonGroup);
        button = &buttonObject.AddComponent<Button>();
        buttonObject.SetActive(false);

        Object& toolBar = scene.CreateObject("ToolBar", &ui);
        Object& row = scene.CreateObject("Row", &toolBar);
        std::vector<ObjectRef> toolButtons;
        // Only these two tools get a button. Each is identified by its tag and its
        // ToolChangeButtonInfo, and sits two levels below the tool bar.
        for (Tool t : {Tool::Cutter, Tool::Screwdriver}) {
            Object& b = scene.CreateObject(EnumName(t), &row);
            b.tag = "Tool";
            b.AddComponent<ToolChangeButtonInfo>().tool = t;
            toolButtons.push_back(b);
        }

        Object& gameRoot = scene.CreateObject("Game");
        gameRoot.SetActive(false);  // configured first, created on activation
        T& g = gameRoot.AddComponent<T>();
        g.menuScreen = &menu;
        g.gameScreen = &screen;
        g.showInstructionButton = button;
        g.instructionsChecksNumber = &Label("Checks", ui);
        g.toolButtons = toolButtons;
        Object& rankBar = scene.CreateObject("RankBar", &ui);
        g.rankBarUI = &rankBar.AddComponent<Slider>();
        auto& marks = rankBar.AddComponent<ProgressionBarUIHelper>();
        marks.segmentsParent = scene.CreateObject("Segments", &rankBar);
        marks.segmentIcon = scene.CreatePrefab("Segment");
        marks.currentLevelText = &Label("Current", rankBar);
        marks.nextLevelText = &Label("Next", rankBar);
        g.rankBarUIMaxed = &scene.CreateObject("RankBarMaxed", &ui).AddComponent<Slider>();
        // Window returns its object already inactive, unlike the game-over, defused and
        // rotation-hint objects below, which are left as created.
        g.rewardUI = Window("Reward", ui);
        g.rankUpUI = Window("RankUp", ui);
        g.rankUpText = &Label("RankUpText", ui);
        g.tipsText = &Label("Tips", ui);
        g.gameOverText = &Label("GameOverText", ui);
        g.extraInstructionsText = &Label("ExtraInstructions", ui);
        g.gameOverObject = scene.CreateObject("GameOver", &ui);
        g.defusedPopUpMessage = scene.CreateObject("Defused", &ui);
        g.tutorialUI = scene.CreateObject("RotationHint", &ui);
        auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
        music.volume = 0.8f;
        g.musicAudioSource = &music;
        g.bombAudioSource = &scene.CreateObject("BombSounds").AddComponent<AudioSource>();
        MakeLevels(g, {3, 4, 5});
        // Left without bombs here; a test that needs some has to add them in configure.
        g.maxRankBombPackage = &scene.CreatePrefab("MaxRank").AddComponent<BombsLevelConfig>();
        // Runs after all the defaults, so anything set here wins, and before activation, so the
        // creation step sees it. Components added to the controller's object here are also in
        // place when it wakes.
        configure(g);
        gameRoot.SetActive(true);
        return g;
    }
    BombGameManager& MakeGame() {
        // The empty configure keeps the defaults: packages of 3, 4 and 5 bombs.
        return MakeGame([](BombGameManager&) {});
    }

    // The bombs of the current package, by template name.
    static std::vector<std::string> Names(const std::vector<ObjectRef>& list) {
        std::vector<std::string> out;
        for (auto& o : list)
            out.push_back(o ? o->name : "<empty>");
        return out;
    }

    // These stay null until MakeGame runs, and a second call points them at the newer scene
    // objects.
    InstructionsPanel* window = nullptr;
    InstructionsPanel* gameplayPanel = nullptr;
    Button* button = nullptr;
    CanvasGroup* group = nullptr;

private:
    InstructionsPanel& MakePanel(const std::string& name, Object& parent) {
        Object& o = scene.CreateObject(name, &parent);
        auto& panel = o.AddComponent<InstructionsPanel>();
        panel.instructionsTouchScreen =
            &scene.CreateObject(name + "Touch", &o).AddComponent<PointerHandler>();
        panel.instructionStepsParent = scene.CreateObject(name + "Steps", &o);
        // The animated layout is a child of the steps parent, so hiding the parent hides the
        // layout with it.
        Object& layout = scene.CreateObject(name + "Layout", panel.instructionStepsParent.Get());
        layout.AddComponent<Animator>();
        panel.instructionsStepsPanel = layout;
        // The two templates are separate prefabs, so changing the plain step in a test leaves the
        // crate step as it was.
        panel.stepInstruction = StepTemplate(name + "Step");
        panel.crateInstruction = StepTemplate(name + "CrateStep");
        return panel;
    }
    // A step template with a text item of kind Switch that takes grouped labels.
    Object& StepTemplate(const std::string& name) {
        Object& root = scene.CreatePrefab(name);
        auto& step = root.AddComponent<InstructionUIHelper>();
        step.number = &Label("Number", root);
        Object& itemObject = scene.CreateObject("SwitchItem", &root);
        auto& item = itemObject.AddComponent<InstructionStepItem>();
        item.moduleType = ModuleType::Switch;
        item.groupInfo = true;
        item.styledText = &Label("Text", itemObject);
        // The switch item is the only one in the template, so a module of another type, such as
        // the default Button, has no matching item here.
        step.itens.push_back(Ref<InstructionStepItem>(&item));
        return root;
    }
    UIText& Label(const std::string& name, Object& parent) {
        return scene.CreateObject(name, &parent).AddComponent<UIText>();
    }
    ObjectRef Window(const std::string& name, Object& parent) {
        Object& o = scene.CreateObject(name, &parent);
        o.SetActive(false);  // windows start hidden
        // The unlock script gets its own cutter and screwdriver objects in each window, so the
        // reward and rank-up windows can show different tools.
        auto& unlock = o.AddComponent<ToolUnlockScript>();
        unlock.cutter = scene.CreateObject("Cutter", &o);
        unlock.screwdriver = scene.CreateObject("Screwdriver", &o);
        return o;
    }
};

}  // namespace fb::test
