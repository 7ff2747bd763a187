/*
 * Steps through a list of looks, one per Interact, and completes the module on reaching the last.
 * OnCreate does not call ShowState, so until the first tap the objects keep the visibility they
 * were set up with.
 */
#include "game/modules/key_button_script.h"

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(KeyButtonScript)

void KeyButtonScript::Describe(Describer<KeyButtonScript>& d) {
    d.Field("states", &KeyButtonScript::states);
    d.Field("pressParticles", &KeyButtonScript::pressParticles);
    d.State("currentState", &KeyButtonScript::currentState);
    d.Field("imageColor", &KeyButtonScript::imageColor);
    d.Field("colorName", &KeyButtonScript::colorName);
}

void KeyButtonScript::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::KeyButton;
    SetInteractionArray({Owner().Handle()});
}

void KeyButtonScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    // Fetched before anything changes: without a controller the tap neither advances the state nor
    // clears the tip.
    BombGameManager* game = Controller("KeyButtonScript.Interact");
    if (!game) return;
    ++currentState;
    ShowState(currentState);
    // With four states, starting from 0, taps one and two play the switch sound and the third
    // reaches index 3 and completes. The cast comes before the subtraction so that an empty list
    // gives -1, not a huge unsigned number, and the first tap completes.
    if (currentState < static_cast<int>(states.size()) - 1) {
        game->PlaySwitchSound();
    } else {
        game->PlayButtonSound();
        CompletedModule();
    }
    HideTip();
}

void KeyButtonScript::ShowState(int index) {
    // Past the end every state is hidden.
    for (size_t i = 0; i < states.size(); ++i) {
        if (!states[i]) {
            EmptyReference(*this, "KeyButtonScript.ShowState", "states entry " + std::to_string(i));
            continue;
        }
        states[i]->SetActive(static_cast<int>(i) == index);
    }
}

}  // namespace fb
