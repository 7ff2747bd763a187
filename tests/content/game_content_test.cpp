// The game's content, built in (assets/) and for tests (tests/content/game):
// it loads and starts without a warning, and it gives the controller the scene
// it relies on: tool buttons it can hit, windows that start hidden, step
// templates with an item per module kind, bombs whose module lists fit.
//
// Fields are read through the class records (as a script prints them), so the
// checks see exactly what the content configured, whatever the C++ access.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/audio/null_audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "game/feedback/localized_text.h"
#include "game/instructions/card_text.h"
#include "game/instructions/step_rows_buttons.h"
#include "game/modules/module_class.h"
#include "game/shared_types.h"
#include "plain_game.h"

namespace fb {
namespace {

// A component of the object whose class is `className` or derives from it.
Component* ComponentOf(const Object* o, std::string_view className) {
    if (!o) return nullptr;
    for (auto& c : o->Components())
        for (const ClassInfo* k = &c->Class(); k; k = k->base)
            if (k->name == className) return c.get();
    return nullptr;
}

Json FieldOf(const Component& c, std::string_view field) {
    const FieldInfo* f = c.Class().FindField(field);
    EXPECT_NE(f, nullptr) << c.Class().name << " has no field " << field;
    return f ? f->write(&c) : Json();
}

// The object a printed reference names: a scene path, "prefab:Name/Child" or "asset:Name".
Object* Resolve(const Scene& scene, const Json& ref) {
    if (!ref.is_string()) return nullptr;
    std::string path = ref.get<std::string>();
    for (const char* prefix : {"prefab:", "asset:"}) {
        if (path.rfind(prefix, 0) != 0) continue;
        path.erase(0, std::string(prefix).size());
        size_t slash = path.find('/');
        Object* top = scene.FindPrefab(path.substr(0, slash));
        return top && slash != std::string::npos ? top->FindChild(path.substr(slash + 1)) : top;
    }
    return scene.Find(path);
}

Object* RefOf(const Scene& scene, const Component& c, std::string_view field) {
    return Resolve(scene, FieldOf(c, field));
}

std::vector<Object*> RefsOf(const Scene& scene, const Component& c, std::string_view field) {
    std::vector<Object*> out;
    for (const Json& j : FieldOf(c, field))
        out.push_back(Resolve(scene, j));
    return out;
}

// Every path in a printed value, at any depth.
void CollectPaths(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_array() || j.is_object())
        for (auto& item : j)
            CollectPaths(item, out);
}

// A module's references never reach inside another module of its bomb: each
// module (an instance of its prefab) has parts of its own.
void ExpectPartsOfItsOwn(const Component& module, const std::vector<Object*>& modules) {
    const Scene& scene = module.GetScene();
    for (const FieldInfo* f : module.Class().AllFields()) {
        std::vector<std::string> paths;
        CollectPaths(f->write(&module), paths);
        for (const std::string& path : paths) {
            Object* target = Resolve(scene, path);
            for (Object* other : modules)
                if (other && other != &module.Owner() && target && target->IsDescendantOf(*other))
                    ADD_FAILURE() << module.Owner().Path() << " " << f->name << " reaches into "
                                  << other->Path() << ": " << path;
        }
    }
}

struct ContentCase {
    const char* name;
    std::string dir;
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.dir;
}

class GameContentTest : public ::testing::TestWithParam<ContentCase> {
protected:
    void SetUp() override {
        scene.log.capture = true;
        scene.SeedAll(3);
        // The music starts when the scene does; give the clip a length so the
        // null backend has nothing to warn about.
        if (auto* audio = dynamic_cast<NullAudioBackend*>(scene.audio.get()))
            audio->RegisterClip("music", 60);
        std::string error;
        ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), GetParam().dir, error)) << error;
        controllerObject = scene.Find("GameManager");
        controller = ComponentOf(controllerObject, "BombGameManager");
        ASSERT_NE(controller, nullptr);
    }

    // The component of `className` on the object the controller's field names.
    Component* Configured(std::string_view field, std::string_view className) {
        return ComponentOf(RefOf(scene, *controller, field), className);
    }

    Scene scene;
    Object* controllerObject = nullptr;
    Component* controller = nullptr;
};

