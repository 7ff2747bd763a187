#include "game/feedback/turntable.h"

#include <cmath>
#include <numbers>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(Turntable)

void Turntable::Describe(Describer<Turntable>& d) {
    d.Field("degreesPerSecond", &Turntable::degreesPerSecond);
    d.Field("nodDegrees", &Turntable::nodDegrees);
    d.Field("nodSeconds", &Turntable::nodSeconds);
    d.State("seconds", &Turntable::seconds);
}

void Turntable::OnCreate() {
    rest = Owner().transform.localRotation;
}

void Turntable::OnEnable() {
    seconds = 0;
    Turn();
}

Quat Turntable::RotationAt(float time) const {
    // The yaw grows without bound; keep it in one turn so float steps stay fine.
    const float yaw = std::fmod(degreesPerSecond * time, 360.0f);
    float nod = 0;
    if (nodSeconds > 0)
        nod = nodDegrees * static_cast<float>(std::sin(2 * std::numbers::pi *
                                                       static_cast<double>(time / nodSeconds)));
    // The tilt stays towards the viewer (applied last, about the parent's x)
    // while the bomb turns under it about its own vertical.
    const Vec3 e = EulerAngles(rest);
    return AngleAxis(e.x + nod, Vec3(1, 0, 0)) * AngleAxis(e.y + yaw, Vec3(0, 1, 0)) *
           AngleAxis(e.z, Vec3(0, 0, 1));
}

void Turntable::OnFrame() {
    seconds += GetScene().time.deltaTime;
    Turn();
}

void Turntable::Turn() {
    Owner().transform.localRotation = RotationAt(seconds);
    GetScene().ObjectsMoved();  // a written transform must reach the ray casts' cache
}

}  // namespace fb
