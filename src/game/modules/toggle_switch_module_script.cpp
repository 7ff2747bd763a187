/*
 * Runs a two-position switch that reports completion on each flip. A tap enters through Interact,
 * which hands over to Use; Use flips isOn, has ShowPosition bring the two visuals in line with it
 * and then calls CompletedModule. The label is written once at creation, and the starting position
 * is drawn on the first frame.
 */
#include "game/modules/toggle_switch_module_script.h"

#include <cctype>

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(ToggleSwitchModuleScript)

void ToggleSwitchModuleScript::Describe(Describer<ToggleSwitchModuleScript>& d) {
    d.Field("switchLabel", &ToggleSwitchModuleScript::switchLabel);
    d.Field("labelText", &ToggleSwitchModuleScript::labelText);
    d.Field("OffState", &ToggleSwitchModuleScript::OffState);
    d.Field("OnState", &ToggleSwitchModuleScript::OnState);
    d.Field("isOn", &ToggleSwitchModuleScript::isOn);
    d.Operation("Use", &ToggleSwitchModuleScript::Use);
}

void ToggleSwitchModuleScript::OnCreate() {
    ModuleClass::OnCreate();
    // Only None is replaced, so a type configured in content, such as Toggle, survives.
    if (moduleType == ModuleType::None) moduleType = ModuleType::Switch;
    if (labelText) {
        std::string upper = switchLabel;
        // std::toupper is undefined for negative values, so each byte passes through unsigned char
        // first.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        labelText->text = upper;
    }
    SetInteractionArray({Owner().Handle()});
}

void ToggleSwitchModuleScript::OnFirstFrame() {
    ShowPosition();
}

std::string ToggleSwitchModuleScript::GetLabel() {
    return switchLabel;
}

void ToggleSwitchModuleScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    Use();
    HideTip();
}

void ToggleSwitchModuleScript::Use() {
    BombGameManager* game = Controller("ToggleSwitchModuleScript.Use");
    // Without a controller nothing flips, so the position shown never changes without a report.
    if (!game) return;
    game->PlaySwitchSound();
    isOn = !isOn;
    ShowPosition();
    // The flip comes first, so whatever runs on completion already sees the new isOn.
    CompletedModule();
    // Completion clears moduleActive; the switch keeps taking taps, and the
    // controller judges every further report against the order.
    moduleActive = true;
}

void ToggleSwitchModuleScript::ShowPosition() {
    if (OffState)
        OffState->SetActive(!isOn);
    else
        EmptyReference(*this, "ToggleSwitchModuleScript.ShowPosition", "OffState");
    if (OnState)
        OnState->SetActive(isOn);
    else
        EmptyReference(*this, "ToggleSwitchModuleScript.ShowPosition", "OnState");
}

ModuleLook ToggleSwitchModuleScript::Look() {
    ModuleLook look;
    // Spaces are dropped as well as the case changed: "Fuel pump" gives the name "FUELPUMP".
    for (char c : switchLabel)
        if (c != ' ') look.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return look;
}

}  // namespace fb
