/*
 * Counts a holder's batteries down, one per interaction. Creation lists the children and sets the
 * count; each tap turns the count into a position in that list, sends that battery off and lowers
 * the count, and reaching zero completes the module. The list itself keeps its size, which the
 * position depends on.
 */
#include "game/modules/battery_remove_script.h"

#include <string>

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_parts.h"
#include "game/modules/object_visual_removal.h"

namespace fb {

FB_DEFINE_COMPONENT(BatteryRemoveScript)

void BatteryRemoveScript::Describe(Describer<BatteryRemoveScript>& d) {
    d.Field("batteries", &BatteryRemoveScript::batteries);
    d.State("battery", &BatteryRemoveScript::battery);
    d.State("batteriesToRemove", &BatteryRemoveScript::batteriesToRemove);
    d.Operation("RemoveBattery", &BatteryRemoveScript::RemoveBattery);
}

void BatteryRemoveScript::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::Batteries;
    // The module's own object takes the taps, so which battery leaves depends on the count, not on
    // where the tap lands.
    SetInteractionArray({Owner().Handle()});
    if (!batteries)
        EmptyReference(*this, "BatteryRemoveScript.OnCreate", "batteries", "one tap solves it");
    battery = ChildrenOf(batteries);
    batteriesToRemove = static_cast<int>(battery.size());
}

void BatteryRemoveScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    RemoveBattery();
    HideTip();
}

void BatteryRemoveScript::RemoveBattery() {
    // Of 4 batteries with 3 left, index 1 goes next.
    const int index = static_cast<int>(battery.size()) - batteriesToRemove;
    Object* next = index >= 0 && index < static_cast<int>(battery.size())
                       ? battery[static_cast<size_t>(index)].Get()
                       : nullptr;
    auto* flight = next ? next->GetComponent<ObjectVisualRemoval>() : nullptr;
    if (flight)
        flight->RemoveFromPlay();
    else
        GetScene().log.Error("BatteryRemoveScript.RemoveBattery: battery " + std::to_string(index) +
                                 (next ? " has no ObjectVisualRemoval" : " is not there"),
                             Owner().Path());
    // Lowered even when the battery could not fly, so a faulty setup logs an error but can still
    // be solved.
    --batteriesToRemove;
    if (BombGameManager* game = ControllerIfAny()) game->PlayRemoveSound();
    if (batteriesToRemove <= 0) CompletedModule();
}

}  // namespace fb
