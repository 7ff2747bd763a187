// The clock's arithmetic, shared by the clocks of both games.
#include "game/controller/countdown_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace fb {

// Truncation and clamping come before the cast, because converting a NaN or an out-of-range value
// to int is undefined.
int CountdownClock::WholeSeconds(float seconds) {
    const double whole = std::trunc(static_cast<double>(seconds));
    const double limit = std::numeric_limits<int>::max();
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp(whole, -limit, limit));
}

std::string CountdownClock::ClockText(float seconds) {
    // Negatives become 0 first, so at most ten digits and the terminator are written.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", std::max(0, WholeSeconds(seconds)));
    return std::string("00:") + digits;
}

}  // namespace fb
