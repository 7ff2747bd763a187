// Gameplay input: slides turn the bomb in 90-degree steps, a mouse drag turns it
// freely, short touches on a tool button select that tool.
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/tool_widgets.h"

namespace fb::test {
namespace {

constexpr float kDt = 1.0f / 60;
const Vec2 kCenter{540, 960};  // the screen is 1080 x 1920

// Turns of one slide, about the world axes.
const Quat kRight = Euler(0, -90, 0);
const Quat kUp = Euler(90, 0, 0);
const Quat kLeft = Euler(0, 90, 0);
const Quat kDown = Euler(-90, 0, 0);

// A controller in play with a bomb, the rotation hint, and one tool button (the
// cutter) in front of the main camera, filling the middle of the screen.
class GameplayInputTest : public SceneTest {
protected:
    GameplayInputTest() {
        Object& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        cam.AddComponent<Camera>();

        ctl = &scene.CreateObject("Controller").AddComponent<BombGameManager>();
        // The engine's per-frame step is not under test: the tests call the input
        // operations themselves, once per frame, as the Play dispatch does.
        ctl->SetEnabled(false);
        ctl->currentGameState = BombGameManager::GameState::Play;
        ctl->gameplayTouchLocked = false;
        ctl->tutorialUI = &scene.CreateObject("RotationHint");

        bomb = &scene.CreateObject("Bomb");
        ctl->currentBomb = &bomb->AddComponent<BombInfo>();
        ResetBomb(Euler(-11, 194, 0));

        Object& bar = scene.CreateObject("ToolBar");
        Object& button = scene.CreateObject("Cutter", &scene.CreateObject("Row", &bar));
        button.tag = "Tool";
        button.AddComponent<BoxCollider>();
        auto& info = button.AddComponent<ToolChangeButtonInfo>();
        info.tool = Tool::Cutter;
        info.selectedGraphics = &scene.CreateObject("Selected", &button);
        info.unselectedGraphics = &scene.CreateObject("Unselected", &button);
        ctl->toolButtons = {&button};

        // A module: it has a collider but no "Tool" tag.
        Object& module = scene.CreateObject("Module");
        module.transform.localPosition = {3, 0, 0};
        module.AddComponent<BoxCollider>();
        scene.log.entries.clear();
    }
    ~GameplayInputTest() override { BombGameManager::instance = {}; }

    // The bomb at rest at `rotation`, with no turn running.
    void ResetBomb(Quat rotation) {
        ctl->StopAllRoutines();
        bomb->SetRotation(rotation);
        start = rotation;
        ctl->targetBombRotation = rotation;
    }
    // One frame with the first finger in `phase` at `at`.
    void Finger(TouchPhase phase, Vec2 at, float dt = kDt) {
        scene.input.touches = {Touch{0, at, {0, 0}, phase}};
        ctl->TouchUpdate();
        scene.Step(dt);
        scene.input.touches.clear();
    }
    // A whole slide: down at `from`, one frame at each point of `path`, up at the last.
    void Slide(Vec2 from, const std::vector<Vec2>& path) {
        Finger(TouchPhase::Began, from);
        for (Vec2 p : path)
            Finger(TouchPhase::Moved, p);
        Finger(TouchPhase::Ended, path.back());
    }
    void Mouse(bool wentDown, bool held, bool wentUp, Vec2 delta, Vec2 at = kCenter) {
        scene.input.mouseWentDown = wentDown;
        scene.input.mouseHeld = held;
        scene.input.mouseWentUp = wentUp;
        scene.input.mouseDelta = delta;
        scene.input.mousePosition = at;
        ctl->TouchUpdate();
        scene.Step(kDt);
        scene.input = Input{};
    }
    static bool Near(Quat a, Quat b, float degrees = 0.01f) { return AngleBetween(a, b) < degrees; }

