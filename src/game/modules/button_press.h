#pragma once
// The two looks of a push button: normal and pressed. The pressure meter
// switches them while its button is held.
#include "engine/component.h"

namespace fb {

class ButtonPress : public Component {
    FB_COMPONENT(ButtonPress, Component)
public:
    ObjectRef normalState;   // shown while the button is up
    ObjectRef pressedState;  // shown while it is held down
    static void Describe(Describer<ButtonPress>& d);

    // Shows normalState exactly when `pressed` is false, pressedState exactly
    // when it is true.
    void SetPressedState(bool pressed);
};

}  // namespace fb
