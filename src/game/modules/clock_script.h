#pragma once
// A clock with one hand set to a random hour. Each tap on the hour button
// moves the hand on one hour; confirm at the target hour (named in the
// instruction list) solves the module, at any other hour fails it.
#include <vector>

#include "engine/component.h"
#include "game/modules/module_class.h"

namespace fb {

class ClockScript : public ModuleClass {
    FB_COMPONENT(ClockScript, ModuleClass)
public:
    static constexpr float kDegreesPerHour = 30;  // twelve hours around the dial

    int hourPosition = 0;   // the hour the hand shows, 1 to 12
    int desiredHour = 0;    // the target hour, 1 to 11; the instruction step shows it
    ObjectRef hourPointer;  // the hand: no turn in its local rotation shows 12
    ObjectRef hourChangeButton;
    ObjectRef confirmButton;
    ObjectRef buttonUsedState;                      // optional: replaces confirm once solved
    std::vector<ObjectRef> materialsToChangeColor;  // 0 gives the button colour, 1 gets it darkened
    ObjectRef pressParticles;                       // particle effect tinted with the button colour
    static void Describe(Describer<ClockScript>& d);

    // The hour button moves the hand on; confirm judges the hour.
    void Interact(Object* interactObject) override;

    void AddHour();  // one hour on, 12 wraps to 1; the hand turns 30 degrees
    bool CheckHourPosition() const { return hourPosition == desiredHour; }
    void SetSpecificHour(int hour);  // the hand set from 12 to `hour`

protected:
    void OnCreate() override;  // moduleType Clock, the target and start hours, the colours

private:
    void TurnHand(int hours);  // the hand turned about its own y axis
    void TintButton();
};

}  // namespace fb
