// Whole frames drawn by the scene renderer, one after another, offscreen.
#include <gtest/gtest.h>

#include "../game/colour_vision.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/modules/wire_script.h"
#include "game/settings/player_settings.h"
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
        GTEST_SKIP() << "no GL context: " << error;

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
        GTEST_SKIP() << "no GL context: " << error;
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

}  // namespace
}  // namespace fb
