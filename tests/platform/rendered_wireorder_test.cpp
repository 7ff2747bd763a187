// The wire-order bomb drawn by the real renderer on SDL's offscreen driver and
// judged from pixels: each wire's tap row shows the wire in its colour under
// the light (with the colour-blind palette too), and a cut wire shows two
// ends with the gap between them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/game_setup.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/canvas.h"
#include "game/settings/player_settings.h"
#include "game/wireorder/game_manager.h"
#include "gl_required.h"
#include "platform/gl/gl_capture.h"
#include "platform/sdl/desktop_app.h"

namespace fb {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
};

// Hue in degrees, saturation and value (0..1).
void Hsv(Color c, float* hue, float* saturation, float* value) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    *value = hi;
    *saturation = hi > 0 ? (hi - lo) / hi : 0;
    float h = 0;
    if (hi > lo) {
        if (hi == c.r)
            h = std::fmod((c.g - c.b) / (hi - lo) + 6, 6.0f);
        else if (hi == c.g)
            h = (c.b - c.r) / (hi - lo) + 2;
        else
            h = (c.r - c.g) / (hi - lo) + 4;
    }
    *hue = h * 60;
}

// Whether a drawn pixel reads as the wire colour `want`: a chromatic colour
// keeps its hue and much of its saturation; white stays light and grey, black
// stays darker than the plate around it.
bool ReadsAs(Color drawn, Color want) {
    float wh, ws, wv, dh, ds, dv;
    Hsv(want, &wh, &ws, &wv);
    Hsv(drawn, &dh, &ds, &dv);
    if (ws < 0.2f) return wv > 0.5f ? (dv > 0.55f && ds < 0.3f) : dv < 0.12f;
    const float dHue = std::min(std::abs(dh - wh), 360 - std::abs(dh - wh));
    return dHue < 15 && ds > ws * 0.5f && dv > 0.2f;
}

// Share of the pixels in a band of a screen rectangle (x fractions lo..hi)
// that read as `want`.
double ShareReading(const Picture& p, const PixelRect& rect, float lo, float hi, Color want) {
    int reading = 0, all = 0;
    const float w = rect.Size().x;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
        for (int x = static_cast<int>(rect.min.x + lo * w);
             x < static_cast<int>(rect.min.x + hi * w); ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            ++all;
            reading += ReadsAs(p.At(x, y), want);
        }
    return all ? static_cast<double>(reading) / all : 0;
}

class RenderedWireOrderTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        GameManager::instance = {};
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        types = AllTypes();
        scene.input.screenSize = {kWidth, kHeight};
        std::string message;
        ASSERT_TRUE(LoadContentFolder(scene, types, FUSEBOX_ASSETS_DIR, message, "WireOrder"))
            << message;
        scene.SeedAll(11);
        if (GetParam()) {
            scene.settings->SetInt(kColourBlindKey, 1);
            ApplyPlayerSettings(scene);
            ASSERT_FALSE(scene.colourSwap.pairs.empty());
        }
        desktop.windowWidth = kWidth;
        desktop.windowHeight = kHeight;
        desktop.offscreen = true;
        desktop.letterbox = false;
        desktop.fontPath = FUSEBOX_FONT_PATH;
        session = std::make_unique<DesktopSession>(scene, desktop);
        if (!session->Open(message)) FB_WITHOUT_GL(message);
        for (int i = 0; i < 90; ++i)  // past the screen's fade-in
            scene.Step(1.0f / 60);
        game = GameManager::instance.Get();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        session.reset();
        GameManager::instance = {};
    }

    // A frame after the screen's change of view has faded in.
    Picture Shot() {
        for (int i = 0; i < 40; ++i)
            scene.Step(1.0f / 60);
        session->Draw();
        Vec2 size = session->DrawableSize();
        Picture p{static_cast<int>(size.x), static_cast<int>(size.y), {}};
        p.rgba = ReadFramebufferRgba(p.width, p.height);
        return p;
    }

    PixelRect Row(int slot) {
        std::optional<PixelRect> r =
            game->wiresButtons[slot]->Owner().GetComponent<UIRect>()->ScreenRect();
        EXPECT_TRUE(r);
        return r.value_or(PixelRect{});
    }

    TypeRegistry types;
    Scene scene;
    DesktopOptions desktop;
    std::unique_ptr<DesktopSession> session;
    GameManager* game = nullptr;
};

TEST_P(RenderedWireOrderTest, EachWireIsDrawnInItsColourAndACutShowsTwoEnds) {
    // Every level until one has four wires or more, so that all six colours
    // are seen across the levels tried.
    std::vector<bool> colourSeen(game->colors.size(), false);
    for (int level = 0; level < 12; ++level) {
        game->currentLevel = std::min(level, static_cast<int>(game->GetLevels().size()) - 1);
        game->SetGameCameraOn();
        game->StartLevel(game->currentLevel);
        game->OnClickPlayPopup();
        const Picture p = Shot();
        for (int i = 0; i < game->wireAmount; ++i) {
            const int slot = game->finalOrder[i], colour = game->initialOrder[i];
            const Color drawn = scene.colourSwap.Apply(game->colors[colour].colorData);
            // The cable crosses the row from terminal to terminal.
            for (auto [lo, hi] : {std::pair{0.12f, 0.35f}, std::pair{0.65f, 0.88f}})
                EXPECT_GT(ShareReading(p, Row(slot), lo, hi, drawn), 0.04)
                    << game->colors[colour].colorName << " wire, slot " << slot << ", x " << lo;
            colourSeen[colour] = true;
        }
        if (std::all_of(colourSeen.begin(), colourSeen.end(), [](bool b) { return b; })) break;
    }
    EXPECT_TRUE(std::all_of(colourSeen.begin(), colourSeen.end(), [](bool b) { return b; }));

    // A right cut: both halves still in the colour, the middle of the row bare.
    const int slot = game->finalOrder[0], colour = game->initialOrder[0];
    const Color drawn = scene.colourSwap.Apply(game->colors[colour].colorData);
    const double middleBefore = ShareReading(Shot(), Row(slot), 0.42f, 0.58f, drawn);
    game->OnWireClick(colour);
    const Picture cut = Shot();
    EXPECT_GT(ShareReading(cut, Row(slot), 0.1f, 0.3f, drawn), 0.04) << "the left end";
    EXPECT_GT(ShareReading(cut, Row(slot), 0.7f, 0.9f, drawn), 0.04) << "the right end";
    EXPECT_GT(middleBefore, 0.04) << "the intact wire crosses the middle";
    EXPECT_LT(ShareReading(cut, Row(slot), 0.42f, 0.58f, drawn), 0.01) << "the gap";
}

INSTANTIATE_TEST_SUITE_P(Palettes, RenderedWireOrderTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ColourBlind" : "Plain";
                         });

}  // namespace
}  // namespace fb
