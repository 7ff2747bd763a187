/*
 * Replaces a colour with its nearest listed match, comparing only red, green and blue.
 */
#include "engine/render/colour_swap.h"

namespace fb {

Color ColourSwap::Apply(Color c) const {
    const std::pair<Color, Color>* best = nullptr;
    float bestDistance = kMatchDistance;
    for (const auto& pair : pairs) {
        const Color& from = pair.first;
        float d = glm::distance(Vec3(c.r, c.g, c.b), Vec3(from.r, from.g, from.b));
        // Strictly nearer: a distance of exactly kMatchDistance does not match, and on a tie the
        // earlier pair wins.
        if (d < bestDistance) bestDistance = d, best = &pair;
    }
    if (!best) return c;
    return {best->second.r, best->second.g, best->second.b, c.a};
}

}  // namespace fb
