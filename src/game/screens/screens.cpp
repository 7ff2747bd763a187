#include "game/screens/screens.h"

#include "game/controller/extra_life_window.h"
#include "game/instructions/instructions_panel.h"

namespace fb {

FB_DEFINE_COMPONENT(PointerHandler)
FB_DEFINE_COMPONENT(DefaultScreen)
FB_DEFINE_COMPONENT(GameScreen)
FB_DEFINE_COMPONENT(MenuScreen)
FB_DEFINE_COMPONENT(LevelSelectionScreen)

void PointerHandler::OnPointerDown(const PointerEventData&) {}
void PointerHandler::OnPointerUp(const PointerEventData&) {}
void DefaultScreen::Describe(Describer<DefaultScreen>& d) {
    d.Field("camera", &DefaultScreen::camera);
    d.Field("mainScreen", &DefaultScreen::mainScreen);
}
void DefaultScreen::EnableScreen() {}
void DefaultScreen::DisableScreen() {}
void GameScreen::Describe(Describer<GameScreen>& d) {
    d.Field("instructions", &GameScreen::instructions);
    d.Field("instructionsWindow", &GameScreen::instructionsWindow);
    d.Field("instructionOnGameplay", &GameScreen::instructionOnGameplay);
    d.Field("clockObject", &GameScreen::clockObject);
    d.Field("clockText", &GameScreen::clockText);
    d.Field("extraLifeWindow", &GameScreen::extraLifeWindow);
}
void GameScreen::SetScreen(std::function<void()>) {}
void GameScreen::SetInstructionsPanel(bool) {}
void MenuScreen::Describe(Describer<MenuScreen>& d) {
    d.Field("playButton", &MenuScreen::playButton);
    d.Field("endlesModeButton", &MenuScreen::endlesModeButton);
}
void MenuScreen::SetNormalScreen(std::function<void()>) {}
void MenuScreen::SetEndlessModeScreen(std::function<void()>) {}
void LevelSelectionScreen::Describe(Describer<LevelSelectionScreen>& d) { (void)d; }
void LevelSelectionScreen::EnableScreen() {}

}  // namespace fb