    BombGameManager* ctl = nullptr;
    Object* bomb = nullptr;
    Quat start{1, 0, 0, 0};
};

// Rotation needs BombObject() to give the object of currentBomb.
class BombRotationTest : public GameplayInputTest {
protected:
    void SetUp() override {
        // Every case here turns or taps the bomb: without it they would prove nothing.
        ASSERT_EQ(ctl->BombObject(), bomb)
            << "BombGameManager::BombObject() is not currentBomb's object";
    }
};

TEST_F(BombRotationTest, SlideMustTravelAThirdOfTheScreenWidthPerTurn) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        Quat turn;
    };
    std::vector<Vec2> long800;
    for (float x = 20; x <= 800; x += 20)
        long800.push_back(kCenter + Vec2(x - 400, 0));
    const Case cases[] = {
        {"360 pixels", {kCenter + Vec2(360, 0)}, Quat(1, 0, 0, 0)},
        {"361 pixels", {kCenter + Vec2(361, 0)}, kRight},
        {"800 pixels in steps", long800, kRight * kRight},
    };
    for (const Case& c : cases) {
        ResetBomb(start);
        Vec2 from = c.path.size() > 1 ? kCenter - Vec2(400, 0) : kCenter;
        Slide(from, c.path);
        EXPECT_TRUE(Near(ctl->targetBombRotation, c.turn * start)) << c.name;
    }
}

TEST_F(BombRotationTest, SlideDirectionPicksTheTurnWithExactBoundaries) {
    struct Case {
        Vec2 delta;
        Quat turn;
        float angle;
    };
    const Case cases[] = {
        {{400, 0}, kRight, 0},           {{0, 400}, kUp, 90},       {{-400, 0}, kLeft, 180},
        {{0, -400}, kDown, -90},         {{400, 400}, kRight, 45},  {{-400, 400}, kUp, 135},
        {{-400, -400}, kLeft, -135},     {{400, -400}, kDown, -45}, {{400, 401}, kUp, 45.07f},
        {{-400, -401}, kDown, -134.93f},
    };
    for (const Case& c : cases) {
        ResetBomb(start);
        Slide(kCenter, {kCenter + c.delta});
        EXPECT_NEAR(ctl->swipeAngle, c.angle, 0.01f) << c.delta.x << "," << c.delta.y;
        EXPECT_TRUE(Near(ctl->targetBombRotation, c.turn * start)) << c.delta.x << "," << c.delta.y;
    }
}

TEST_F(BombRotationTest, TurnConvergesAndCarriesTheFrontFaceWithTheSlide) {
    ResetBomb(Quat(1, 0, 0, 0));
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_TRUE(ctl->BombObject());
    EXPECT_GT(AngleBetween(bomb->Rotation(), kRight), 10);  // still on its way
    Frames(120);
    EXPECT_EQ(scene.ActiveRoutineCount(), 0);
    EXPECT_LT(AngleBetween(bomb->Rotation(), kRight), 0.2f);
    // The face that looked at the viewer (-z) now looks right (+x).
    Vec3 front = bomb->Rotation() * Vec3(0, 0, -1);
    EXPECT_NEAR(front.x, 1, 1e-3);

    Slide(kCenter, {kCenter + Vec2(0, 400)});
    Frames(120);
    // The face looking at the viewer after the first turn (the bomb's -x) now looks up.
    Vec3 side = bomb->Rotation() * Vec3(-1, 0, 0);
    EXPECT_NEAR(side.y, 1, 1e-3);
}

TEST_F(BombRotationTest, SecondSlideCompletesTheRunningTurnFirst) {
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    Frames(2);
    ASSERT_GT(AngleBetween(bomb->Rotation(), kRight * start), 30);
    Slide(kCenter, {kCenter + Vec2(0, 400)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, kUp * kRight * start));
    EXPECT_EQ(scene.ActiveRoutineCount(), 1);
    Frames(120);
    EXPECT_LT(AngleBetween(bomb->Rotation(), kUp * kRight * start), 0.2f);
}

TEST_F(BombRotationTest, InvertedRotationTurnsTheOtherWay) {
    ctl->invertedRotation = true;
    ResetBomb(Quat(1, 0, 0, 0));
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, kLeft));
    Vec3 front = ctl->targetBombRotation * Vec3(0, 0, -1);
    EXPECT_NEAR(front.x, -1, 1e-4);

    ResetBomb(Quat(1, 0, 0, 0));
    Mouse(false, true, false, {0, 10});  // ten pixels up turn the front face down
    EXPECT_TRUE(Near(bomb->Rotation(), Euler(-10, 0, 0), 0.05f));
}

TEST_F(BombRotationTest, RotationSpeedZeroTurnsOnEveryMovement) {
    ctl->rotationSpeed = 0;
    Slide(kCenter, {kCenter + Vec2(1, 0), kCenter + Vec2(2, 0), kCenter + Vec2(2, 0)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, kRight * kRight * start));
}

