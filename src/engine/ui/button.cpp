/*
 * Gates and runs a button's click listeners. A pointer click and the Click operation both end in
 * Click, which checks IsInteractable itself.
 */
#include "engine/ui/button.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"

namespace fb {

FB_DEFINE_COMPONENT(Button)

void Button::Describe(Describer<Button>& d) {
    d.Field("interactable", &Button::interactable);
    d.Field("onClick", &Button::onClick);
    d.Operation("Click", &Button::Click);
}

bool Button::IsInteractable() const {
    // One enabled CanvasGroup with interactable off, on this object or above it, is enough to
    // refuse the click.
    return interactable && IsActiveAndEnabled() && UIGroupStateOf(Owner()).interactable;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Reported before the listeners run: one of them may destroy the button.
    GetScene().ControlTapped(Owner(), IsInteractable());
    Click();
}

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke(GetScene(), "UI: click listener", Owner().Path());
}

}  // namespace fb
