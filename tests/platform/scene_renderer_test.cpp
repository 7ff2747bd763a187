// Whole frames drawn by the scene renderer, one after another, offscreen.
#include <gtest/gtest.h>

#include <cmath>

#include "../game/colour_vision.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/modules/wire_script.h"
#include "game/settings/player_settings.h"
#include "gl_required.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/scene_renderer.h"
#include "platform/sdl/gl_context.h"

namespace fb {
namespace {

constexpr int kSize = 128;

// A part that moves away uncovers what is behind it in the next frame: every
// frame starts from an empty depth buffer, also after the UI pass of the
// frame before (which draws without writing depth).
TEST(SceneRendererTest, AMovedPartLeavesNoHoleWhereItWas) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GlWindow window;
    std::string error;
    if (!OpenGlWindow("fusebox test", kSize, kSize, SDL_WINDOW_HIDDEN, &window, &error))
        FB_WITHOUT_GL(error);

    Scene scene;
    scene.log.capture = true;
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -5};
    cam.AddComponent<Camera>().clearColor = Color{0, 0, 0, 1};
    Object& wall = scene.CreateObject("Wall");
    wall.transform.localPosition = {0, 0, 1};
    wall.transform.localScale = {20, 20, 0.1f};
    auto& wallMesh = wall.AddComponent<MeshRenderer>();
    wallMesh.color = Color{0, 0, 1, 1};
    wallMesh.SetFloat("_Unlit", 1);
    Object& lid = scene.CreateObject("Lid");
    lid.transform.localScale = {1, 1, 0.1f};
    auto& lidMesh = lid.AddComponent<MeshRenderer>();
    lidMesh.color = Color{1, 0, 0, 1};
    lidMesh.SetFloat("_Unlit", 1);
    Object& ui = scene.CreateObject("UI");  // a UI pass runs after the world
    ui.AddComponent<Canvas>();
    scene.CreateObject("Badge", &ui).AddComponent<UIImage>().color = Color{1, 1, 1, 0.01f};

    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(FUSEBOX_FONT_PATH, &error)) << error;
    auto centre = [] {
        std::vector<uint8_t> p = ReadFramebufferRgba(kSize, kSize);
        size_t i = (static_cast<size_t>(kSize / 2) * kSize + kSize / 2) * 4;
        return Vec3(p[i], p[i + 1], p[i + 2]);
    };
    scene.Step(1.0f / 60);
    renderer.Draw(scene, kSize, kSize);
    EXPECT_GT(centre().r, 200) << "the lid covers the centre";

    lid.transform.localPosition = {3, 0, 0};
    scene.Step(1.0f / 60);
    renderer.Draw(scene, kSize, kSize);
    Vec3 uncovered = centre();
    EXPECT_LT(uncovered.r, 60);
    EXPECT_GT(uncovered.b, 200) << "the wall behind shows where the lid was";
    renderer.Shutdown();
    CloseGlWindow(&window);
}

// Hue in degrees and saturation (0..1) of an 8-bit colour.
void HueAndSaturation(Vec3 c, float* hue, float* saturation) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    *saturation = hi > 0 ? (hi - lo) / hi : 0;
    float d = hi - lo;
    if (d <= 0) {
        *hue = 0;
        return;
    }
    float h = hi == c.r   ? std::fmod((c.g - c.b) / d + 6, 6.0f)
              : hi == c.g ? (c.b - c.r) / d + 2
                          : (c.r - c.g) / d + 4;
    *hue = h * 60;
}

float HueDistance(float a, float b) {
    float d = std::abs(a - b);
    return std::min(d, 360 - d);
}

