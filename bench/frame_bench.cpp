// Frame cost of the engine itself: components whose per-frame step does nothing,
// and the ray cast among many colliders.
#include <benchmark/benchmark.h>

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

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        Object& o = scene.CreateObject("O" + std::to_string(i));
        for (int j = 0; j < 10; ++j)
            o.AddComponent<Idle>();
    }
    scene.Step(1.0f / 60);
    for (auto _ : state)
        scene.Step(1.0f / 60);
    state.SetLabel(std::to_string(count) + " components");
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