TEST_P(GameContentTest, StartsWithoutWarnings) {
    for (int i = 0; i < 3; ++i)
        scene.Step(1.0f / 60);
    for (const LogEntry& e : scene.log.entries)
        EXPECT_EQ(e.level, LogLevel::Line) << e.text << " (at " << e.context << ")";
}

TEST_P(GameContentTest, ToolButtonsAreHitByTheControllersRay) {
    std::vector<Object*> buttons = RefsOf(scene, *controller, "toolButtons");
    ASSERT_FALSE(buttons.empty());
    ASSERT_NE(buttons[0], nullptr);
    ASSERT_NE(buttons[0]->Parent(), nullptr);
    Object* bar = buttons[0]->Parent()->Parent();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Path(), "MainCamera/ToolBar");
    std::set<std::string> tools;
    for (Object* b : buttons) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->tag, "Tool") << b->Path();
        EXPECT_NE(ComponentOf(b, "BoxCollider"), nullptr) << b->Path();
        Component* info = ComponentOf(b, "ToolChangeButtonInfo");
        ASSERT_NE(info, nullptr) << b->Path();
        tools.insert(FieldOf(*info, "tool").get<std::string>());
        for (const char* part : {"selectedGraphics", "unselectedGraphics", "flashObject"}) {
            Object* o = RefOf(scene, *info, part);
            ASSERT_NE(o, nullptr) << b->Path() << " " << part;
            EXPECT_EQ(o->Parent(), b) << part << " belongs to its own button";
        }
    }
    EXPECT_EQ(tools, (std::set<std::string>{"Cutter", "Screwdriver"}));
}

TEST_P(GameContentTest, ScreensAndWindowsStartAsTheControllerExpects) {
    Component* menu = Configured("menuScreen", "MenuScreen");
    Component* gameScreen = Configured("gameScreen", "GameScreen");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(gameScreen, nullptr);
    Component& game = *gameScreen;
    Object* play = RefOf(scene, *menu, "playButton");
    ASSERT_NE(play, nullptr);
    EXPECT_NE(ComponentOf(play, "UIImage"), nullptr) << "the play button takes presses";
    EXPECT_TRUE(play->ActiveInHierarchy());

    Object* clock = RefOf(scene, game, "clockObject");
    auto* animator = dynamic_cast<Animator*>(ComponentOf(clock, "Animator"));
    ASSERT_NE(animator, nullptr);
    EXPECT_GT(animator->StateLength("Flash"), 0);
    for (const char* trigger : {"Reset", "Flash"})
        EXPECT_TRUE(std::any_of(animator->transitions.begin(), animator->transitions.end(),
                                [&](const AnimatorTransition& t) { return t.trigger == trigger; }))
            << trigger;

    for (const char* panelField : {"instructionsWindow", "instructionOnGameplay"}) {
        Component* panel = ComponentOf(RefOf(scene, game, panelField), "InstructionsPanel");
        ASSERT_NE(panel, nullptr) << panelField;
        EXPECT_FALSE(panel->Owner().ActiveSelf()) << panelField << " is shown by the controller";
        Object* touch = RefOf(scene, *panel, "instructionsTouchScreen");
        EXPECT_NE(ComponentOf(touch, "PointerHandler"), nullptr) << panelField;
        EXPECT_NE(ComponentOf(touch, "UIImage"), nullptr) << panelField;
        for (const char* f : {"stepInstruction", "crateInstruction", "instructionStepsParent",
                              "instructionsStepsPanel"})
            EXPECT_NE(RefOf(scene, *panel, f), nullptr) << panelField << "." << f;
    }
    for (const char* hidden : {"gameOverObject", "defusedPopUpMessage", "rewardUI", "rankUpUI",
                               "tutorialUI", "rankBarUIMaxed"}) {
        Object* o = RefOf(scene, *controller, hidden);
        ASSERT_NE(o, nullptr) << hidden;
        EXPECT_FALSE(o->ActiveSelf()) << hidden;
    }
    Object* extraLife = RefOf(scene, game, "extraLifeWindow");
    ASSERT_NE(extraLife, nullptr);
    EXPECT_FALSE(extraLife->ActiveSelf());
    for (const char* window : {"rewardUI", "rankUpUI"}) {
        Component* unlock = ComponentOf(RefOf(scene, *controller, window), "ToolUnlockScript");
        ASSERT_NE(unlock, nullptr) << window;
        EXPECT_NE(RefOf(scene, *unlock, "cutter"), nullptr) << window;
        EXPECT_NE(RefOf(scene, *unlock, "screwdriver"), nullptr) << window;
    }
    Object* showButton = RefOf(scene, *controller, "showInstructionButton");
    ASSERT_NE(showButton, nullptr);
    EXPECT_NE(ComponentOf(showButton->Parent(), "CanvasGroup"), nullptr);
}

