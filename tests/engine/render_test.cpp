/*
 * Builds small scenes and checks what the renderer would be given: the meshes, texts, light and
 * particle bursts gathered into a render list. Objects are set up first, frames are stepped where
 * time matters, and CollectRenderList then reads the state of the scene at that moment. The
 * particle tests follow bursts from emission to death, relying on the scene's seed for repeatable
 * results and on steps of 1/60 s for exact ages. The last test covers the colour and float values
 * that a mesh renderer takes from its material.
 */
#include <cmath>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_list.h"
#include "engine/render/text_mesh.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// Matrices are indexed by column first, so the failure message names the column and then the row.
void ExpectNear(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << "at [" << c << "][" << r << "]";
}

using RenderTest = SceneTest;

TEST_F(RenderTest, CollectsEnabledRenderersOnActiveObjectsWithWorldMatrices) {
    Object& root = scene.CreateObject("Root");
    root.transform.localPosition = {1, 2, 3};
    root.transform.localRotation = Euler(0, 90, 0);
    root.transform.localScale = {2, 2, 2};
    auto& shown = root.AddComponent<MeshRenderer>();
    Object& off = scene.CreateObject("Off", &root);
    // Three ways to be left out are set up here: a disabled component, an inactive ancestor and,
    // further down, a prefab.
    off.AddComponent<MeshRenderer>().SetEnabled(false);
    Object& hidden = scene.CreateObject("Hidden", &root);
    hidden.SetActive(false);
    Object& underHidden = scene.CreateObject("UnderHidden", &hidden);
    underHidden.AddComponent<MeshRenderer>();
    underHidden.AddComponent<TextMesh>();
    // Has no renderer of its own, yet its offset must still reach Leaf's world matrix.
    Object& mid = scene.CreateObject("Mid", &root);
    mid.transform.localPosition = {0, 1, 0};
    Object& leaf = scene.CreateObject("Leaf", &mid);
    leaf.transform.localPosition = {1, 0, 0};
    auto& leafMesh = leaf.AddComponent<MeshRenderer>();
    auto& label = leaf.AddComponent<TextMesh>();
    scene.CreatePrefab("Template").AddComponent<MeshRenderer>();

    RenderList list = CollectRenderList(scene);
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].renderer, &shown);
    EXPECT_EQ(list.meshes[1].renderer, &leafMesh);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, &label);
    ExpectNear(list.meshes[0].world, root.LocalToWorld());
    ExpectNear(list.meshes[1].world, leaf.LocalToWorld());
    // Leaf's origin: Root's rotation turns local +x into world -z, scale 2.
    Vec3 origin = Vec3(list.meshes[1].world * Vec4(0, 0, 0, 1));
    // Leaf at (1, 0, 0) plus Mid's (0, 1, 0) gives (1, 1, 0), scaled to (2, 2, 0), turned to (0,
    // 2, -2) and moved by Root's (1, 2, 3) to (1, 4, 1).
    EXPECT_NEAR(origin.x, 1, 1e-5f);
    EXPECT_NEAR(origin.y, 4, 1e-5f);
    EXPECT_NEAR(origin.z, 1, 1e-5f);
}

TEST_F(RenderTest, LightIsTheFirstEnabledOneOrTheDefault) {
    RenderList none = CollectRenderList(scene);
    EXPECT_FALSE(none.light.fromScene);
    EXPECT_LT(none.light.direction.y, 0) << "the default light comes from above";
    EXPECT_GT(none.light.direction.z, 0) << "and from the viewer's side";

    // Created before Sun, so the disabled light would be picked if only the order counted.
    scene.CreateObject("Off").AddComponent<Light>().SetEnabled(false);
    Object& sun = scene.CreateObject("Sun");
    sun.transform.localRotation = Euler(90, 0, 0);
    sun.AddComponent<Light>().intensity = 0.5f;
    // Brighter than Sun but later: the order decides, not the intensity.
    scene.CreateObject("Second").AddComponent<Light>().intensity = 2;
    RenderList list = CollectRenderList(scene);
    EXPECT_TRUE(list.light.fromScene);
    EXPECT_EQ(list.light.intensity, 0.5f);
    EXPECT_NEAR(list.light.direction.y, -1, 1e-5f) << "pitched 90 degrees: straight down";
}

// ---- Particles --------------------------------------------------------------------------

// Emits one burst in a scene seeded with `seed` and returns where the particles
// are after `frames` frames.
std::vector<Vec3> BurstPositions(uint64_t seed, int frames) {
    // A fresh scene for each call, so no random state carries over from an earlier burst.
    Scene s;
    s.SeedAll(seed);
    Object& o = s.CreateObject("Sparks");
    o.transform.localPosition = {1, 2, 3};
    auto& burst = o.AddComponent<ParticleBurst>();
    // Otherwise a burst would also be waiting for the first frame, on top of the one that Play
    // emits.
    burst.playOnCreate = false;
    burst.count = 8;
    burst.gravity = 9.81f;
    burst.Play();
    for (int i = 0; i < frames; ++i)
        s.Step(1.0f / 60);
    std::vector<Vec3> out;
    for (auto& p : burst.Particles())
        out.push_back(p.position);
    return out;
}

