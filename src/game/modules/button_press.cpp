#include "game/modules/button_press.h"

#include "engine/reflect.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(ButtonPress)

void ButtonPress::Describe(Describer<ButtonPress>& d) {
    d.Field("normalState", &ButtonPress::normalState);
    d.Field("pressedState", &ButtonPress::pressedState);
}

void ButtonPress::SetPressedState(bool pressed) {
    // Each look is set on its own, so one missing look still lets the other change.
    if (normalState)
        normalState->SetActive(!pressed);
    else
        GetScene().log.Error("ButtonPress.SetPressedState: normalState is not set", Owner().Path());
    if (pressedState)
        pressedState->SetActive(pressed);
    else
        GetScene().log.Error("ButtonPress.SetPressedState: pressedState is not set",
                             Owner().Path());
}

}  // namespace fb
