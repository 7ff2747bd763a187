#pragma once
// The state of a bomb's countdown: the time it was given and what is left, the
// clock's text, the second chance, and why the bomb is about to explode. The
// countdown's steps (and the game over they lead to) live in countdown.cpp.
#include <string>
#include <vector>

#include "game/shared_types.h"

namespace fb {

class CountdownClock {
public:
    float levelTime = 0;
    float timeLeft = 0;
    float previousSecond = 0;
    bool secondChanceUsed = false;
    // The game modes in which the countdown's end opens the second-chance
    // window (once per bomb) instead of ending the game. Empty: never, and
    // the time-up ends the game at once.
    std::vector<GameMode> secondChanceModes;

    // Whole seconds of a countdown, the fraction cut off toward zero (as every
    // clock of the game shows them); NaN reads 0, and the value is kept within int.
    static int WholeSeconds(float seconds);
    // "00:" and the whole seconds with at least two digits; seconds never carry
    // into minutes (75 s reads 00:75), and a countdown that ran past zero reads 00:00.
    static std::string ClockText(float seconds);

protected:
    // What the countdown last wrote on the clock, so that the text is formatted
    // only when the shown second changes (or someone else wrote the label).
    int clockTextSecond = 0;
    std::string clockTextShown;
    // Why the bomb is about to explode, set by the cause just before GameOver,
    // which shows it under the banner and clears it.
    std::string explosionReason;
    // TimeOver played the explosion and the shake already: a refused offer's
    // game over does not play them a second time.
    bool timeUpSignalled = false;
};

}  // namespace fb