// Coloured parts keep their meaning under the light: the key light, the
// fills, the highlights and the rim may brighten or darken a part, never turn
// a red into an orange or a blue into a purple. Each colour (the game's
// palette and a colour-blind one) is drawn on each surface kind, and most of
// its pixels must keep its hue and a good share of its saturation.
TEST(SceneRendererTest, ColouredPartsKeepTheirHueOnEverySurface) {
    constexpr int kWide = 480, kHigh = 320;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GlWindow window;
    std::string error;
    if (!OpenGlWindow("fusebox test", kWide, kHigh, SDL_WINDOW_HIDDEN, &window, &error))
        FB_WITHOUT_GL(error);

    Scene scene;
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 1.2f, -7};
    cam.transform.localRotation = Euler(10, 0, 0);
    auto& camera = cam.AddComponent<Camera>();
    camera.clearColor = Color{0.086f, 0.106f, 0.149f, 1};
    Object& sun = scene.CreateObject("Sun");
    sun.transform.localRotation = Euler(50, -30, 0);
    sun.AddComponent<Light>();

    const Color colours[] = {
        {0.85f, 0.16f, 0.14f, 1}, {0.16f, 0.36f, 0.86f, 1}, {0.18f, 0.64f, 0.30f, 1},
        {0.95f, 0.80f, 0.15f, 1}, {0.90f, 0.60f, 0.00f, 1}, {0.35f, 0.70f, 0.90f, 1},
    };
    const SurfaceKind surfaces[] = {SurfaceKind::Plastic, SurfaceKind::Rubber, SurfaceKind::Metal,
                                    SurfaceKind::Painted};
    const MeshKind shapes[] = {MeshKind::RoundedCube, MeshKind::Sphere, MeshKind::RoundedCylinder,
                               MeshKind::RoundedCube};
    struct Part {
        Object* object;
        Color color;
        SurfaceKind surface;
    };
    std::vector<Part> parts;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            Object& o = scene.CreateObject("Part");
            o.transform.localPosition = {-2.75f + 1.1f * static_cast<float>(i),
                                         2.4f - 1.1f * static_cast<float>(j), 0};
            o.transform.localScale =
                Vec3(0.8f, shapes[j] == MeshKind::RoundedCylinder ? 0.4f : 0.8f, 0.8f);
            if (shapes[j] == MeshKind::RoundedCylinder) o.transform.localRotation = Euler(90, 0, 0);
            auto& mesh = o.AddComponent<MeshRenderer>();
            mesh.mesh = shapes[j];
            mesh.color = colours[i];
            mesh.surface = surfaces[j];
            parts.push_back({&o, colours[i], surfaces[j]});
        }

    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(FUSEBOX_FONT_PATH, &error)) << error;
    scene.Step(1.0f / 60);
    renderer.Draw(scene, kWide, kHigh);
    std::vector<uint8_t> pixels = ReadFramebufferRgba(kWide, kHigh);
    for (const Part& part : parts) {
        float baseHue = 0, baseSaturation = 0;
        HueAndSaturation(Vec3(part.color.r, part.color.g, part.color.b), &baseHue, &baseSaturation);
        Vec3 at = camera.WorldToScreenPoint(part.object->Position(), Vec2(kWide, kHigh));
        int kept = 0, seen = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                size_t k = (static_cast<size_t>(y) * kWide + x) * 4;
                Vec3 c(pixels[k] / 255.0f, pixels[k + 1] / 255.0f, pixels[k + 2] / 255.0f);
                float hue = 0, saturation = 0;
                HueAndSaturation(c, &hue, &saturation);
                ++seen;
                kept += HueDistance(hue, baseHue) < 12 && saturation > 0.55f * baseSaturation;
            }
        EXPECT_GT(kept, seen * 8 / 10)
            << "colour (" << part.color.r << ", " << part.color.g << ", " << part.color.b
            << ") on surface " << static_cast<int>(part.surface) << ": " << kept << " of " << seen
            << " pixels keep its hue";
    }
    renderer.Shutdown();
    CloseGlWindow(&window);
}

