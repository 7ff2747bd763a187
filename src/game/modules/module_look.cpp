/*
 * Matches a colour to its nearest palette letter and picks a readable ink for it.
 */
#include "game/modules/module_look.h"

#include "game/modules/wire_script.h"

namespace fb {

namespace {

// Beyond this distance in RGB a colour names no palette entry.
constexpr float kNearestPaletteDistance = 0.35f;

}  // namespace

ModuleLook ColouredLook(Color c) {
    ModuleLook look;
    look.coloured = true;
    look.color = c;
    // Starting at the limit makes it the cutoff: only a strictly nearer entry sets the letter, and
    // on a tie the earlier entry stays.
    float best = kNearestPaletteDistance;
    for (const WireColor& entry : WirePalette()) {
        float d =
            glm::distance(Vec3(c.r, c.g, c.b), Vec3(entry.color.r, entry.color.g, entry.color.b));
        if (d < best) best = d, look.letter = entry.letter;
    }
    return look;
}

Color InkOn(Color c) {
    // Green weighs most: yellow (1, 1, 0) gives 0.89 and dark ink, red (1, 0, 0) gives 0.3 and
    // white.
    float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return luminance > 0.5f ? Color{0.10f, 0.10f, 0.10f, 1} : Color{1, 1, 1, 1};
}

}  // namespace fb
