/*
 * Fits the game's column into the drawable by comparing aspect ratios.
 */
#include "platform/loop/game_viewport.h"

#include <cmath>

namespace fb {

Viewport GameViewport(int drawableWidth, int drawableHeight) {
    Viewport v{0, 0, drawableWidth, drawableHeight};
    if (drawableWidth <= 0 || drawableHeight <= 0) return v;
    if (static_cast<float>(drawableWidth) <= kWidestAspect * static_cast<float>(drawableHeight))
        return v;
    // For 1920x1080 the limit is 810, so the column is 608 wide (607.5 rounded) and starts at x =
    // 656.
    v.width = static_cast<int>(std::lround(kPortraitAspect * static_cast<float>(drawableHeight)));
    v.x = (drawableWidth - v.width) / 2;
    return v;
}

}  // namespace fb
