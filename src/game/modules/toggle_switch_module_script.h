#pragma once
// A labelled switch (module type Switch) or toggle (Toggle): each tap flips it
// and reports completion, and it stays tappable afterwards.
#include <string>

#include "engine/component.h"
#include "engine/render/text_mesh.h"
#include "game/modules/module_class.h"

namespace fb {

class ToggleSwitchModuleScript : public ModuleClass {
    FB_COMPONENT(ToggleSwitchModuleScript, ModuleClass)
public:
    std::string switchLabel;  // shown by the instruction step
    Ref<TextMesh> labelText;  // optional: the text on the switch, set to switchLabel upper-cased
    ObjectRef OffState;       // visual of the off position
    ObjectRef OnState;        // visual of the on position
    bool isOn = false;        // start position; every tap flips it
    static void Describe(Describer<ToggleSwitchModuleScript>& d);

    std::string GetLabel() override;  // switchLabel
    // Tap on the switch: vibration, flip and completion (Use), then the tip is cleared.
    void Interact(Object* interactObject) override;
    // Flip and complete without vibration or tip: the switch sound, isOn flipped,
    // its visual shown, completion reported, and the switch active again.
    void Use();

    // The label written on the switch, which the card repeats.
    ModuleLook Look() override;

protected:
    // moduleType Switch unless configured Toggle; label text; own object interactable.
    void OnCreate() override;
    // Shows the configured position. Replaces the base step, so moduleActive
    // keeps its value.
    void OnFirstFrame() override;

private:
    void ShowPosition();  // OffState exactly when off, OnState exactly when on
};

}  // namespace fb
