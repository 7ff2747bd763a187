/*
 * Finds the nearest collider along a ray. RaycastFromMainCamera turns a screen point into a ray
 * and looks for the same ray among the answers kept in the scene's RaycastCache; failing that, it
 * calls Raycast, which runs through the cached collider list and asks each live collider's
 * Intersect for a distance. Enabling or disabling a collider, or calling ForgetCastsThrough on an
 * object that holds one, drops the kept answers.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/ui/ui_plan.h"

namespace fb {

FB_DEFINE_COMPONENT(Collider)
FB_DEFINE_COMPONENT(BoxCollider)
FB_DEFINE_COMPONENT(SphereCollider)

void Collider::Describe(Describer<Collider>& d) {
    d.Field("center", &Collider::center);
}
void BoxCollider::Describe(Describer<BoxCollider>& d) {
    d.Field("size", &BoxCollider::size);
}
void SphereCollider::Describe(Describer<SphereCollider>& d) {
    d.Field("radius", &SphereCollider::radius);
}

float Collider::Intersect(const Ray& ray) const {
    return Intersect(ray, ColliderPose{Owner().LocalToWorld(), Owner().LossyScale()});
}

float BoxCollider::Intersect(const Ray& ray, const ColliderPose& pose) const {
    // Work in the object's local space: a world point origin + t * dir maps to
    // localOrigin + t * localDir, so t stays the world distance.
    if (pose.world != invertedWorld) {
        // The remembered matrix starts as all zeros, which no usable world matrix equals, so the
        // first cast computes the inverse.
        inverse = glm::inverse(pose.world);
        invertedWorld = pose.world;
    }
    const Mat4& toLocal = inverse;
    // The w of 1 applies the translation to the point; the 0 below keeps it out of the direction.
    Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1));
    Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0));
    Vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // Each axis narrows the range of t in which the ray is between that axis's two faces. For a
    // unit box at the origin and a ray from z = -5 along +z, the z axis gives 4.5 to 5.5, and 4.5
    // is returned.
    float tMin = 0, tMax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by almost zero. It is either outside them for
        // its whole length or not limited by them.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        // The ray leaves one pair of faces before it enters another. A box behind the origin also
        // ends here, since tMax is negative while tMin starts at 0.
        if (tMin > tMax) return -1;
    }
    // A ray that starts inside the box does not hit it.
    return tMin > 0 ? tMin : -1;
}

float SphereCollider::Intersect(const Ray& ray, const ColliderPose& pose) const {
    // A mirrored object has a negative scale; the radius needs its magnitude.
    Vec3 s = glm::abs(pose.lossyScale);
    float r = radius * std::max({s.x, s.y, s.z});
    Vec3 c = Vec3(pose.world * Vec4(center, 1.0f));
    Vec3 oc = ray.origin - c;
    // Solves t * t + 2 * b * t + cc = 0, which needs a ray direction of length 1. With radius 0.5
    // at the origin and a ray from z = -5 along +z, b = -5, cc = 24.75 and disc = 0.25, so t =
    // 4.5.
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0) return -1;  // starts inside
    float disc = b * b - cc;
    if (disc < 0) return -1;
    float t = -b - std::sqrt(disc);
    return t > 0 ? t : -1;
}

namespace {

// Depth first, parents before children, as the scene is ordered: of hits at
// the same distance the first one found wins.
void CollectColliders(const Object& o, const ClassInfo& colliderClass,
                      std::vector<Collider*>& out) {
    // Leaves out the whole subtree. Disabled and inactive colliders are still collected, because
    // Raycast checks those states at each cast.
    if (o.IsBeingDestroyed()) return;
    for (auto& c : o.Components())
        if (c->Class().IsA(colliderClass)) out.push_back(static_cast<Collider*>(c.get()));
    for (auto& child : o.Children())
        CollectColliders(*child, colliderClass, out);
}

// The scene's colliders, collected again when its membership changed.
const std::vector<Collider*>& SceneColliders(Scene& scene) {
    RaycastCache& cache = scene.Raycasts();
    const uint64_t members = scene.ShownUI().MembersVersion();
    if (cache.collidersVersion != members) {
        cache.colliders.clear();
        const ClassInfo& colliderClass = Collider::StaticClass();
        for (auto& root : scene.Roots())
            CollectColliders(*root, colliderClass, cache.colliders);
        cache.collidersVersion = members;
    }
    return cache.colliders;
}

bool SameRay(const Ray& a, const Ray& b) {
    return a.origin == b.origin && a.direction == b.direction;
}

}  // namespace

void Collider::OnEnable() {
    GetScene().Raycasts().Forget();
}

void Collider::OnDisable() {
    GetScene().Raycasts().Forget();
}

bool HoldsCollider(const Object& object) {
    const ClassInfo& colliderClass = Collider::StaticClass();
    for (auto& c : object.Components())
        if (c->Class().IsA(colliderClass)) return true;
    for (auto& child : object.Children())
        if (HoldsCollider(*child)) return true;
    return false;
}

void ForgetCastsThrough(Object& object) {
    if (object.IsPrefab()) return;
    RaycastCache& cache = object.GetScene().Raycasts();
    // The cheap test comes first, so the subtree is searched only when there is an answer or a
    // read version to invalidate.
    if (cache.Watched() && HoldsCollider(object)) cache.Forget();
}

uint64_t CollidersVersion(Scene& scene) {
    RaycastCache& cache = scene.Raycasts();
    // Lets the next Forget() advance the version. Several changes between two reads advance it
    // once.
    cache.versionRead = true;
    return cache.version;
}

RaycastHit Raycast(Scene& scene, const Ray& ray) {
    RaycastHit best;
    for (Collider* col : SceneColliders(scene)) {
        Object& o = col->Owner();
        if (!col->Enabled() || col->IsBeingDestroyed() || !o.ActiveInHierarchy() ||
            o.IsBeingDestroyed())
            continue;
        const ColliderPose pose{o.LocalToWorld(), o.LossyScale()};
        float t = col->Intersect(ray, pose);
        // The strict comparison keeps the earlier collider when two are equally far.
        if (t >= 0 && (!best || t < best.distance)) {
            best.collider = col;
            best.object = &o;
            best.distance = t;
            best.point = ray.origin + ray.direction * t;
        }
    }
    return best;
}

RaycastHit RaycastFromMainCamera(Scene& scene, Vec2 screenPoint) {
    Camera* cam = Camera::Main(scene);
    if (!cam) return {};
    const Ray ray = cam->ScreenPointToRay(screenPoint, scene.input.screenSize);
    RaycastCache& cache = scene.Raycasts();
    if (cache.frame != scene.time.frameCount || cache.moveVersion != scene.MoveVersion()) {
        cache.entries.clear();  // a new frame, or moves by hand: nothing a collider did
        cache.frame = scene.time.frameCount;
        cache.moveVersion = scene.MoveVersion();
    }
    for (const RaycastCache::Entry& e : cache.entries)
        if (SameRay(e.ray, ray)) return e.hit;
    RaycastHit hit = Raycast(scene, ray);
    // A miss is kept too, as an empty hit, so repeating that ray costs no second cast.
    cache.entries.push_back({ray, hit});
    return hit;
}

}  // namespace fb
