#include "game/controller/module_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/ui_plan.h"
#include "game/modules/module_class.h"

namespace fb {

namespace {

// A fingertip is about 44 CSS px, and the narrowest phone we support is 360
// CSS px across: the same share of any screen's shorter side.
constexpr float kFingerShareOfWidth = 44.0f / 360.0f;

// A mesh whose middle sits farther than this from the module's face belongs to
// another face of the bomb.
constexpr float kOnFaceDepth = 0.35f;

// The module's pose undone, computed once for all the points of a measure.
struct ModuleSpace {
    explicit ModuleSpace(const Object& module)
        : unturn(glm::inverse(module.Rotation())),
          origin(module.Position()),
          scale(glm::max(module.LossyScale(), Vec3(1e-6f))) {}
    Vec3 operator()(Vec3 world) const { return (unturn * (world - origin)) / scale; }
    Quat unturn;
    Vec3 origin;
    Vec3 scale;
};

// Adds the unit boxes of the meshes on `o` and below it (active objects only,
// as they are drawn); `world` is o's LocalToWorld, built down the tree in
// the same order of products as Object::LocalToWorld.
void AddFace(const Object& o, const Mat4& world, const ModuleSpace& local, FaceBox& box) {
    const ClassInfo& mesh = MeshRenderer::StaticClass();
    for (auto& c : o.Components()) {
        if (c->IsBeingDestroyed() || !c->Class().IsA(mesh)) continue;
        if (std::abs(local(Vec3(world[3])).z) > kOnFaceDepth) continue;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    box.Add(local(Vec3(world * Vec4(x, y, z, 1.0f))));
    }
    for (auto& child : o.Children())
        if (child->ActiveSelf())
            AddFace(*child, world * child->transform.LocalMatrix(), local, box);
}

void Mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void Mix(uint64_t& h, float v) {
    uint32_t bits;  // the browser build's library has no std::bit_cast
    std::memcpy(&bits, &v, sizeof bits);
    Mix(h, static_cast<uint64_t>(bits));
}
void Mix(uint64_t& h, const void* p) {
    Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
}

// Everything of the subtree that the face's box reads below the module's own
// pose: which objects are active, which components they hold, their local
// transforms. Inactive subtrees count only as inactive, as the box skips them.
void Fingerprint(const Object& o, uint64_t& h) {
    const Transform& t = o.transform;
    for (int i = 0; i < 3; ++i) {
        Mix(h, t.localPosition[i]);
        Mix(h, t.localScale[i]);
    }
    for (int i = 0; i < 4; ++i)
        Mix(h, t.localRotation[i]);
    Mix(h, static_cast<uint64_t>(o.Components().size()));
    for (auto& c : o.Components()) {
        Mix(h, c.get());
        Mix(h, &c->Class());
        Mix(h, static_cast<uint64_t>(c->IsBeingDestroyed()));
    }
    Mix(h, static_cast<uint64_t>(o.Children().size()));
    for (auto& child : o.Children()) {
        Mix(h, child.get());
        Mix(h, static_cast<uint64_t>(child->ActiveSelf()));
        if (child->ActiveSelf()) Fingerprint(*child, h);
    }
}

uint64_t SubtreeFingerprint(const Object& module) {
    uint64_t h = module.ActiveInHierarchy() || module.IsPrefab() ? 1 : 2;
    Fingerprint(module, h);
    return h;
}

// The same part of a module: the object hit is the part's own, or one above or
// below it inside the module (a key's cap, a switch's lever).
bool SamePart(const Object& hit, const Object& part, const Object& module) {
    for (const Object* o = &hit; o && o != &module; o = o->Parent())
        if (o == &part) return true;
    for (const Object* o = &part; o && o != &module; o = o->Parent())
        if (o == &hit) return true;
    return &hit == &part;
}

// Whether a fingertip on this part reaches it wherever it lands: every point
// of the finger's square around the part's drawn middle (corners, edge
// middles, centre) casts onto the same part. A part off screen, or hidden
// behind another object, is not held against its module.
bool FingerReaches(Scene& scene, const Camera& camera, const Collider& collider,
                   const Object& module, float finger) {
    const Vec2 screen = scene.input.screenSize;
    const Vec3 at =
        camera.WorldToScreenPoint(collider.Owner().TransformPoint(collider.center), screen);
    const Vec2 centre(at.x, at.y);
    if (at.z <= 0 || centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
        return true;
    if (RaycastFromMainCamera(scene, centre).collider != &collider) return true;
    const float half = finger / 2 - 1;
    for (float dx : {-half, 0.0f, half})
        for (float dy : {-half, 0.0f, half}) {
            RaycastHit hit = RaycastFromMainCamera(scene, centre + Vec2(dx, dy));
            if (!hit || !SamePart(*hit.object, collider.Owner(), module)) return false;
        }
    return true;
}

}  // namespace

Vec3 ToModuleSpace(const Object& module, Vec3 world) {
    return ModuleSpace(module)(world);
}

FaceBox MeasureFace(const Object& module) {
    FaceBox box;
    if (!module.ActiveInHierarchy() && !module.IsPrefab()) return box;
    AddFace(module, module.LocalToWorld(), ModuleSpace(module), box);
    return box;
}

float FingerPixels(Vec2 screenSize) {
    return std::min(screenSize.x, screenSize.y) * kFingerShareOfWidth;
}

bool MeasurePartsFitFinger(ModuleClass& module) {
    Scene& scene = module.GetScene();
    Camera* camera = Camera::Main(scene);
    if (!camera) return true;
    const float finger = FingerPixels(scene.input.screenSize);
    for (Collider* c : module.Owner().GetComponentsInChildren<Collider>())
        if (c->IsActiveAndEnabled() && !FingerReaches(scene, *camera, *c, module.Owner(), finger))
            return false;
    return true;
}

ModuleMeasures::Entry ModuleMeasures::Fresh(const Object& module) {
    Entry e;
    e.module = module.Handle();
    return e;
}

ModuleMeasures::Entry& ModuleMeasures::EntryFor(const Object& module) {
    auto found = entries.find(&module);
    if (found != entries.end()) {
        // An object made where a measured one was freed starts afresh.
        if (found->second.module.Get() != &module) found->second = Fresh(module);
        return found->second;
    }
    if (entries.size() >= pruneAt) {
        std::erase_if(entries, [](const auto& e) { return !e.second.module; });
        pruneAt = std::max<size_t>(64, entries.size() * 2);
    }
    return entries.emplace(&module, Fresh(module)).first->second;
}

const FaceBox& ModuleMeasures::Face(const Object& module) {
    Entry& e = EntryFor(module);
    const uint64_t subtree = SubtreeFingerprint(module);
    const Mat4 pose = module.LocalToWorld();
    if (!e.faceKnown || e.faceSubtree != subtree || e.facePose != pose) {
        e.face = MeasureFace(module);
        e.faceSubtree = subtree;
        e.facePose = pose;
        e.faceKnown = true;
    }
    return e.face;
}

ModuleMeasures::View ModuleMeasures::ViewOf(Scene& scene) {
    View v;
    v.screen = scene.input.screenSize;
    if (const Camera* camera = Camera::Main(scene)) {
        v.camera = camera;
        v.pose = camera->Owner().LocalToWorld();
        v.fieldOfView = camera->fieldOfView;
        v.fitAspect = camera->fitAspect;
        v.nearClip = camera->nearClip;
        v.farClip = camera->farClip;
    }
    return v;
}

bool ModuleMeasures::PartsFitFinger(ModuleClass& module) {
    Scene& scene = module.GetScene();
    Entry& e = EntryFor(module.Owner());
    const View view = ViewOf(scene);
    const uint64_t colliders = CollidersVersion(scene);
    const uint64_t moves = scene.MoveVersion();
    if (!e.fitKnown || !(e.fitView == view) || e.fitColliders != colliders || e.fitMoves != moves) {
        e.fits = MeasurePartsFitFinger(module);
        e.fitView = view;
        e.fitColliders = colliders;
        e.fitMoves = moves;
        e.fitKnown = true;
    }
    return e.fits;
}

const std::vector<ModuleClass*>& ModuleMeasures::ModulesOf(const Object& bomb) {
    Scene& scene = bomb.GetScene();
    const uint64_t members = scene.ShownUI().MembersVersion();
    if (modulesBomb != &bomb || modulesMembers != members) {
        allModules = bomb.GetComponentsInChildren<ModuleClass>(true);
        modulesBomb = &bomb;
        modulesMembers = members;
    }
    activeModules.clear();
    for (ModuleClass* m : allModules)
        if (m->Owner().ActiveInHierarchy() && !m->IsBeingDestroyed()) activeModules.push_back(m);
    return activeModules;
}

}  // namespace fb
