#pragma once
// A button under a hinged cover: the first tap opens the cover, the second
// presses the button and solves it. Any tool works.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "game/modules/module_class.h"

namespace fb {

class CoveredButtonModuleScript : public ModuleClass {
    FB_COMPONENT(CoveredButtonModuleScript, ModuleClass)
public:
    ObjectRef buttonUp;                             // the button before it is pressed
    ObjectRef buttonPressed;                        // the pressed button
    ObjectRef pressParticles;                       // not used by this kind
    std::string instructionsName;                   // text of the module's instruction step
    bool isCovered = true;                          // the cover is still closed
    Ref<Animator> coverAnimator;                    // takes the trigger "Open"
    std::vector<ObjectRef> materialsToChangeColor;  // 0 gives the colour, 1 gets the pressed one
    static void Describe(Describer<CoveredButtonModuleScript>& d);

    // Vibration, then Use, then the tip cleared.
    void Interact(Object* interactObject) override;
    // Opens the cover (silently), or, once open, presses and solves the button.
    void Use();

    // The cap's colour (materialsToChangeColor entry 0); one tap opens, one presses.
    ModuleLook Look() override;
    int TapsInAll() const override { return 2; }
    int TapsStillNeeded() const override { return completed ? 0 : (isCovered ? 2 : 1); }

protected:
    void OnCreate() override;  // pressed colour, button up, kind, interactable
};

}  // namespace fb