TEST_P(GameContentTest, StepTemplatesHaveOneItemPerModuleKind) {
    Component* game = Configured("gameScreen", "GameScreen");
    ASSERT_NE(game, nullptr);
    Component* panel = ComponentOf(RefOf(scene, *game, "instructionsWindow"), "InstructionsPanel");
    ASSERT_NE(panel, nullptr);
    for (const char* templateField : {"stepInstruction", "crateInstruction"}) {
        Component* step = ComponentOf(RefOf(scene, *panel, templateField), "InstructionUIHelper");
        ASSERT_NE(step, nullptr) << templateField;
        std::multiset<std::string> kinds;
        for (Object* item : RefsOf(scene, *step, "itens")) {
            Component* c = ComponentOf(item, "InstructionStepItem");
            ASSERT_NE(c, nullptr) << templateField;
            kinds.insert(FieldOf(*c, "moduleType").get<std::string>());
            EXPECT_NE(RefOf(scene, *c, "image"), nullptr) << item->Path();
            EXPECT_NE(RefOf(scene, *c, "styledText"), nullptr) << item->Path();
        }
        for (const auto& entry : EnumEntries(ModuleType{})) {
            std::string name(entry.name);
            EXPECT_EQ(kinds.count(name), name == "None" ? 0u : 1u) << templateField << " " << name;
        }
        for (const char* marker : {"currentStepElement", "hideElement", "checkMark"}) {
            Object* o = RefOf(scene, *step, marker);
            ASSERT_NE(o, nullptr) << templateField << " " << marker;
            EXPECT_FALSE(o->ActiveSelf()) << templateField << " " << marker;
        }
    }
    Component* crate = ComponentOf(RefOf(scene, *panel, "crateInstruction"), "InstructionUIHelper");
    ASSERT_NE(crate, nullptr);
    Object* openCrate = RefOf(scene, *crate, "openCrate");
    ASSERT_NE(openCrate, nullptr);
    Component* list = ComponentOf(openCrate, "InstructionStepItemOpenCrate");
    ASSERT_NE(list, nullptr);
    Object* baseItem = RefOf(scene, *list, "baseItem");
    ASSERT_NE(baseItem, nullptr);
    EXPECT_EQ(baseItem->Parent(), openCrate) << "rows are copied next to the base row";
}

TEST_P(GameContentTest, EveryPackagedBombFitsItsModuleList) {
    std::vector<Object*> packages = RefsOf(scene, *controller, "levelBombs");
    ASSERT_FALSE(packages.empty());
    EXPECT_NE(ComponentOf(RefOf(scene, *controller, "maxRankBombPackage"), "BombsLevelConfig"),
              nullptr);
    for (Object* p : packages) {
        Component* package = ComponentOf(p, "BombsLevelConfig");
        ASSERT_NE(package, nullptr);
        std::vector<Object*> bombs = RefsOf(scene, *package, "bombs");
        EXPECT_FALSE(bombs.empty()) << p->name;
        for (Object* bomb : bombs) {
            Component* info = ComponentOf(bomb, "BombInfo");
            ASSERT_NE(info, nullptr) << p->name;
            std::vector<Object*> modules = RefsOf(scene, *info, "_modules");
            int toSolve = FieldOf(*info, "modulesToSolve").get<int>();
            EXPECT_GE(toSolve, 1) << bomb->name;
            EXPECT_LE(toSolve, static_cast<int>(modules.size())) << bomb->name;
            std::set<int> mandatory;
            for (const Json& j : FieldOf(*info, "mandatoryModulesID")) {
                int id = j.get<int>();
                EXPECT_TRUE(id >= 0 && id < static_cast<int>(modules.size())) << bomb->name;
                EXPECT_TRUE(mandatory.insert(id).second) << bomb->name << " repeats " << id;
            }
            for (Object* m : modules) {
                Component* module = ComponentOf(m, "ModuleClass");
                ASSERT_NE(module, nullptr) << bomb->name;
                ExpectPartsOfItsOwn(*module, modules);
            }
            auto* animator = dynamic_cast<Animator*>(ComponentOf(bomb, "Animator"));
            ASSERT_NE(animator, nullptr) << bomb->name;
            EXPECT_GT(animator->StateLength("animBomb_Defused"), 0) << bomb->name;
        }
    }
}

