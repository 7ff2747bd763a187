/*
 * Switches the game's screens on and off and connects their touch areas to actions supplied by the
 * caller. A screen is shown by activating its camera's object and its root UI, and the derived
 * screens add their own wiring around that step. Actions are wrapped by RunOnPointer and stored in
 * a PointerHandler, which runs them when the pointer event arrives. Each assignment replaces the
 * previous action, so a screen can be set up repeatedly without actions piling up.
 */
#include "game/screens/screens.h"

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/extra_life_window.h"
#include "game/instructions/instructions_panel.h"
#include "game/screens/level_selection.h"

namespace fb {

FB_DEFINE_COMPONENT(PointerHandler)
FB_DEFINE_COMPONENT(DefaultScreen)
FB_DEFINE_COMPONENT(GameScreen)
FB_DEFINE_COMPONENT(MenuScreen)
FB_DEFINE_COMPONENT(LevelSelectionScreen)

namespace {

// A pointer callback that runs an action and ignores the event itself.
std::function<void(const PointerEventData&)> RunOnPointer(std::function<void()> action) {
    // The result is a non-empty callback even when `action` is empty: a press on such a button is
    // still answered by ControlTapped, but runs nothing.
    return [action = std::move(action)](const PointerEventData&) {
        if (action) action();
    };
}

}  // namespace

// Each runs a copy: the callback may replace itself while it runs.
void PointerHandler::OnPointerDown(const PointerEventData& data) {
    auto callback = onPointerDown;
    // Without a callback the press gets no answer at all, so an unwired area stays silent.
    if (!callback) return;
    // A press that runs an action (the menu's buttons) is answered like a click.
    GetScene().ControlTapped(Owner(), true);
    callback(data);
}

void PointerHandler::OnPointerUp(const PointerEventData& data) {
    // A release runs its callback without calling ControlTapped, unlike a press.
    auto callback = onPointerUp;
    if (callback) callback(data);
}

void DefaultScreen::Describe(Describer<DefaultScreen>& d) {
    d.Field("camera", &DefaultScreen::camera);
    d.Field("mainScreen", &DefaultScreen::mainScreen);
}

// The camera comes first: if it is missing, mainScreen is left untouched as well.
void DefaultScreen::EnableScreen() {
    if (!camera) {
        EmptyReference(*this, "DefaultScreen.EnableScreen", "camera");
        return;
    }
    camera->Owner().SetActive(true);
    if (!mainScreen) {
        EmptyReference(*this, "DefaultScreen.EnableScreen", "mainScreen");
        return;
    }
    mainScreen->SetActive(true);
}

void DefaultScreen::DisableScreen() {
    // The root UI is left as it is: only the camera goes off.
    if (!camera) {
        EmptyReference(*this, "DefaultScreen.DisableScreen", "camera");
        return;
    }
    camera->Owner().SetActive(false);
}

void GameScreen::Describe(Describer<GameScreen>& d) {
    d.Field("instructions", &GameScreen::instructions);
    d.Field("instructionsWindow", &GameScreen::instructionsWindow);
    d.Field("instructionOnGameplay", &GameScreen::instructionOnGameplay);
    d.Field("clockObject", &GameScreen::clockObject);
    d.Field("clockText", &GameScreen::clockText);
    d.Field("extraLifeWindow", &GameScreen::extraLifeWindow);
}

void GameScreen::SetScreen(std::function<void()> onInstructionsClick) {
    // The screen is shown before the panel is checked, so a missing panel costs only the tap on
    // the instructions.
    EnableScreen();
    // Wires whichever panel `instructions` names now (SetInstructionsPanel runs first).
    if (!instructions) {
        EmptyReference(*this, "GameScreen.SetScreen", "instructions");
        return;
    }
    PointerHandler* touchArea = instructions->instructionsTouchScreen.Get();
    if (!touchArea) {
        EmptyReference(*this, "GameScreen.SetScreen",
                       "instructionsTouchScreen of " + Quoted(instructions->Owner().Path()));
        return;
    }
    // The instructions react to the release, while the menu buttons react to the press. Only the
    // current panel is wired, so after a change of panel SetScreen has to run again.
    touchArea->onPointerUp = RunOnPointer(std::move(onInstructionsClick));
}

void GameScreen::SetInstructionsPanel(bool alwaysVisible) {
    // The choice is stored in `instructions`, which SetScreen reads later. A missing panel
    // therefore replaces an earlier valid choice with an empty one.
    instructions = alwaysVisible ? instructionOnGameplay : instructionsWindow;
    // The other panel is left as it is.
    if (!instructions) {
        EmptyReference(*this, "GameScreen.SetInstructionsPanel",
                       alwaysVisible ? "instructionOnGameplay" : "instructionsWindow");
        return;
    }
    instructions->Owner().SetActive(true);
}

void MenuScreen::Describe(Describer<MenuScreen>& d) {
    d.Field("playButton", &MenuScreen::playButton);
    d.Field("endlesModeButton", &MenuScreen::endlesModeButton);
}

// Menu buttons act on pointer-down; wiring replaces the previous action.
void MenuScreen::SetNormalScreen(std::function<void()> play) {
    // The menu appears even if the button is missing; only the wiring below is skipped.
    EnableScreen();
    if (!playButton) {
        EmptyReference(*this, "MenuScreen.SetNormalScreen", "playButton");
        return;
    }
    playButton->onPointerDown = RunOnPointer(std::move(play));
}

// Wires only endlesModeButton and leaves the action of playButton alone, so both modes can be set
// up on the same menu, in either order.
void MenuScreen::SetEndlessModeScreen(std::function<void()> play) {
    EnableScreen();
    if (!endlesModeButton) {
        EmptyReference(*this, "MenuScreen.SetEndlessModeScreen", "endlesModeButton");
        return;
    }
    endlesModeButton->onPointerDown = RunOnPointer(std::move(play));
}

void LevelSelectionScreen::Describe(Describer<LevelSelectionScreen>& d) {
    d.Field("levelSelectionManager", &LevelSelectionScreen::levelSelectionManager);
}

void LevelSelectionScreen::EnableScreen() {
    // The base step reports its own missing references and returns normally, so the manager is
    // still activated when the camera is missing.
    DefaultScreen::EnableScreen();
    // Activating the manager lets it run its own first-frame step.
    if (!levelSelectionManager) {
        EmptyReference(*this, "LevelSelectionScreen.EnableScreen", "levelSelectionManager");
        return;
    }
    levelSelectionManager->Owner().SetActive(true);
}

void LevelSelectionScreen::SetScreen(const std::vector<Ref<BombsLevelConfig>>& levels, int progress,
                                     std::function<void(int)> startLevel) {
    // Checked before anything is shown: without a manager the screen isn't enabled.
    if (!levelSelectionManager)
        return EmptyReference(*this, "LevelSelectionScreen.SetScreen", "levelSelectionManager");
    // The buttons are filled before EnableScreen, so they already carry their state when the
    // screen is switched on.
    levelSelectionManager->ConfigLevels(levels, progress, std::move(startLevel));
    EnableScreen();
}

}  // namespace fb
