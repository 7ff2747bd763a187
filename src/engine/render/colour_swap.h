#pragma once
// Colours the renderer shows in place of others: a colour near one of the
// `from` entries is drawn as its `to` entry, with its own alpha. The game
// fills it (the colour-blind palette) and the renderer applies it to meshes,
// colour swatches and tinted icons. The scene's objects keep their own
// colours, so what the game reads of a part (its letter, its look on a card)
// does not change with the swap.
#include <utility>
#include <vector>

#include "engine/math.h"

namespace fb {

struct ColourSwap {
    // Within this RGB distance a colour counts as the entry; the game's
    // palette colours lie much further apart than this.
    static constexpr float kMatchDistance = 0.2f;

    std::vector<std::pair<Color, Color>> pairs;  // from, to

    // The colour to draw for `c`: the `to` of the nearest `from` within
    // kMatchDistance, else `c` itself.
    Color Apply(Color c) const;
};

}  // namespace fb