// Every distinct bomb template of the packages, in package order.
std::vector<Object*> PackagedBombs(const Scene& scene, const Component& controller) {
    std::vector<Object*> out;
    for (Object* p : RefsOf(scene, controller, "levelBombs"))
        if (Component* package = ComponentOf(p, "BombsLevelConfig"))
            for (Object* bomb : RefsOf(scene, *package, "bombs"))
                if (bomb && std::find(out.begin(), out.end(), bomb) == out.end())
                    out.push_back(bomb);
    return out;
}

// The orientations a player can reach with quarter-turn slides (left, right,
// up, down), each applied on top of the current one as the controller does.
std::vector<Quat> ReachableTurns() {
    const Vec3 turns[] = {{0, 90, 0}, {0, -90, 0}, {90, 0, 0}, {-90, 0, 0}};
    std::vector<Quat> found{Quat(1, 0, 0, 0)};
    for (size_t i = 0; i < found.size(); ++i)
        for (Vec3 t : turns) {
            Quat q = glm::normalize(Euler(t) * found[i]);
            bool known = std::any_of(found.begin(), found.end(), [&](Quat k) {
                return std::abs(glm::dot(k, q)) > 1.0f - 1e-4f;
            });
            if (!known) found.push_back(q);
        }
    return found;
}

// A finger this far from a part's centre, in each direction, still lands on
// it at phone size (1080 x 1920): about a third of a fingertip on a 6" phone.
constexpr float kTapSlackPixels = 14;

// Whether some reachable turn of the bomb shows `part` so that a tap at its
// collider's centre, and a little beside it, hits the part itself.
bool TappableAfterTurning(Scene& scene, Object& bomb, Object& part) {
    Camera* camera = Camera::Main(scene);
    auto* collider = dynamic_cast<Collider*>(ComponentOf(&part, "Collider"));
    if (!camera || !collider) return false;
    const Vec2 screen = scene.input.screenSize;
    for (Quat turn : ReachableTurns()) {
        bomb.SetRotation(turn);
        Vec3 point = camera->WorldToScreenPoint(part.TransformPoint(collider->center), screen);
        bool all = point.z > 0;
        for (Vec2 d : {Vec2(0, 0), Vec2(kTapSlackPixels, 0), Vec2(-kTapSlackPixels, 0),
                       Vec2(0, kTapSlackPixels), Vec2(0, -kTapSlackPixels)}) {
            Vec2 at = Vec2(point.x, point.y) + d;
            all = all && at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y &&
                  RaycastFromMainCamera(scene, at).object == &part;
        }
        if (all) return true;
    }
    return false;
}

// What a player taps to work a module: its interaction list, the meter's push
// button, or the pin itself.
std::vector<Object*> TapTargets(const Scene& scene, const Component& module) {
    if (module.Class().name == "PressureMeterModule") return {RefOf(scene, module, "button")};
    if (module.Class().name == "PullModuleScript") return {&module.Owner()};
    return RefsOf(scene, module, "interactableObjects");
}

