/*
 * Feeds the frame's input to a tap tracker and, when that reports a tap outside the UI, casts a
 * ray from the main camera and reports what it met in the state, the log and the label.
 */
#include "game/demo/tap_picker.h"

#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/ui/ui_events.h"

namespace fb {

FB_DEFINE_COMPONENT(TapPicker)

void TapPicker::Describe(Describer<TapPicker>& d) {
    d.Field("label", &TapPicker::label)
        .Field("tapMaxTime", &TapPicker::tapMaxTime)
        .Field("tapMaxDistance", &TapPicker::tapMaxDistance)
        .State("lastHit", &TapPicker::lastHit);
}

// The tracker is updated before the UI test, so it follows presses that lie over widgets too.
void TapPicker::OnFrame() {
    const PressFrame press =
        taps.Update(GetScene().input, GetScene().time.time, {tapMaxTime, tapMaxDistance});
    // Presses on UI widgets belong to the UI, not to the boxes behind it.
    if (press.tap && !UIHitTest(GetScene(), press.position)) Pick(press.position);
}

void TapPicker::Pick(Vec2 screenPoint) {
    RaycastHit hit = RaycastFromMainCamera(GetScene(), screenPoint);
    // A miss clears the name, so an earlier hit does not linger in the state.
    lastHit = hit ? hit.object->name : "";
    GetScene().log.Line(hit ? "Tapped " + lastHit : "Tapped nothing");
    if (label) label->text = hit ? "You tapped " + lastHit : "Drag to turn the boxes";
}

}  // namespace fb
