#include "platform/loop/frame_step.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/scene.h"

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

}  // namespace fb
