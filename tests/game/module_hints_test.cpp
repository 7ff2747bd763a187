// The first hint beside a module: where its box goes on a face with other
// modules and widgets to keep clear, and when it shows at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/instructions/module_hints.h"
#include "game/modules/crate_event.h"
#include "game/modules/module_class.h"

namespace fb::test {
namespace {

// A camera looking along +z at a bomb face 10 units away; modules are boxes
// on that face, facing the camera (-z). The controller only holds the state:
// it is disabled, so nothing of its own runs.
class ModuleHintsTest : public SceneTest {
protected:
    ModuleHintsTest() {
        scene.input.screenSize = {1080, 1920};
        Object& cameraObject = scene.CreateObject("MainCamera");
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<Camera>();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Object& box = scene.CreateObject("Hint", canvas);
        box.AddComponent<UIRect>();
        Object& line = scene.CreateObject("Text", &box);
        text = &line.AddComponent<UIText>();
        box.SetActive(false);
        bomb = &scene.CreateObject("Bomb");
        bomb->transform.localPosition = {0, 0, 10};
        Object& body = scene.CreateObject("Body", bomb);
        body.AddComponent<BoxCollider>().size = {6, 4, 2};
        Object& gmObject = scene.CreateObject("GameManager");
        gm = &gmObject.AddComponent<BombGameManager>();
        gm->SetEnabled(false);
        gm->currentBomb = &bomb->AddComponent<BombInfo>();
        gm->currentGameState = BombGameManager::GameState::Play;
        Object& hintsObject = scene.CreateObject("Hints");
        hints = &hintsObject.AddComponent<ModuleHints>();
        hints->box = &box;
        hints->text = text;
    }
    ~ModuleHintsTest() override { BombGameManager::instance = {}; }

