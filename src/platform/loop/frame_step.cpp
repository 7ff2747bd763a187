#include "platform/loop/frame_step.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/scene.h"
#include "platform/loop/pause_gate.h"

namespace fb {

namespace {
constexpr float kFixedFrameSeconds = 1.0f / 60;
constexpr float kMaxFrameSeconds = 0.1f;
}  // namespace

float FrameClock::Next(double nowSeconds) {
    if (fixed) return kFixedFrameSeconds;
    float dt = started ? static_cast<float>(nowSeconds - last) : kFixedFrameSeconds;
    started = true;
    last = nowSeconds;
    return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

void StepGame(Scene& scene, InputBuilder& input, const Viewport& viewport, float dt,
              double inputNow) {
    input.SetScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
    scene.input = input.NextFrame(inputNow);
    scene.Step(dt);
}

bool StepUnlessPaused(Scene& scene, InputBuilder& input, const Viewport& viewport, PauseGate& pause,
                      FrameClock& clock, double clockNow, double inputNow) {
    if (pause.Paused()) return false;
    if (pause.TakeResumed()) clock.Restart();
    StepGame(scene, input, viewport, clock.Next(clockNow), inputNow);
    return true;
}

}  // namespace fb
