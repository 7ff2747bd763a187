#pragma once
// TapTracker: the one rule for what counts as a tap. Everything that reacts to
// a tap or a press uses it (the bomb's modules, the hold button, the tool bar,
// the press highlight, the demo), so a press counts the same everywhere.
//
// It follows one pointer: the first touch, or the mouse while no finger is on
// the screen. A press is a tap when
//   - the tracker saw it begin (and its owner did not Forget it since),
//   - it lasted at most `maxSeconds`, and
//   - for a touch, it ended less than `maxDistance` pixels from where it
//     began (a click has no distance limit; a mouse drag turns the bomb only
//     while the button is held, and its release may still act).
// A cancelled touch (the system took the finger) is never a tap, and neither
// is a mouse press whose button was let go unseen (the window lost focus).
//
// How long a press lasted is the difference of its event times (input.h):
// the platform's own times of the press and the release. A slow frame, whose
// game time is capped at 0.1 s, or a release that arrives a frame late does
// not stretch a quick touch past the limit. Only a snapshot without event
// times (one made by hand, in tests) falls back to the game times of the
// frames that showed the press and the release.
#include "engine/input.h"
#include "engine/math.h"

namespace fb {

struct TapLimits {
    float maxSeconds = 0.2f;  // a longer press is no tap
    float maxDistance = 25;   // pixels; a touch ending this far or farther is no tap
};

enum class PressSource { None, Touch, Mouse };

// What the tracked pointer did in one frame.
struct PressFrame {
    PressSource source = PressSource::None;  // Touch with a finger down, else Mouse
    Vec2 position{0, 0};                     // that pointer's position this frame
    bool began = false;                      // it went down this frame
    bool ended = false;                      // it was released this frame
    bool canceled = false;                   // its press ended without a release
    // For ended and canceled: the press that ends was seen beginning and not
    // forgotten since.
    bool tracked = false;
    float seconds = 0;  // ended: how long the press lasted
    bool tap = false;   // ended, tracked, and within the limits
};

class TapTracker {
public:
    // Reads this frame's input once per frame. `gameTime` is the scene's game
    // time (used only without event times).
    PressFrame Update(const Input& in, float gameTime, const TapLimits& limits);

    // A press of `source` is in progress (seen beginning, not ended or forgotten).
    bool Pressing(PressSource source) const { return Of(source).down; }
    Vec2 StartPosition(PressSource source) const { return Of(source).start; }
    // How long the press of `source` in progress has lasted so far, measured
    // like a finished press (the snapshot's time against the press's event time).
    float HeldSeconds(PressSource source, const Input& in, float gameTime) const;
    // The press of `source` in progress no longer counts: its release is no
    // tap (it slid onto something else, or it began where it does not count).
    void Forget(PressSource source) { Of(source).down = false; }

    // The rule itself, for a press of `seconds` that ended `distance` pixels
    // from its start.
    static bool IsTap(PressSource source, float seconds, float distance, const TapLimits& limits);

private:
    struct Press {
        bool down = false;
        Vec2 start{0, 0};
        double eventStart = kNoEventTime;
        float gameStart = 0;  // kept after the release, as the frame clock's fallback
    };
    Press& Of(PressSource s) { return s == PressSource::Mouse ? mouse : touch; }
    const Press& Of(PressSource s) const { return s == PressSource::Mouse ? mouse : touch; }
    void Begin(Press& press, Vec2 at, double eventTime, float gameTime);
    static float Length(const Press& press, double eventStart, double eventEnd, float gameTime);

    Press touch, mouse;
};

}  // namespace fb