    // A module box on the face at (x, y), in world units.
    ModuleClass& AddModule(const std::string& name, ModuleType type, Vec2 at) {
        Object& o = scene.CreateObject(name, bomb);
        o.transform.localPosition = {at.x, at.y, -1.1f};
        o.AddComponent<BoxCollider>().size = {1.2f, 1.0f, 0.2f};
        auto& m = o.AddComponent<ModuleClass>();
        m.moduleType = type;
        // Every module is one the list asks for, unless a test says otherwise.
        gm->currentBomb->_modules.push_back(&m);
        gm->modulesOrder.push_back(static_cast<int>(gm->currentBomb->_modules.size()) - 1);
        gm->modulesToSolve = static_cast<int>(gm->modulesOrder.size());
        return m;
    }
    // A widget of the canvas at a rectangle of reference units (bottom-left origin).
    Object& AddWidget(const std::string& name, Vec2 min, Vec2 max) {
        Object& o = scene.CreateObject(name, canvas);
        auto& r = o.AddComponent<UIRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = min;
        r.sizeDelta = max - min;
        return o;
    }
    PixelRect ScreenRectOf(const Object& o) { return UIFrameOf(o)->Screen(); }
    // The screen bounds of a module's collider (its eight corners projected).
    PixelRect ModuleRect(const ModuleClass& m) {
        Camera& camera = *Camera::Main(scene);
        PixelRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int k = 0; k < 8; ++k) {
            Vec3 corner{k & 1 ? 0.6f : -0.6f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.1f : -0.1f};
            Vec3 p =
                camera.WorldToScreenPoint(m.Owner().TransformPoint(corner), scene.input.screenSize);
            r.min = glm::min(r.min, Vec2(p.x, p.y));
            r.max = glm::max(r.max, Vec2(p.x, p.y));
        }
        return r;
    }
    static bool Overlap(const PixelRect& a, const PixelRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    Object* canvas = nullptr;
    Object* bomb = nullptr;
    BombGameManager* gm = nullptr;
    ModuleHints* hints = nullptr;
    UIText* text = nullptr;
};

TEST_F(ModuleHintsTest, TheBoxGoesAboveItsModuleUnlessThatCoversAnotherOne) {
    struct Case {
        const char* name;
        Vec2 other;  // where a second module sits on the face
        bool above;  // the box is expected above the hinted module
    };
    const Case cases[] = {
        {"a free face", {2.2f, 0}, true},
        {"a module just above", {-1, 1.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.settings->DeleteAll();
        ModuleClass& hinted = AddModule("Pin", ModuleType::PullPin, {-1, 0});
        ModuleClass& other = AddModule("Wire", ModuleType::Wire, c.other);
        // The wire's kind is known already: only the pin is hinted.
        scene.settings->SetInt("HintShownWire", 1);
        Frames(30);
        ASSERT_EQ(hints->shownModule.Get(), &hinted.Owner());
        EXPECT_EQ(text->text, "Hint - PullPin") << "a table without the term shows its key";
        const PixelRect box = ScreenRectOf(*hints->box);
        const PixelRect module = ModuleRect(hinted);
        EXPECT_FALSE(Overlap(box, module));
        EXPECT_FALSE(Overlap(box, ModuleRect(other)));
        EXPECT_EQ(box.min.y >= module.max.y, c.above);
        EXPECT_EQ(scene.settings->GetInt("HintShownPullPin"), 1);
        scene.Destroy(&hinted.Owner());
        scene.Destroy(&other.Owner());
        Frames(1);
    }
}

TEST_F(ModuleHintsTest, AFaceWithNoRoomBesideTheModuleUsesTheRoomBesideTheBomb) {
    ModuleClass& hinted = AddModule("Pin", ModuleType::PullPin, {0, 0});
    AddModule("Above", ModuleType::Wire, {0, 1.2f});
    AddModule("Below", ModuleType::Wire, {0, -1.2f});
    scene.settings->SetInt("HintShownWire", 1);
    Frames(30);
    ASSERT_EQ(hints->shownModule.Get(), &hinted.Owner());
    // The body reaches 2 units up and down from the face's centre: outside it.
    Camera& camera = *Camera::Main(scene);
    const float bombTop = camera.WorldToScreenPoint({0, 2, 9}, scene.input.screenSize).y;
    EXPECT_GE(ScreenRectOf(*hints->box).min.y, bombTop - 1);
}

TEST_F(ModuleHintsTest, KeepClearWidgetsAreNeverCoveredAndNoRoomMeansNoHintYet) {
    ModuleClass& hinted = AddModule("Pin", ModuleType::PullPin, {0, 0});
    // Two widgets over every place beside the pin and beside the bomb.
    hints->keepClear = {ObjectRef(&AddWidget("Top", {0, 960}, {1080, 1920})),
                        ObjectRef(&AddWidget("Bottom", {0, 0}, {1080, 960}))};
    Frames(30);
    EXPECT_FALSE(hints->shownModule) << "no clear place: it waits";
    EXPECT_EQ(scene.settings->GetInt("HintShownPullPin"), 0) << "not shown, not remembered";
    hints->keepClear.pop_back();
    Frames(30);
    ASSERT_EQ(hints->shownModule.Get(), &hinted.Owner());
    EXPECT_FALSE(Overlap(ScreenRectOf(*hints->box), ScreenRectOf(*hints->keepClear[0])));
}

TEST_F(ModuleHintsTest, NoHintOutsidePlayOrForAModuleTurnedAwayOrHidden) {
    ModuleClass& away = AddModule("Away", ModuleType::PullPin, {-1.5f, 0});
    away.Owner().transform.localRotation = Euler(0, 180, 0);  // its face looks away
    ModuleClass& hidden = AddModule("Hidden", ModuleType::Wire, {1.5f, 0});
    Object& lid = scene.CreateObject("Lid", bomb);
    lid.transform.localPosition = {1.5f, 0, -1.5f};
    lid.AddComponent<BoxCollider>().size = {2, 2, 0.1f};  // a crate's lid over the wire
    ModuleClass& trap = AddModule("Trap", ModuleType::Switch, {0, 1.5f});
    gm->modulesToSolve -= 1;  // a module more than the list asks for: tapping it explodes
    gm->currentGameState = BombGameManager::GameState::Ready;
    Frames(30);
    EXPECT_FALSE(hints->shownModule);
    gm->currentGameState = BombGameManager::GameState::Play;
    Frames(30);
    EXPECT_FALSE(hints->shownModule);
    scene.Destroy(&lid);
    Frames(30);
    EXPECT_EQ(hints->shownModule.Get(), &hidden.Owner()) << "the lid is gone";
    EXPECT_NE(hints->shownModule.Get(), &trap.Owner());
}

TEST_F(ModuleHintsTest, NoHintForAStepTheShutCrateStillHides) {
    ModuleClass& opener = AddModule("Opener", ModuleType::Keypad, {-1.5f, 0});
    ModuleClass& inside = AddModule("Inside", ModuleType::Clock, {0, 1.5f});
    inside.isBlockedByPanel = true;
    AddModule("After", ModuleType::Wire, {1.5f, 0});  // a step after the crate's
    auto& crate = bomb->AddComponent<ModuleCompletionSpecialEvent>();
    crate.modules = {&opener};
    gm->currentBomb->specialEvent = &crate;
    scene.settings->SetInt(hints->KeyFor(ModuleType::Keypad), 1);  // the opener's kind is known
    Frames(30);
    EXPECT_FALSE(hints->shownModule) << "the list shows only the crate's step";
    opener.completed = true;  // the crate opens: the steps after it show
    Frames(30);
    EXPECT_TRUE(hints->shownModule);
    // A hint goes with the end of play.
    gm->currentGameState = BombGameManager::GameState::Transition;
    Frames(1);
    EXPECT_FALSE(hints->shownModule);
    EXPECT_FALSE(hints->box->ActiveSelf());
}

}  // namespace
}  // namespace fb::test
