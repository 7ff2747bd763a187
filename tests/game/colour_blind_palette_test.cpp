// The colour-blind assist's palette: its colours stay apart for each of the
// three common colour-vision deficiencies, every colour keeps its letter,
// and switching the assist changes only what the renderer shows.
#include <gtest/gtest.h>

#include <string>

#include "../engine/scene_fixture.h"
#include "colour_vision.h"
#include "game/modules/module_look.h"
#include "game/modules/wire_script.h"
#include "game/settings/player_settings.h"

namespace fb::test {
namespace {

// The smallest delta E between two colours of a palette with that vision.
double ClosestPair(std::span<const WireColor> palette, Vision v, std::string* which) {
    double closest = 1e9;
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t j = i + 1; j < palette.size(); ++j) {
            const Color& a = palette[i].color;
            const Color& b = palette[j].color;
            const double d = SeenDistance({a.r, a.g, a.b}, {b.r, b.g, b.b}, v);
            if (d < closest)
                closest = d, *which = std::string(palette[i].letter) + palette[j].letter;
        }
    return closest;
}

// A plainly different colour for every pair, for every eye. The plain palette
// is the reason for the assist: its red and green come much closer for
// red- and green-blind eyes.
TEST(ColourBlindPaletteTest, EveryPairStaysApartUnderEachSimulatedDeficiency) {
    constexpr double kMinimum = 30;
    struct Case {
        Vision vision;
        double plainBelow;  // the plain palette's closest pair lies under this
    };
    const Case cases[] = {
        {Vision::Normal, 1e9},
        {Vision::Protan, kMinimum},
        {Vision::Deutan, kMinimum},
        {Vision::Tritan, kMinimum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VisionName(c.vision));
        std::string pair;
        EXPECT_GE(ClosestPair(ColourBlindPalette(), c.vision, &pair), kMinimum) << pair;
        EXPECT_LT(ClosestPair(WirePalette(), c.vision, &pair), c.plainBelow) << pair;
    }
}

// Switched on, the renderer's swap draws each palette colour as the entry
// with its letter; the parts keep their own colour, so the letter read from
// them (on the part, on its card) is the same. Off again, nothing is swapped.
TEST(ColourBlindPaletteTest, TheSwapKeepsEachLetterAndLeavesThePartsAlone) {
    Scene scene;
    ASSERT_EQ(WirePalette().size(), ColourBlindPalette().size());
    scene.settings->SetInt(kColourBlindKey, 1);
    ApplyPlayerSettings(scene);
    for (size_t i = 0; i < WirePalette().size(); ++i) {
        const WireColor& plain = WirePalette()[i];
        const WireColor& shown = ColourBlindPalette()[i];
        SCOPED_TRACE(plain.name);
        EXPECT_STREQ(plain.letter, shown.letter);
        const Color drawn = scene.colourSwap.Apply(WithAlpha(plain.color, 0.5f));
        EXPECT_EQ(drawn, WithAlpha(shown.color, 0.5f)) << "swapped, with its own alpha";
        EXPECT_EQ(ColouredLook(plain.color).letter, plain.letter);
    }
    const Color panel{0.17f, 0.20f, 0.28f, 1};
    EXPECT_EQ(scene.colourSwap.Apply(panel), panel) << "colours outside the palette stay";

    scene.settings->SetInt(kColourBlindKey, 0);
    ApplyPlayerSettings(scene);
    EXPECT_TRUE(scene.colourSwap.pairs.empty());
}

}  // namespace
}  // namespace fb::test
