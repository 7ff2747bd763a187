/*
 * Moves a part in a straight line, frame by frame, from the moment RemoveFromPlay sets the
 * removing flag until OnFrame finds it too far from its start or too low and destroys it.
 */
#include "game/modules/object_visual_removal.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(ObjectVisualRemoval)

void ObjectVisualRemoval::Describe(Describer<ObjectVisualRemoval>& d) {
    d.Field("distanceFromOrigin", &ObjectVisualRemoval::distanceFromOrigin);
    d.Field("direction", &ObjectVisualRemoval::direction);
    d.Field("speed", &ObjectVisualRemoval::speed);
    d.Field("hudZ", &ObjectVisualRemoval::hudZ);
    d.State("originalPosition", &ObjectVisualRemoval::originalPosition);
    d.State("removing", &ObjectVisualRemoval::removing);
    d.Operation("RemoveFromPlay", &ObjectVisualRemoval::RemoveFromPlay);
}

void ObjectVisualRemoval::RemoveFromPlay() {
    // Detaching comes before the start position is taken, so a turning parent can no longer carry
    // the part and add to the measured distance.
    Owner().SetParent(nullptr, true);
    originalPosition = Owner().Position();
    removing = true;
}

void ObjectVisualRemoval::OnFrame() {
    if (!removing) return;
    Object& part = Owner();
    const Vec3 position = part.Position();
    // The end test uses the position before this frame's step, so the part can overshoot the limit
    // by one step.
    if (glm::distance(position, originalPosition) > distanceFromOrigin || position.z < hudZ) {
        removing = false;
        GetScene().Destroy(&part);
        return;
    }
    // Along its own axes (rotation only, as a translation in local space is).
    part.SetPosition(position + part.Rotation() * (direction * speed * GetScene().time.deltaTime));
}

}  // namespace fb
