/*
 * Turns the input of successive frames into a report of what the pointer did, and judges taps.
 * Update keeps one press record for touch and one for the mouse: the frame that shows the press
 * fills it, the frame that shows the release reads it back. Clearing its down flag, by a release,
 * a cancel or Forget, makes a later release untracked and so no tap, while the start position and
 * times stay readable.
 */
#include "engine/tap_tracker.h"

#include <algorithm>

#include "engine/scene.h"

namespace fb {

bool TapTracker::IsTap(PressSource source, float seconds, float distance, const TapLimits& limits) {
    // The tolerance keeps a press of exactly the limit a tap whichever clock's
    // rounding measured it.
    if (seconds > limits.maxSeconds + kTimeEpsilon) return false;
    // The comparison is strict: with a limit of 25, a touch that ends exactly 25 pixels away is no
    // tap.
    return source == PressSource::Mouse || distance < limits.maxDistance;
}

void TapTracker::Begin(Press& press, Vec2 at, double eventTime, float gameTime) {
    press.down = true;
    press.start = at;
    press.eventStart = eventTime;
    press.gameStart = gameTime;
}

float TapTracker::Length(const Press& press, double eventStart, double eventEnd, float gameTime) {
    // Both event times are needed, as the event clock and the game clock can't be subtracted from
    // each other. A release stamped before its press counts as 0 seconds.
    if (eventStart != kNoEventTime && eventEnd != kNoEventTime)
        return static_cast<float>(std::max(0.0, eventEnd - eventStart));
    return gameTime - press.gameStart;
}

float TapTracker::HeldSeconds(PressSource source, const Input& in, float gameTime) const {
    const Press& press = Of(source);
    return Length(press, press.eventStart, in.time, gameTime);
}

PressFrame TapTracker::Update(const Input& in, float gameTime, const TapLimits& limits) {
    PressFrame f;
    if (in.TouchCount() > 0) {
        // Only the first finger counts; the mouse waits until no finger is down.
        const Touch& t = in.touches[0];
        f.source = PressSource::Touch;
        f.position = t.position;
        if (t.phase == TouchPhase::Began) {
            Begin(touch, t.position, t.beganTime, gameTime);
            f.began = true;
        }
        // A touch first seen in its Ended phase has no press on record, so it is untracked and no
        // tap, though its length is still reported.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            f.tracked = touch.down;
            touch.down = false;
            if (t.phase == TouchPhase::Canceled) {
                f.canceled = true;
                return f;
            }
            f.ended = true;
            const double began = t.beganTime != kNoEventTime ? t.beganTime : touch.eventStart;
            f.seconds = Length(touch, began, t.endedTime, gameTime);
            f.tap = f.tracked &&
                    IsTap(f.source, f.seconds, glm::distance(t.position, touch.start), limits);
        }
        return f;
    }
    f.source = PressSource::Mouse;
    f.position = in.mousePosition;
    // The press is handled before the release so that a click which goes down and up within one
    // frame is tracked and can be a tap.
    if (in.mouseWentDown) {
        Begin(mouse, in.mousePosition, in.mouseDownTime, gameTime);
        f.began = true;
    }
    if (in.mouseWentUp) {
        f.ended = true;
        f.tracked = mouse.down;
        mouse.down = false;
        f.seconds = Length(mouse, in.mouseDownTime, in.mouseUpTime, gameTime);
        f.tap = f.tracked && IsTap(f.source, f.seconds, 0, limits);
    } else if (mouse.down && !in.mouseHeld && !in.mouseWentDown) {
        // The button was let go where the game could not see it (focus lost).
        f.canceled = f.tracked = true;
        // Cleared so that the cancel is reported once and not again in the next frame.
        mouse.down = false;
    }
    return f;
}

}  // namespace fb
