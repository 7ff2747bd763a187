// Frame cost of the engine itself: components whose per-frame step does nothing,
// and the ray cast among many colliders.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/scene.h"

namespace fb {
namespace {

class Idle : public Component {
    FB_COMPONENT(Idle, Component)
protected:
    void OnFrame() override {}
};
FB_DEFINE_COMPONENT(Idle)

// A component without frame steps, like most of a game's.
class Quiet : public Component {
    FB_COMPONENT(Quiet, Component)
};
FB_DEFINE_COMPONENT(Quiet)

// `objects` objects holding `components` components between them, of which
// only the first `activeObjects` objects are active and `stepped` components
// take a per-frame step; the rest are components without one.
void FrameOfMix(benchmark::State& state, int objects, int components, int activeObjects,
                int stepped) {
    Scene scene;
    std::vector<Object*> all;
    for (int i = 0; i < objects; ++i)
        all.push_back(&scene.CreateObject("O" + std::to_string(i)));
    for (int k = 0; k < components; ++k) {
        Object& o = *all[static_cast<size_t>(k % objects)];
        if (k < stepped)
            o.AddComponent<Idle>();
        else
            o.AddComponent<Quiet>();
    }
    for (int i = activeObjects; i < objects; ++i)
        all[static_cast<size_t>(i)]->SetActive(false);
    scene.Step(1.0f / 60);
    for (auto _ : state)
        scene.Step(1.0f / 60);
    state.SetLabel(std::to_string(components) + " components on " + std::to_string(objects) +
                   " objects, " + std::to_string(activeObjects) + " active, " +
                   std::to_string(stepped) + " stepped");
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FrameOfMix(state, count / 10, count, count / 10, count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The mix of the built-in game in play: 1,087 components on 690 objects, 209
// objects active, 24 components stepped each frame.
void BM_FrameWithTheGamesMix(benchmark::State& state) {
    FrameOfMix(state, 690, 1087, 209, 24);
}
BENCHMARK(BM_FrameWithTheGamesMix)->Unit(benchmark::kMicrosecond);

void BM_RaycastAmong100Colliders(benchmark::State& state) {
    Scene scene;
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -20};
    cam.AddComponent<Camera>();
    for (int i = 0; i < 100; ++i) {
        Object& o = scene.CreateObject("Box" + std::to_string(i));
        o.transform.localPosition = {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5,
                                     0};
        if (i % 2)
            o.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
        else
            o.AddComponent<SphereCollider>().radius = 0.4f;
    }
    for (auto _ : state) {
        scene.ObjectsMoved();  // a cast of its own, not the answer shared in the frame
        benchmark::DoNotOptimize(RaycastFromMainCamera(scene, {540, 960}));
    }
}
BENCHMARK(BM_RaycastAmong100Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fb
