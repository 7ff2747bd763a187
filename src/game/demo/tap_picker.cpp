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

void TapPicker::OnFrame() {
    const Input& in = GetScene().input;
    float now = GetScene().time.time;
    bool began = false, ended = false;
    Vec2 at{0, 0};
    if (in.TouchCount() > 0) {
        const Touch& t = in.touches[0];
        began = t.phase == TouchPhase::Began;
        ended = t.phase == TouchPhase::Ended;
        at = t.position;
    } else {
        began = in.mouseWentDown;
        ended = in.mouseWentUp;
        at = in.mousePosition;
    }
    if (began) {
        start = at;
        startTime = now;
    }
    // Presses on UI widgets belong to the UI, not to the boxes behind it.
    bool onUI = UIHitTest(GetScene(), at) != nullptr;
    if (ended && !onUI && now - startTime <= tapMaxTime &&
        glm::distance(at, start) < tapMaxDistance)
        Pick(at);
}

void TapPicker::Pick(Vec2 screenPoint) {
    RaycastHit hit = RaycastFromMainCamera(GetScene(), screenPoint);
    lastHit = hit ? hit.object->name : "";
    GetScene().log.Line(hit ? "Tapped " + lastHit : "Tapped nothing");
    if (label) label->text = hit ? "You tapped " + lastHit : "Drag to turn the boxes";
}

}  // namespace fb
