#pragma once
// One frame of a drawn game, as every windowed backend runs it: the frame's
// time step from the wall clock, then the input snapshot and the scene's step.
#include "platform/loop/game_viewport.h"

namespace fb {

class InputBuilder;
class RunRecorder;
class Scene;

class FrameClock {
public:
    // `fixed`: every step is 1/60 s whatever the wall clock says (runs of a
    // set number of frames, which must give the same result every time).
    explicit FrameClock(bool fixed) : fixed(fixed) {}
    // The step for a frame that starts at `nowSeconds` (any steady clock).
    // The first frame, and the first after Restart, steps 1/60 s; a stall (a
    // debugger, a dragged window, a throttled tab) never becomes one huge step.
    float Next(double nowSeconds);
    // The time until the next frame is not game time (a pause).
    void Restart() { started = false; }

private:
    bool fixed;
    bool started = false;
    double last = 0;
};

// Gives the scene the input gathered since the last frame, laid out for the
// game's viewport, and steps it by `dt`. `inputNow` is the backend's input
// clock now (the clock its events are stamped with). Every backend steps the
// game here, the scripted runs too (with their fixed step). A recorder, when
// given, writes down the frame as stepped.
void StepGame(Scene& scene, InputBuilder& input, const Viewport& viewport, float dt,
              double inputNow, RunRecorder* recorder = nullptr);

// Today on the local clock, in days since 1970-01-01 (engine/calendar.h).
int LocalCalendarDay();

class PauseGate;

// The step of a drawn frame, as the desktop and the browser run it: nothing
// while the game is in the background (false: the caller draws the pause
// panel); else the game steps by the frame clock, which starts afresh after a
// resume so the time away is no step (true: the caller draws the frame).
// `clockNow` is the frame clock's time now, in seconds. The scene's day is
// the local clock's (scripted runs and replays set theirs themselves).
bool StepUnlessPaused(Scene& scene, InputBuilder& input, const Viewport& viewport, PauseGate& pause,
                      FrameClock& clock, double clockNow, double inputNow,
                      RunRecorder* recorder = nullptr);

}  // namespace fb