// The colour-blind assist measured on the drawn picture: a lit part of each
// palette colour, lit by the scene's light and swapped by the renderer: the
// pixels read back stay plainly apart under each simulated deficiency, where
// the plain palette's drawn parts come closer than that for each of them.
TEST(SceneRendererTest, TheColourBlindPaletteStaysApartOnTheDrawnParts) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GlWindow window;
    std::string error;
    constexpr int kSide = 192;
    if (!OpenGlWindow("fusebox test", kSide, kSide, SDL_WINDOW_HIDDEN, &window, &error))
        FB_WITHOUT_GL(error);
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(FUSEBOX_FONT_PATH, &error)) << error;

    Scene scene;
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -6};
    auto& camera = cam.AddComponent<Camera>();
    camera.clearColor = Color{0, 0, 0, 1};
    const auto palette = WirePalette();
    std::vector<Vec2> centres;  // where each part is drawn, in pixels from the bottom left
    for (size_t i = 0; i < palette.size(); ++i) {
        Object& part = scene.CreateObject(palette[i].name);
        part.transform.localPosition = {static_cast<float>(i % 3) * 1.4f - 1.4f,
                                        i < 3 ? 0.8f : -0.8f, 0};
        part.AddComponent<MeshRenderer>().color = palette[i].color;
        centres.push_back(Vec2(camera.WorldToScreenPoint(
            part.transform.localPosition - Vec3(0, 0, 0.5f), Vec2(kSide, kSide))));
    }
    auto drawn = [&] {
        scene.Step(1.0f / 60);
        renderer.Draw(scene, kSide, kSide);
        std::vector<uint8_t> p = ReadFramebufferRgba(kSide, kSide);
        std::vector<Vec3> out;
        for (Vec2 c : centres) {
            size_t at = (static_cast<size_t>(c.y) * kSide + static_cast<size_t>(c.x)) * 4;
            out.push_back(Vec3(p[at], p[at + 1], p[at + 2]) / 255.0f);
        }
        return out;
    };
    auto closest = [](const std::vector<Vec3>& colours, test::Vision v) {
        double d = 1e9;
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j)
                d = std::min(d, test::SeenDistance(colours[i], colours[j], v));
        return d;
    };
    const std::vector<Vec3> plain = drawn();
    scene.settings->SetInt(kColourBlindKey, 1);
    ApplyPlayerSettings(scene);
    const std::vector<Vec3> swapped = drawn();
    constexpr double kMinimum = 30;  // delta E: plainly different colours
    for (test::Vision v : test::kVisions) {
        SCOPED_TRACE(test::VisionName(v));
        EXPECT_GE(closest(swapped, v), kMinimum);
        if (v != test::Vision::Normal) {
            EXPECT_LT(closest(plain, v), kMinimum) << "the plain palette";
        }
    }
}

// A screen change's veil (a plain image over the whole frame, drawn last) is
// folded into every pixel as it is drawn instead of blended over the frame:
// the picture must be the one blending gives, on the camera's clear, on a
// mesh and on the UI below it.
TEST(SceneRendererTest, AVeilOverTheWholeFrameMixesEveryPixelAsBlendingWould) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GlWindow window;
    std::string error;
    if (!OpenGlWindow("fusebox test", kSize, kSize, SDL_WINDOW_HIDDEN, &window, &error))
        FB_WITHOUT_GL(error);

    Scene scene;
    scene.log.capture = true;
    scene.input.screenSize = {kSize, kSize};
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -5};
    cam.AddComponent<Camera>().clearColor = Color{0, 0, 1, 1};
    Object& lid = scene.CreateObject("Lid");
    lid.transform.localScale = {1, 1, 0.1f};
    auto& lidMesh = lid.AddComponent<MeshRenderer>();
    lidMesh.color = Color{1, 0, 0, 1};
    lidMesh.SetFloat("_Unlit", 1);
    Object& ui = scene.CreateObject("UI");
    ui.AddComponent<Canvas>();
    Object& badge = scene.CreateObject("Badge", &ui);
    auto& badgeRect = badge.AddComponent<UIRect>();
    badgeRect.anchorMin = {0, 0};
    badgeRect.anchorMax = {0.25f, 0.25f};  // the bottom-left corner of the frame
    badgeRect.sizeDelta = {0, 0};
    badge.AddComponent<UIImage>().color = Color{1, 1, 1, 1};
    Object& veil = scene.CreateObject("Veil", &ui);
    auto& veilRect = veil.AddComponent<UIRect>();
    veilRect.anchorMin = {0, 0};
    veilRect.anchorMax = {1, 1};
    veilRect.sizeDelta = {0, 0};
    veil.AddComponent<UIImage>().color = Color{0, 1, 0, 0.5f};

    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(FUSEBOX_FONT_PATH, &error)) << error;
    scene.Step(1.0f / 60);
    renderer.Draw(scene, kSize, kSize);
    std::vector<uint8_t> p = ReadFramebufferRgba(kSize, kSize);
    auto at = [&](int x, int y) {
        size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        return Vec3(p[i], p[i + 1], p[i + 2]);
    };
    struct Place {
        const char* what;
        int x, y;
        Vec3 expected;  // half the colour below, half the veil's green
    };
    for (const Place& place : {Place{"the mesh", kSize / 2, kSize / 2, {128, 128, 0}},
                               Place{"the clear", kSize - 4, kSize - 4, {0, 128, 128}},
                               Place{"the UI", 4, 4, {128, 255, 128}}}) {
        Vec3 got = at(place.x, place.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], place.expected[c], 3) << place.what << " channel " << c;
    }
    renderer.Shutdown();
    CloseGlWindow(&window);
}

}  // namespace
}  // namespace fb
