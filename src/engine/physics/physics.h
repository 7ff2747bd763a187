#pragma once
// Box and sphere colliders, and the nearest-hit ray cast among the enabled
// colliders of active objects (no length limit).
//
// A cast tries the scene's colliders (a list kept until components or objects
// are added, removed or moved to another parent), each at its object's world
// pose; a box keeps the inverse of its last world matrix and inverts again
// only when that matrix changed.
//
// Casts from the main camera are shared within a frame: every module asks
// whether this frame's tap landed on it, and they all get the answer of one
// cast, whatever the number of modules. The answer is kept until the frame
// ends, the camera's ray differs, or something that can change a cast happens:
// a collider is enabled, disabled or destroyed (its object activated,
// deactivated or destroyed included), or an object that holds a collider in
// its subtree moves through the engine (SetPosition, SetRotation, SetParent,
// animation). Changes elsewhere (UI, objects without colliders) keep the
// answer. Code that writes `transform` fields of collider objects directly and
// casts again in the same frame calls Scene::ObjectsMoved().
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/camera.h"

namespace fb {

class Scene;

// Where a collider's object is in the world, as the cast's walk computed it.
struct ColliderPose {
    Mat4 world;  // the object's LocalToWorld()
    Vec3 lossyScale;
};

class Collider : public Component {
    FB_COMPONENT(Collider, Component)
public:
    Vec3 center{0, 0, 0};  // in the object's local space
    static void Describe(Describer<Collider>& d);
    // Distance along the ray to the first hit, or a negative value.
    float Intersect(const Ray& ray) const;
    // The same, with the object's pose already known.
    virtual float Intersect(const Ray& ray, const ColliderPose& pose) const = 0;

protected:
    // A collider that comes or goes changes what this frame's casts hit.
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
    FB_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1, 1, 1};  // local space, scaled by the object's world scale
    static void Describe(Describer<BoxCollider>& d);
    using Collider::Intersect;
    float Intersect(const Ray& ray, const ColliderPose& pose) const override;

private:
    // The inverse of the last world matrix seen: objects mostly stand still.
    mutable Mat4 invertedWorld{0.0f};
    mutable Mat4 inverse{1.0f};
};

class SphereCollider : public Collider {
    FB_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;  // scaled by the largest axis of the object's world scale
    static void Describe(Describer<SphereCollider>& d);
    using Collider::Intersect;
    float Intersect(const Ray& ray, const ColliderPose& pose) const override;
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
// there is no main camera. Shared within a frame (see above).
RaycastHit RaycastFromMainCamera(Scene& scene, Vec2 screenPoint);

// Whether the object or anything below it has a collider component.
bool HoldsCollider(const Object& object);
// Forgets this frame's shared casts when the object's move or change can
// alter them (it holds a collider in its subtree); the engine calls it
// wherever it moves, activates or destroys objects.
void ForgetCastsThrough(Object& object);
// Changes whenever something may have changed what a cast hits: a collider
// enabled, disabled or destroyed (with its object's activation), or an object
// holding a collider moved through the engine. Together with
// Scene::MoveVersion (moves written by hand) and the camera's pose, it keys
// answers kept across frames that come from casts (a module's fingertip
// measure). Reading it is what makes later changes advance it.
uint64_t CollidersVersion(Scene& scene);

// The answers RaycastFromMainCamera gave this frame; the scene holds one.
struct RaycastCache {
    struct Entry {
        Ray ray;
        RaycastHit hit;
    };
    long frame = -1;
    uint64_t moveVersion = 0;  // Scene::MoveVersion: moves the engine did not see
    std::vector<Entry> entries;
    // Something a cast hits may have changed: the answers go, and the
    // collider version advances if anyone has read it since it last did.
    void Forget() {
        entries.clear();
        if (versionRead) ++version;
        versionRead = false;
    }
    // Whether a change must be looked into: an answer is kept or the version was read.
    bool Watched() const { return versionRead || !entries.empty(); }
    uint64_t version = 0;  // CollidersVersion
    bool versionRead = false;
    // Every collider of the scene's objects in hierarchy order, active or not:
    // a cast tries these instead of walking the whole tree (UI included).
    // Searched again when the scene's membership changes (UIPlan::MembersVersion).
    std::vector<Collider*> colliders;
    uint64_t collidersVersion = ~uint64_t{0};
};

}  // namespace fb
