#pragma once
// The three screens (menu, level selection, game) and the pointer forwarder
// that lets the controller attach callbacks to any UI widget. Screens hold no
// game logic: they show and hide objects and forward pointer events.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace fb {

class InstructionsPanel;
class ExtraLifeWindow;
class LevelSelectionManager;
class BombsLevelConfig;

class PointerHandler : public UIPointerTarget {
    FB_COMPONENT(PointerHandler, UIPointerTarget)
public:
    // One callback per event, set by assignment (a new one replaces the old).
    std::function<void(const PointerEventData&)> onPointerDown;
    std::function<void(const PointerEventData&)> onPointerUp;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
};

class DefaultScreen : public Component {
    FB_COMPONENT(DefaultScreen, Component)
public:
    Ref<Camera> camera;  // its object is what enabling and disabling switches
    ObjectRef mainScreen;
    static void Describe(Describer<DefaultScreen>& d);

    virtual void EnableScreen();   // camera's object, then mainScreen, activated
    virtual void DisableScreen();  // camera's object deactivated; mainScreen left as it is
};

class GameScreen : public DefaultScreen {
    FB_COMPONENT(GameScreen, DefaultScreen)
public:
    Ref<InstructionsPanel> instructions;  // the panel in use
    Ref<InstructionsPanel> instructionsWindow;
    Ref<InstructionsPanel> instructionOnGameplay;
    ObjectRef clockObject;
    Ref<UIText> clockText;
    Ref<ExtraLifeWindow> extraLifeWindow;
    static void Describe(Describer<GameScreen>& d);

    // EnableScreen, then the current panel's touch area runs the action on pointer-up.
    void SetScreen(std::function<void()> onInstructionsClick);
    void SetInstructionsPanel(bool alwaysVisible);
};

class MenuScreen : public DefaultScreen {
    FB_COMPONENT(MenuScreen, DefaultScreen)
public:
    Ref<PointerHandler> playButton;
    Ref<PointerHandler> endlesModeButton;
    static void Describe(Describer<MenuScreen>& d);

    void SetNormalScreen(std::function<void()> play);       // play on pointer-down
    void SetEndlessModeScreen(std::function<void()> play);  // idem, endless button
};

class LevelSelectionScreen : public DefaultScreen {
    FB_COMPONENT(LevelSelectionScreen, DefaultScreen)
public:
    Ref<LevelSelectionManager> levelSelectionManager;  // the pages of level buttons
    static void Describe(Describer<LevelSelectionScreen>& d);

    void EnableScreen() override;  // the base step, then the manager's object
    // Fills the level buttons (LevelSelectionManager::ConfigLevels), then enables the screen.
    void SetScreen(const std::vector<Ref<BombsLevelConfig>>& levels, int progress,
                   std::function<void(int)> startLevel);
};

}  // namespace fb
