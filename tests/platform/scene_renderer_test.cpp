// Whole frames drawn by the scene renderer, one after another, offscreen.
#include <gtest/gtest.h>

#include "gl_required.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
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

}  // namespace
}  // namespace fb
