/*
 * Shows a defused bomb's success: its lamps light, then the bomb is carried off. ShowBombDefused
 * finds the StatusLight components under the bomb and lights each once. BombDeparture::Start
 * records the pose and resets the age, and OnFrame then places the bomb from that pose until
 * `seconds` have passed.
 */
#include "game/controller/bomb_moments.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(StatusLight)
FB_DEFINE_COMPONENT(BombDeparture)

void StatusLight::Describe(Describer<StatusLight>& d) {
    d.Field("defusedColor", &StatusLight::defusedColor);
    d.Field("defusedScale", &StatusLight::defusedScale);
    d.State("defused", &StatusLight::defused);
}

void StatusLight::ShowDefused() {
    // The guard keeps the scale from compounding: two multiplications by 1.35 would give about
    // 1.82.
    if (defused) return;
    defused = true;
    if (auto* lamp = Owner().GetComponent<MeshRenderer>()) {
        lamp->SetColor(defusedColor);
        lamp->SetFloat("_Unlit", 1);  // a lit lamp is its own light
    }
    Owner().transform.localScale *= defusedScale;
}

void ShowBombDefused(Object& bomb) {
    for (StatusLight* light : bomb.GetComponentsInChildren<StatusLight>())
        light->ShowDefused();
}

void BombDeparture::Describe(Describer<BombDeparture>& d) {
    d.Field("seconds", &BombDeparture::seconds);
    d.Field("rise", &BombDeparture::rise);
    d.Field("spinDegrees", &BombDeparture::spinDegrees);
    d.State("age", &BombDeparture::age);
    d.State("start", &BombDeparture::start);
}

BombDeparture& BombDeparture::Start(Object& bomb) {
    BombDeparture* departure = bomb.GetComponent<BombDeparture>();
    if (!departure) departure = &bomb.AddComponent<BombDeparture>();
    departure->age = 0;
    departure->start = bomb.Position();
    departure->startRotation = bomb.Rotation();
    return *departure;
}

void BombDeparture::OnFrame() {
    if (seconds <= 0 || age >= seconds) return;
    age = std::min(seconds, age + GetScene().time.deltaTime);
    // With the defaults, age 0.3 gives t 0.5 and eased 0.25: up 0.625 units, turned 50 degrees.
    // Both are measured from the recorded pose, so frame steps add no drift.
    const float t = age / seconds;
    const float eased = t * t;  // starts slowly, leaves fast
    Object& bomb = Owner();
    bomb.SetPosition(start + Vec3(0, rise * eased, 0));
    bomb.SetRotation(AngleAxis(spinDegrees * eased, Vec3(0, 1, 0)) * startRotation);
}

}  // namespace fb
