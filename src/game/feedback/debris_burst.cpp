#include "game/feedback/debris_burst.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(DebrisBurst)

namespace {

// Pieces shrink away over this last share of their lifetime.
constexpr float kShrinkShare = 0.35f;

// The pieces' own fixed-seed generator: a look must not move the shared
// generator, whose draws decide what the game deals next (a seeded run's
// next bomb, the wire-order game's order, stay what they were without it).
struct PieceRandom {
    uint32_t state;
    float Range(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
};

}  // namespace

void DebrisBurst::Describe(Describer<DebrisBurst>& d) {
    d.Field("count", &DebrisBurst::count);
    d.Field("colors", &DebrisBurst::colors);
    d.Field("speed", &DebrisBurst::speed);
    d.Field("size", &DebrisBurst::size);
    d.Field("lifetime", &DebrisBurst::lifetime);
    d.Field("gravity", &DebrisBurst::gravity);
    d.State("age", &DebrisBurst::age);
}

void DebrisBurst::OnEnable() {
    // As with particle bursts, the throw comes in the next frame step: code
    // that copies the effect may still move it first.
    pending = true;
}

void DebrisBurst::Throw() {
    Scene& scene = GetScene();
    PieceRandom random{0x9e3779b9u + static_cast<uint32_t>(throws++)};
    for (Piece& old : pieces)
        if (old.object) scene.Destroy(old.object.Get());
    pieces.clear();
    age = 0;
    const int n = std::clamp(count, 0, kMaxCount);
    for (int i = 0; i < n; ++i) {
        Object& o = scene.CreateObject("Debris" + std::to_string(i), &Owner());
        auto& mesh = o.AddComponent<MeshRenderer>();
        mesh.mesh = MeshKind::Cube;
        mesh.SetColor(colors.empty() ? Color{0.2f, 0.21f, 0.24f, 1}
                                     : colors[static_cast<size_t>(i) % colors.size()]);
        Piece p;
        p.object = o.Handle();
        // Flat shards and chunks: one side thinner than the others.
        const float edge = size * random.Range(0.4f, 1.0f);
        p.scale = Vec3(edge, edge * random.Range(0.25f, 0.6f), edge * random.Range(0.5f, 1.0f));
        o.transform.localScale = p.scale;
        // Outwards on a wide cone around straight up, some towards the viewer.
        Vec3 dir(random.Range(-1.0f, 1.0f), random.Range(0.3f, 1.0f), random.Range(-0.8f, 0.4f));
        p.velocity = glm::normalize(dir) * speed * random.Range(0.45f, 1.0f);
        p.spinAxis =
            glm::normalize(Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.5f));
        p.spinDegrees = random.Range(200.0f, 720.0f);
        pieces.push_back(p);
    }
}

void DebrisBurst::OnFrame() {
    if (pending) {
        pending = false;
        Throw();
        return;
    }
    if (pieces.empty()) return;
    Scene& scene = GetScene();
    const float dt = scene.time.deltaTime;
    age += dt;
    const bool over = age >= lifetime;
    const float shrinkFrom = lifetime * (1 - kShrinkShare);
    const float left =
        age <= shrinkFrom ? 1 : std::max(0.0f, (lifetime - age) / (lifetime * kShrinkShare));
    for (Piece& p : pieces) {
        Object* o = p.object.Get();
        if (!o) continue;
        if (over) {
            scene.Destroy(o);
            continue;
        }
        p.velocity.y -= gravity * dt;
        // The pieces live in the effect's space, which does not turn.
        o->transform.localPosition += p.velocity * dt;
        o->transform.localRotation =
            AngleAxis(p.spinDegrees * dt, p.spinAxis) * o->transform.localRotation;
        o->transform.localScale = p.scale * left;
    }
    if (over) pieces.clear();
    scene.ObjectsMoved();
}

}  // namespace fb
