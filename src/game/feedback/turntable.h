#pragma once
// Turntable: turns its object slowly about the vertical axis, as a thing on
// show in a shop window (the menu's bomb). The turn starts from the rest
// rotation the content gives each time the object is shown, so every visit of
// the menu opens on the same view; a slow nod about x keeps the top in sight.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace fb {

class Turntable : public Component {
    FB_COMPONENT(Turntable, Component)
public:
    float degreesPerSecond = 12;  // the turn about the vertical axis
    float nodDegrees = 4;         // amplitude of the nod about x
    float nodSeconds = 6;         // one whole nod
    float seconds = 0;            // game time since the object was shown
    static void Describe(Describer<Turntable>& d);

    // The local rotation after `time` seconds of turning from `rest`.
    Quat RotationAt(float time) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Turn();
    Quat rest{1, 0, 0, 0};  // the rotation the content gave
};

}  // namespace fb