TEST_F(BombRotationTest, TouchDownWhenPlayBeganIsNoSlide) {
    ctl->gameplayTouchLocked = true;
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, start));
    EXPECT_FALSE(ctl->gameplayTouchLocked);
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, kRight * start));
}

TEST_F(BombRotationTest, FirstRotationHidesTheHint) {
    Slide(kCenter, {kCenter + Vec2(300, 0)});
    EXPECT_TRUE(ctl->tutorialUI->ActiveSelf());
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_FALSE(ctl->tutorialUI->ActiveSelf());

    ctl->tutorialUI->SetActive(true);
    Mouse(true, true, false, {0, 0});
    EXPECT_FALSE(ctl->tutorialUI->ActiveSelf());
}

TEST_F(BombRotationTest, MouseDragTurnsFreelyAndTheNextSlideSnapsBack) {
    Mouse(true, true, false, {0, 0});
    Mouse(false, true, false, {10, 0});  // ten pixels right: ten degrees
    Mouse(false, true, false, {0, 5});   // five up
    EXPECT_TRUE(Near(bomb->Rotation(), Euler(5, 0, 0) * Euler(0, -10, 0) * start, 0.05f));
    EXPECT_TRUE(Near(ctl->targetBombRotation, start));

    // A release is a tool tap under the limit of a module's click: after a
    // second's drag it selects nothing, a quick click selects.
    Frames(60);
    Mouse(false, false, true, {0, 0});
    EXPECT_EQ(ctl->tool, Tool::Hand);
    Mouse(true, true, false, {0, 0});
    Mouse(false, false, true, {0, 0});
    EXPECT_EQ(ctl->tool, Tool::Cutter);

    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, kRight * start));
    Frames(120);
    EXPECT_LT(AngleBetween(bomb->Rotation(), kRight * start), 0.2f);
}

TEST_F(BombRotationTest, HeldModuleStopsSlidesAndTaps) {
    ctl->HoldModule(true);
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    Finger(TouchPhase::Began, kCenter);
    Finger(TouchPhase::Ended, kCenter);
    EXPECT_TRUE(Near(ctl->targetBombRotation, start));
    EXPECT_EQ(ctl->tool, Tool::Hand);

    ctl->HoldModule(false);
    Slide(kCenter, {kCenter + Vec2(400, 0)});
    EXPECT_TRUE(Near(ctl->targetBombRotation, kRight * start));
}

TEST_F(BombRotationTest, WholeGestureSwipeTurnsPastTheMinimumDistance) {
    ctl->touchStartPosition = {100, 100};
    ctl->touchEndPosition = {100.05f, 100.05f};
    ctl->SwipeRotateBomb();
    EXPECT_TRUE(Near(ctl->targetBombRotation, start));
    EXPECT_EQ(ctl->touchEndPosition, Vec2(0, 0));

    ctl->touchStartPosition = {100, 100};
    ctl->touchEndPosition = {100, 300};
    ctl->SwipeRotateBomb();
    EXPECT_TRUE(Near(ctl->targetBombRotation, kUp * start));
    EXPECT_EQ(ctl->touchStartPosition, Vec2(0, 0));
}

TEST_F(GameplayInputTest, ShortTouchOnAToolButtonSelectsIt) {
    struct Case {
        const char* name;
        Vec2 from, to;
        float seconds;
        bool selects;
    };
    const Case cases[] = {
        {"quick tap", kCenter, kCenter, 0.1f, true},
        {"0.19 s, 24 px", kCenter, kCenter + Vec2(24, 0), 0.19f, true},
        {"0.21 s", kCenter, kCenter, 0.21f, false},
        {"25 px", kCenter, kCenter + Vec2(0, 25), 0.1f, false},
        {"on a module", {1040, 960}, {1040, 960}, 0.1f, false},
        {"on nothing", {20, 20}, {20, 20}, 0.1f, false},
    };
    for (const Case& c : cases) {
        ctl->tool = Tool::Hand;
        Finger(TouchPhase::Began, c.from, c.seconds);
        Finger(TouchPhase::Ended, c.to);
        EXPECT_EQ(ctl->tool == Tool::Cutter, c.selects) << c.name;
    }
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fb::test