TEST_F(RenderTest, SeededBurstsRepeatExactly) {
    auto first = BurstPositions(7, 10);
    ASSERT_EQ(first.size(), 8u);
    // Compared without a tolerance: equal seeds must give the same floats, bit for bit in
    // practice, not just close ones.
    EXPECT_EQ(first, BurstPositions(7, 10));
    EXPECT_NE(first, BurstPositions(8, 10));
    for (Vec3 p : BurstPositions(7, 0))
        EXPECT_EQ(p, Vec3(1, 2, 3)) << "emitted at the object";
}

TEST_F(RenderTest, ParticlesMoveFallFadeAndDieAfterTheirLifetime) {
    Object& o = scene.CreateObject("Sparks");
    auto& burst = o.AddComponent<ParticleBurst>();
    burst.playOnCreate = false;
    burst.count = 5;
    burst.startSpeed = 3;
    burst.lifetime = 0.5f;
    burst.gravity = 10;
    burst.startColor = {1, 0, 0, 0.8f};
    burst.Play();
    // A copy, because the burst's own particles change as frames are stepped.
    std::vector<Particle> start = burst.Particles();
    for (auto& p : start)
        EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);

    Frames(15);  // 0.25 s: half the lifetime
    ASSERT_EQ(burst.Particles().size(), 5u);
    for (size_t i = 0; i < start.size(); ++i) {
        const Particle& p = burst.Particles()[i];
        // The alpha fades in proportion to age: half the lifetime leaves half of 0.8.
        EXPECT_NEAR(p.color.a, 0.4f, 1e-3f);
        // Gravity of 10 over 0.25 s takes 2.5 off the upward speed.
        EXPECT_NEAR(p.velocity.y, start[i].velocity.y - 2.5f, 1e-3f);
        // Speed 3 covers 0.75 in 0.25 s and gravity takes back about 0.3, so even a particle sent
        // straight up has moved about 0.4.
        EXPECT_GT(glm::length(p.position - start[i].position), 0.3f);
    }
    // One entry stands for the whole burst of five particles.
    EXPECT_EQ(CollectRenderList(scene).particles.size(), 1u);

    Frames(14);  // 29 frames: still there
    EXPECT_TRUE(burst.IsAlive());
    Frames(1);  // 30 frames: exactly the lifetime
    EXPECT_FALSE(burst.IsAlive());
    EXPECT_TRUE(CollectRenderList(scene).particles.empty());
}

TEST_F(RenderTest, PlayOnCreateBurstsNextFrameWithTheColourSetAfterCopying) {
    Object& effect = scene.CreatePrefab("Sparks");
    effect.AddComponent<ParticleBurst>().count = 3;
    Object* copy = scene.Instantiate(effect, Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    auto* burst = copy->GetComponent<ParticleBurst>();
    // Set after Instantiate has returned; it still counts because the particles are not emitted
    // until the next frame.
    burst->startColor = {0, 1, 0, 1};
    EXPECT_TRUE(burst->Particles().empty());
    // Code that removes an effect once it is no longer alive must not remove it before it has
    // begun.
    EXPECT_TRUE(burst->IsAlive()) << "a burst is waiting";
    Frames(1);
    ASSERT_EQ(burst->Particles().size(), 3u);
    EXPECT_EQ(burst->Particles()[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(burst->Particles()[0].position, Vec3(0, 1, 0));
}

TEST_F(RenderTest, StopCancelsAWaitingBurstAndClearRemovesParticles) {
    auto& burst = scene.CreateObject("Sparks").AddComponent<ParticleBurst>();
    // Comes before the first frame, while the burst that starts by itself is still waiting.
    burst.Stop();
    Frames(1);
    EXPECT_FALSE(burst.IsAlive());
    burst.CallLater("Play", 0);
    Frames(1);
    // The count is not set in this test, so 20 is the component's default.
    EXPECT_EQ(burst.Particles().size(), 20u) << "the Play operation works as a delayed call";
    burst.Clear();
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(RenderTest, MaterialIsCopiedAtCreationAndFloatsFallBack) {
    Object& asset = scene.CreatePrefab("Red");
    auto& red = asset.AddComponent<Material>();
    red.color = {1, 0, 0, 1};
    red.floats["_Cutoff"] = 0.25f;
    Object& o = scene.CreateObject("Bar");
    // Kept inactive so that the material can be assigned before the renderer's creation step reads
    // it; activating the object then runs that step.
    o.SetActive(false);
    auto& bar = o.AddComponent<MeshRenderer>();
    bar.material = &red;
    o.SetActive(true);
    EXPECT_EQ(bar.GetColor(), red.color);
    EXPECT_EQ(bar.GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(bar.GetFloat("_Missing", 7), 7);
    bar.SetColor({0, 0, 1, 1});
    EXPECT_EQ(red.color, (Color{1, 0, 0, 1})) << "the asset is never changed";
    Object* copy = scene.Instantiate(o);
    // Taking the colour afresh from the material would give red, so blue shows that the renderer's
    // own value was carried over.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetColor(), (Color{0, 0, 1, 1}))
        << "a copy keeps the renderer's own colour";
}

}  // namespace
}  // namespace fb::test
