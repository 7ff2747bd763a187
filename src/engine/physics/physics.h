#pragma once
// Box and sphere colliders, and the nearest-hit ray cast among the enabled
// colliders of active objects (no length limit).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/camera.h"

namespace fb {

class Scene;

class Collider : public Component {
    FB_COMPONENT(Collider, Component)
public:
    Vec3 center{0, 0, 0};  // in the object's local space
    static void Describe(Describer<Collider>& d);
    // Distance along the ray to the first hit, or a negative value.
    virtual float Intersect(const Ray& ray) const = 0;
};

class BoxCollider : public Collider {
    FB_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1, 1, 1};  // local space, scaled by the object's world scale
    static void Describe(Describer<BoxCollider>& d);
    float Intersect(const Ray& ray) const override;
};

class SphereCollider : public Collider {
    FB_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;  // scaled by the largest axis of the object's world scale
    static void Describe(Describer<SphereCollider>& d);
    float Intersect(const Ray& ray) const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    Vec3 point{0, 0, 0};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Nearest hit along a ray.
RaycastHit Raycast(Scene& scene, const Ray& ray);
// Nearest hit along the main camera's ray through a screen point; empty when
// there is no main camera.
RaycastHit RaycastFromMainCamera(Scene& scene, Vec2 screenPoint);

}  // namespace fb
