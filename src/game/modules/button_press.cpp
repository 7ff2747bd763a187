#include "game/modules/button_press.h"

#include "engine/errors.h"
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
        EmptyReference(*this, "ButtonPress.SetPressedState", "normalState");
    if (pressedState)
        pressedState->SetActive(pressed);
    else
        EmptyReference(*this, "ButtonPress.SetPressedState", "pressedState");
}

}  // namespace fb
