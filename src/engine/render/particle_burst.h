#pragma once
// Particle bursts: Play() throws `count` particles from the object's world
// position in random directions (from the scene's shared generator, so a seeded
// run repeats exactly). Particles live in world space: moving the object later
// does not move them. Each frame they move, fall with `gravity` and fade: the
// alpha goes linearly from the start colour's alpha to 0 over `lifetime`.
// The renderer draws each live particle as a camera-facing square of its size.
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

struct Particle {
    Vec3 position{0, 0, 0};  // world space
    Vec3 velocity{0, 0, 0};  // world units per second
    float size = 0;          // world units, edge of the square
    float age = 0;           // seconds since emission
    float lifetime = 0;      // age at which it dies
    Color startColor;        // the system's start colour when it was emitted
    Color color;             // what to draw now: startColor with the faded alpha
};

class ParticleBurst : public Component {
    FB_COMPONENT(ParticleBurst, Component)
public:
    Color startColor;        // colour of particles emitted from now on
    int count = 20;          // particles per burst
    float startSpeed = 2;    // world units per second
    float startSize = 0.1f;  // world units
    float lifetime = 1;      // seconds
    float gravity = 0;       // downward acceleration, world units per second squared
    // Bursts when the component is enabled (at creation and at each
    // re-activation). The burst comes in the component's next per-frame step,
    // so code that copies an effect can still set its start colour first.
    bool playOnCreate = true;
    static void Describe(Describer<ParticleBurst>& d);

    static constexpr int kMaxCount = 10000;  // cap on `count` per burst

    void Play();   // emits a burst now (adds to the particles still alive)
    void Stop();   // cancels a burst still waiting; live particles fade out as usual
    void Clear();  // removes every live particle at once
    bool IsAlive() const { return !particles.empty() || pending; }  // alive or waiting
    const std::vector<Particle>& Particles() const { return particles; }

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void Simulate(float dt);

    std::vector<Particle> particles;
    bool pending = false;  // a playOnCreate burst waits for the next frame step
};

}  // namespace fb