// Each bomb is placed where the controller puts it, in front of the game's
// camera, and turned through every orientation the slides reach: every screw
// of its panel, and, once the panel and the crates are out of the way, every
// part of every module must take a tap somewhere.
TEST_P(GameContentTest, EveryModulePartCanBeTurnedToAndTapped) {
    Object* cameraObject = scene.Find("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    cameraObject->SetActive(true);
    scene.input.screenSize = {1080, 1920};
    const std::vector<float> p =
        FieldOf(*controller, "bombScenePosition").get<std::vector<float>>();
    ASSERT_EQ(p.size(), 3u);
    const Vec3 at(p[0], p[1], p[2]);
    for (Object* prefab : PackagedBombs(scene, *controller)) {
        Object* bomb = scene.Instantiate(*prefab, at, prefab->transform.localRotation);
        ASSERT_NE(bomb, nullptr) << prefab->name;
        Component* info = ComponentOf(bomb, "BombInfo");
        ASSERT_NE(info, nullptr) << prefab->name;
        if (Object* panelObject = RefOf(scene, *info, "blockingPanel")) {
            Component* panel = ComponentOf(panelObject, "BlockingPanelScript");
            ASSERT_NE(panel, nullptr) << prefab->name;
            for (Object* screw : RefsOf(scene, *panel, "interactableObjects"))
                EXPECT_TRUE(screw && TappableAfterTurning(scene, *bomb, *screw))
                    << prefab->name << ": " << (screw ? screw->Path() : "a missing screw");
            if (Object* plate = RefOf(scene, *panel, "panel")) plate->SetActive(false);
        }
        if (Object* crates = RefOf(scene, *info, "specialEvent"))
            if (Component* event = ComponentOf(crates, "ModuleCompletionSpecialEvent"))
                for (const Json& call : FieldOf(*event, "completionEvent"))
                    if (Object* crate = Resolve(scene, call["target"]))
                        if (Object* lid = crate->FindChild("Hinge")) lid->SetActive(false);
        for (Object* m : RefsOf(scene, *info, "_modules")) {
            Component* module = ComponentOf(m, "ModuleClass");
            ASSERT_NE(module, nullptr) << prefab->name;
            for (Object* part : TapTargets(scene, *module))
                EXPECT_TRUE(part && TappableAfterTurning(scene, *bomb, *part))
                    << prefab->name << ": " << m->Path() << " cannot be tapped at "
                    << (part ? part->Path() : "a missing part");
        }
        scene.Destroy(bomb);
        scene.Step(1.0f / 60);
    }
}

// The kinds a live copy of the bomb carries, as its instruction steps show
// them (a removable part that is no toy part is a coloured button), with
// "Screws" for its panel and "Crate" for a crate event.
std::set<std::string> KindsOnBomb(Scene& scene, const Object& prefab) {
    std::set<std::string> kinds;
    Object* bomb = scene.Instantiate(prefab);
    Component* info = bomb ? ComponentOf(bomb, "BombInfo") : nullptr;
    if (!info) return kinds;
    std::vector<Object*> modules = RefsOf(scene, *info, "_modules");
    modules.push_back(RefOf(scene, *info, "blockingPanel"));
    for (Object* m : modules)
        if (auto* module = dynamic_cast<ModuleClass*>(ComponentOf(m, "ModuleClass")))
            kinds.insert(std::string(EnumName(ButtonStepItemKind(*module))));
    if (RefOf(scene, *info, "specialEvent")) kinds.insert("Crate");
    scene.Destroy(bomb);
    scene.Step(1.0f / 60);
    return kinds;
}

// The built-in ranks introduce every module kind and the crate, and never
// before the player holds the tool it needs: no wire before the cutter's
// reward, no screws before the screwdriver's, no hold button in the first rank.
TEST_P(GameContentTest, BuiltInRanksBringEveryKindOnceItsToolIsEarned) {
    if (std::string(GetParam().name) == "TestGame") GTEST_SKIP() << "the test game is small";
    const int cutterAt = FieldOf(*controller, "cutterRewardLevel").get<int>();
    const int screwdriverAt = FieldOf(*controller, "screwdriverRewardLevel").get<int>();
    const std::string controllerClass = controller->Class().name;
    const bool twoModes =
        controllerClass == "BombGameManagerCasual" || controllerClass == "BombGameManagerDaily";
    std::set<std::string> seen;
    int experience = 0;  // bombs defused before the package starts
    std::set<int> thresholds;
    std::vector<Object*> packages = RefsOf(scene, *controller, "levelBombs");
    for (size_t rank = 0; rank < packages.size(); ++rank) {
        Component* package = ComponentOf(packages[rank], "BombsLevelConfig");
        ASSERT_NE(package, nullptr);
        std::vector<Object*> bombs = RefsOf(scene, *package, "bombs");
        for (Object* bomb : bombs) {
            ASSERT_NE(bomb, nullptr);
            std::set<std::string> kinds = KindsOnBomb(scene, *bomb);
            const std::string where = bomb->name + " in rank " + std::to_string(rank + 1);
            // The two-mode game hands a level the tools its package size has earned.
            const int earned = twoModes ? static_cast<int>(bombs.size()) : experience;
            EXPECT_FALSE(earned < cutterAt && kinds.count("Wire")) << where;
            EXPECT_FALSE(earned < screwdriverAt && kinds.count("Screws")) << where;
            EXPECT_FALSE(rank == 0 && kinds.count("HoldButton")) << where;
            seen.insert(kinds.begin(), kinds.end());
        }
        experience += static_cast<int>(bombs.size());
        thresholds.insert(experience);
    }
    // A tool is handed over at a rank-up only when the experience equals its level.
    if (!twoModes) {
        EXPECT_EQ(thresholds.count(cutterAt), 1u) << cutterAt;
        EXPECT_EQ(thresholds.count(screwdriverAt), 1u) << screwdriverAt;
    }
    for (const auto& entry : EnumEntries(ModuleType{})) {
        const std::string name(entry.name);
        EXPECT_TRUE(name == "None" || seen.count(name)) << name << " is met in no rank";
    }
    EXPECT_EQ(seen.count("Crate"), 1u);
}

TEST_P(GameContentTest, EveryLanguageHasTheTermsTheGameLooksUp) {
    ASSERT_FALSE(scene.localization.Languages().empty());
    for (const std::string& language : scene.localization.Languages()) {
        ASSERT_TRUE(scene.localization.SetCurrentLanguage(language));
        for (const char* term : {"Wrong - Game Over Message", "Time Up - Game Over Message",
                                 "Hold - Instructions Step"})
            EXPECT_TRUE(scene.localization.Has(term)) << language << ": " << term;
        // The lines the code writes: the locked level's, the reopened list's,
        // and a first hint for every kind (with the count of one apart). The
        // small test game has no hints or levels to write them for.
        const bool builtIn = std::string(GetParam().name) != "TestGame";
        for (const char* term : {"Finish level {0} to open it",
                                 "Tap to start",
                                 "Tap to continue",
                                 "Hint - Taps",
                                 "Hint - One tap",
                                 "Hint - Button",
                                 "Hint - KeyButton",
                                 "Hint - KeyButton once",
                                 "Hint - Batteries",
                                 "Hint - Screws",
                                 "Hint - Screws once",
                                 "Hint - HoldButton",
                                 "Hint - CoveredButton",
                                 "Hint - Wire",
                                 "Hint - Keypad",
                                 "Hint - Clock",
                                 "Hint - PressureMeter",
                                 "Hint - Switch",
                                 "Hint - Toggle",
                                 "Hint - PullPin"})
            EXPECT_TRUE(!builtIn || scene.localization.Has(term)) << language << ": " << term;
        for (const char* term : card_terms::kAll)
            EXPECT_TRUE(scene.localization.Has(term)) << language << ": " << term;
        // Every label of the scene that follows the language has its text there.
        std::vector<const Object*> open;
        for (const auto& root : scene.Roots())
            open.push_back(root.get());
        while (!open.empty()) {
            const Object* o = open.back();
            open.pop_back();
            for (const auto& child : o->Children())
                open.push_back(child.get());
            if (const auto* label = o->GetComponent<LocalizedText>()) {
                EXPECT_TRUE(scene.localization.Has(label->term))
                    << language << ": " << label->term << " (at " << o->Path() << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, GameContentTest,
    ::testing::Values(ContentCase{"BuiltIn", FUSEBOX_ASSETS_DIR},
                      ContentCase{"Plain", test::PlainGame()},
                      ContentCase{"TestGame", FUSEBOX_TESTS_DIR "/content/game"}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb
