/*
 * Emits particles in bursts and ages them frame by frame until they expire. Enabling only marks a
 * burst as pending; the next OnFrame turns that into a Play(), which appends to the one list that
 * Simulate moves, fades and prunes. Disabling drops both the mark and the particles.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(ParticleBurst)

void ParticleBurst::Describe(Describer<ParticleBurst>& d) {
    d.Field("startColor", &ParticleBurst::startColor);
    d.Field("count", &ParticleBurst::count);
    d.Field("startSpeed", &ParticleBurst::startSpeed);
    d.Field("startSize", &ParticleBurst::startSize);
    d.Field("lifetime", &ParticleBurst::lifetime);
    d.Field("gravity", &ParticleBurst::gravity);
    d.Field("playOnCreate", &ParticleBurst::playOnCreate);
    d.Operation("Play", &ParticleBurst::Play);
    d.Operation("Stop", &ParticleBurst::Stop);
    d.Operation("Clear", &ParticleBurst::Clear);
}

void ParticleBurst::Play() {
    // A direct Play() also uses up a waiting burst, so the next OnFrame does not emit a second
    // one.
    pending = false;
    Scene& scene = GetScene();
    int n = std::clamp(count, 0, kMaxCount);
    if (n != count)
        scene.log.Warning("RENDER: ParticleBurst count " + std::to_string(count) +
                              " is outside 0.." + std::to_string(kMaxCount) + "; using " +
                              std::to_string(n),
                          Owner().Path());
    Vec3 origin = Owner().Position();
    particles.reserve(particles.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Uniform direction on the unit sphere: z uniform in [-1, 1], angle uniform.
        float z = scene.random.Range(-1.0f, 1.0f);
        float angle = scene.random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // Radius of the sphere's circle at height z: z = 0.6 gives r = 0.8, so the direction has
        // length 1. The max keeps rounding from passing a negative number to sqrt.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = Vec3(r * std::cos(angle), r * std::sin(angle), z) * startSpeed;
        p.size = startSize;
        p.lifetime = lifetime;
        p.startColor = startColor;
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleBurst::Stop() {
    pending = false;
}

void ParticleBurst::Clear() {
    particles.clear();
}

void ParticleBurst::OnEnable() {
    if (playOnCreate) pending = true;
}

void ParticleBurst::OnDisable() {
    pending = false;
    particles.clear();
}

void ParticleBurst::OnFrame() {
    // Simulating first means a pending burst is drawn at its origin with full alpha before it
    // starts to age.
    Simulate(GetScene().time.deltaTime);
    if (pending) Play();
}

void ParticleBurst::Simulate(float dt) {
    // A little slack, so that a lifetime of 1 s ends after 60 frames of 1/60 s
    // even when the float sum of frame times comes out just below 1.
    constexpr float kSlack = 1e-4f;
    for (auto& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        // With a lifetime of 2, an age of 0.5 leaves 0.75 of the starting alpha. A lifetime of
        // zero or less skips the division, and the particle is removed below.
        float left = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
        p.color = WithAlpha(p.startColor, p.startColor.a * std::clamp(left, 0.0f, 1.0f));
    }
    std::erase_if(particles, [](const Particle& p) { return p.age + kSlack >= p.lifetime; });
}

}  // namespace fb
