#pragma once
// A pin that the player drags out. The pin follows the drag along its
// direction; letting go after a drag longer than a tenth of the screen width
// pulls it out (it flies away) and solves the module, a shorter drag snaps it
// back. The bomb does not turn while the pin is dragged.
#include "engine/component.h"
#include "engine/math.h"
#include "game/modules/module_class.h"

namespace fb {

class PullModuleScript : public ModuleClass {
    FB_COMPONENT(PullModuleScript, ModuleClass)
public:
    // Fraction of the screen width a drag must exceed.
    static constexpr float kPullScreenFraction = 0.1f;

    float pulledValue = 0;   // length of the current drag, pixels
    ObjectRef pullObject;    // the pin; its removal component makes it fly away
    float pullDistance = 2;  // pixels to exceed; a tenth of the screen width once created
    float pullScreenPercentage = 0.1f;        // not read: the fraction is kPullScreenFraction
    Vec3 pullDirection{0, 0, 1};              // local direction the pin moves in while dragged
    Vec3 restPosition{0, 0, 0};               // the pin's local position at creation
    float pulledObjectPositionVariation = 5;  // local units the pin moves at a full drag
    static void Describe(Describer<PullModuleScript>& d);

    void CompletedModule() override { ModuleClass::CompletedModule(); }

protected:
    void OnCreate() override;  // moduleType PullPin, the rest position, the drag length
    void OnFrame() override;   // activation, then the drag check while active

private:
    void CheckDrag();
    void Grab(Vec2 at);  // a drag starts on the pin
    void MovePin();      // the pin follows the drag, up to its full travel
    void CheckPull();    // on release: pulled out, or back to rest
    void Reset();        // the pin back at rest
    void RemovePin();    // starts the pin's flight away
    bool OnPin(Vec2 screenPoint);
};

}  // namespace fb
