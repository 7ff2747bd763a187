#pragma once
// A holder of batteries taken out one per tap, first child first; each flies
// off the bomb. The last one solves the module. Any tool works.
#include <algorithm>
#include <vector>

#include "engine/component.h"
#include "game/modules/module_class.h"

namespace fb {

class BatteryRemoveScript : public ModuleClass {
    FB_COMPONENT(BatteryRemoveScript, ModuleClass)
public:
    ObjectRef batteries;             // parent of the battery objects
    std::vector<ObjectRef> battery;  // its children, in order
    int batteriesToRemove = 0;       // batteries still in the holder
    static void Describe(Describer<BatteryRemoveScript>& d);

    // Vibration, then RemoveBattery, then the tip cleared.
    void Interact(Object* interactObject) override;
    // The next battery flies off (ObjectVisualRemoval) with the remove sound;
    // the last one solves the module.
    void RemoveBattery();

    int TapsInAll() const override { return std::max(static_cast<int>(battery.size()), 1); }
    int TapsStillNeeded() const override { return completed ? 0 : std::max(batteriesToRemove, 1); }

protected:
    void OnCreate() override;  // kind, interactable, the batteries
};

}  // namespace fb
