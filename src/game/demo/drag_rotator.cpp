/*
 * Turns the owning object by the pointer's movement in each frame, reading the first touch, or the
 * held mouse when no finger is down.
 */
#include "game/demo/drag_rotator.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(DragRotator)

void DragRotator::Describe(Describer<DragRotator>& d) {
    d.Field("degreesPerPixel", &DragRotator::degreesPerPixel).State("drags", &DragRotator::drags);
}

void DragRotator::OnFrame() {
    const Input& in = GetScene().input;
    Vec2 delta{0, 0};
    bool active = false;
    if (in.TouchCount() > 0) {
        const Touch& t = in.touches[0];
        active = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
        delta = t.deltaPosition;
    } else if (in.mouseHeld) {
        active = true;
        delta = in.mouseDelta;
    }
    if (active && !dragging && delta != Vec2(0, 0)) ++drags;
    dragging = active;
    if (!active || delta == Vec2(0, 0)) return;
    // The face towards the viewer follows the finger: right drags turn it right, up drags up.
    Quat turn = AngleAxis(-delta.x * degreesPerPixel, {0, 1, 0}) *
                AngleAxis(delta.y * degreesPerPixel, {1, 0, 0});
    // Multiplying from the left turns about the parent's axes, so a drag looks the same however
    // the object already stands. At 0.3 degrees per pixel, 100 pixels to the right give -30
    // degrees about y. Normalizing keeps rounding errors from building up over many frames.
    Owner().transform.localRotation = glm::normalize(turn * Owner().transform.localRotation);
}

}  // namespace fb
