// Screens: enabling and disabling, and the pointer callbacks the controller
// wires to menu buttons (pointer-down) and to the instructions' touch area
// (pointer-up), driven through the UI's own pointer dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/instructions/instructions_panel.h"
#include "game/screens/level_selection.h"
#include "game/screens/screens.h"

namespace fb::test {
namespace {

class ScreensTest : public SceneTest {
protected:
    // The screen is the UI's reference size: one reference unit is one pixel.
    ScreensTest() { canvas.AddComponent<Canvas>(); }

    // A 200 x 200 raycast target centred `offset` pixels from the middle of the screen.
    PointerHandler& Widget(const std::string& name, Object& parent, Vec2 offset) {
        Object& o = scene.CreateObject(name, &parent);
        auto& rect = o.AddComponent<UIRect>();
        rect.anchoredPosition = offset;
        rect.sizeDelta = {200, 200};
        o.AddComponent<UIImage>();
        return o.AddComponent<PointerHandler>();
    }
    template <class S>
    S& Screen(const std::string& name) {
        Object& cam = scene.CreateObject(name + "Camera");
        auto& screen = scene.CreateObject(name).AddComponent<S>();
        screen.camera = &cam.AddComponent<Camera>();
        screen.mainScreen = canvas;
        return screen;
    }
    void Touch(Vec2 at, TouchPhase phase) {
        scene.input.touches = {{0, at, {0, 0}, phase}};
        scene.Step(1.0f / 60);
        scene.input.touches.clear();
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    Object& canvas = scene.CreateObject("Canvas");
    std::vector<std::string> journal;
    const Vec2 middle{540, 960};
    const Vec2 outside{540, 100};
};

TEST_F(ScreensTest, DisablingSwitchesOnlyTheCameraAndEnablingBoth) {
    auto& menu = Screen<MenuScreen>("Menu");
    Object& cam = menu.camera->Owner();
    menu.DisableScreen();
    EXPECT_FALSE(cam.ActiveSelf());
    EXPECT_TRUE(canvas.ActiveSelf());  // the root is left as it is, on...
    canvas.SetActive(false);
    menu.DisableScreen();
    EXPECT_FALSE(canvas.ActiveSelf());  // ...or off
    menu.EnableScreen();
    EXPECT_TRUE(cam.ActiveSelf());
    EXPECT_TRUE(canvas.ActiveSelf());
}

TEST_F(ScreensTest, LevelSelectionScreenAlsoActivatesItsManager) {
    auto& levels = Screen<LevelSelectionScreen>("Levels");
    Object& manager = scene.CreateObject("LevelSelectionManager");
    manager.SetActive(false);
    levels.levelSelectionManager = &manager.AddComponent<LevelSelectionManager>();
    levels.camera->Owner().SetActive(false);
    levels.EnableScreen();
    EXPECT_TRUE(levels.camera->Owner().ActiveSelf());
    EXPECT_TRUE(manager.ActiveSelf());
}

TEST_F(ScreensTest, MenuButtonsActOnPressAndRewiringReplacesTheAction) {
    auto& menu = Screen<MenuScreen>("Menu");
    menu.playButton = Widget("Play", canvas, {0, 0});
    menu.endlesModeButton = Widget("Endless", canvas, {0, 400});
    menu.SetNormalScreen(Note("first"));
    menu.SetNormalScreen(Note("levels"));  // entering the menu again
    menu.SetEndlessModeScreen(Note("endless"));

    Touch(middle, TouchPhase::Began);
    EXPECT_EQ(journal, (std::vector<std::string>{"levels"}));  // at once, on the press
    Touch(outside, TouchPhase::Ended);  // released away from the button: already done
    EXPECT_EQ(journal, (std::vector<std::string>{"levels"}));

    Touch(middle + Vec2(0, 400), TouchPhase::Began);
    Touch(middle + Vec2(0, 400), TouchPhase::Ended);
    EXPECT_EQ(journal, (std::vector<std::string>{"levels", "endless"}));

    menu.SetNormalScreen({});  // an empty action makes the button do nothing
    Touch(middle, TouchPhase::Began);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ScreensTest, GameScreenWiresTheChosenPanelsTouchAreaOnRelease) {
    auto& game = Screen<GameScreen>("Game");
    auto Panel = [&](const std::string& name, Vec2 offset) {
        Object& o = scene.CreateObject(name, &canvas);
        auto& panel = o.AddComponent<InstructionsPanel>();
        panel.instructionsTouchScreen = Widget(name + "Touch", o, offset);
        return &panel;
    };
    game.instructionsWindow = Panel("Window", {0, 400});
    game.instructionOnGameplay = Panel("OnGameplay", {0, 0});
    game.instructionOnGameplay->Owner().SetActive(false);
    game.instructions = game.instructionsWindow;

    game.SetInstructionsPanel(true);
    EXPECT_EQ(game.instructions, game.instructionOnGameplay);
    EXPECT_TRUE(game.instructionOnGameplay->Owner().ActiveSelf());
    EXPECT_TRUE(game.instructionsWindow->Owner().ActiveSelf());  // the other is left alone

    game.SetScreen(Note("start"));
    Touch(middle, TouchPhase::Began);
    EXPECT_TRUE(journal.empty());  // a press alone does not leave the window
    Touch(middle, TouchPhase::Ended);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));

    Touch(middle + Vec2(0, 400), TouchPhase::Began);  // the panel not in use is not wired
    Touch(middle + Vec2(0, 400), TouchPhase::Ended);
    EXPECT_EQ(journal.size(), 1u);

    game.SetInstructionsPanel(false);
    EXPECT_EQ(game.instructions, game.instructionsWindow);
}

TEST_F(ScreensTest, PointerCallbackMayReplaceItselfWhileRunning) {
    PointerHandler& handler = Widget("Button", canvas, {0, 0});
    handler.onPointerDown = [&](const PointerEventData&) {
        handler.onPointerDown = nullptr;
        journal.push_back("once");  // still safe: the running copy is kept
    };
    Touch(middle, TouchPhase::Began);
    Touch(middle, TouchPhase::Ended);
    Touch(middle, TouchPhase::Began);
    EXPECT_EQ(journal, (std::vector<std::string>{"once"}));
}

}  // namespace
}  // namespace fb::test
