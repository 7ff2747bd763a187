/*
 * Carries one frame from the clocks to the scene: the pause gate decides whether it runs, the
 * frame clock gives its length, and the input gathered so far becomes the scene's input before the
 * step. The calendar day is set first, because the recorder writes it down with the frame.
 */
#include "platform/loop/frame_step.h"

#include <algorithm>
#include <ctime>

#include "engine/calendar.h"

#include "engine/input.h"
#include "engine/scene.h"
#include "platform/loop/pause_gate.h"
#include "platform/loop/run_record.h"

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
    // A stall of 2.5 s steps 0.1 s, and a clock that went backwards steps 0.
    return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

void StepGame(Scene& scene, InputBuilder& input, const Viewport& viewport, float dt,
              double inputNow, RunRecorder* recorder) {
    input.SetScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
    scene.input = input.NextFrame(inputNow);
    if (recorder) recorder->Frame(dt, scene.calendarDay, scene.input, scene.fontMetrics);
    scene.Step(dt);
}

bool StepUnlessPaused(Scene& scene, InputBuilder& input, const Viewport& viewport, PauseGate& pause,
                      FrameClock& clock, double clockNow, double inputNow, RunRecorder* recorder) {
    if (pause.Paused()) return false;
    // Must come before clock.Next below, or the time away would count as a step.
    if (pause.TakeResumed()) clock.Restart();
    scene.calendarDay = LocalCalendarDay();
    StepGame(scene, input, viewport, clock.Next(clockNow), inputNow, recorder);
    return true;
}

int LocalCalendarDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return DayFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace fb
