// The demo scene (tests/content/demo) drawn offscreen: where the engine projects
// a box's centre, the picture shows that box's colour, and a tap there hits that box.
#include <gtest/gtest.h>

#include "../platform/gl_required.h"

#include "app/game_setup.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/demo/tap_picker.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/scene_renderer.h"
#include "platform/sdl/gl_context.h"

namespace fb {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kDemoDir = FUSEBOX_TESTS_DIR "/content/demo";

// The box colour nearest to a drawn pixel, by direction in colour space, since
// lighting changes brightness but keeps the hue.
std::string NearestBox(Scene& scene, const uint8_t* px) {
    // The small offset keeps a black pixel from normalizing a zero vector, which would give NaN
    // and match no box. Normalizing also cancels the different scales, bytes here and the box's
    // own colour values below.
    Vec3 drawn = glm::normalize(Vec3(px[0], px[1], px[2]) + Vec3(1e-3f));
    std::string best;
    float bestDot = -1;
    for (const char* name : {"Red", "Green", "Blue"}) {
        Color c =
            scene.Find(std::string("Boxes/") + name)->GetComponent<MeshRenderer>()->GetColor();
        float d = glm::dot(drawn, glm::normalize(Vec3(c.r, c.g, c.b)));
        if (d > bestDot) bestDot = d, best = name;
    }
    return best;
}

TEST(DemoSceneTest, DrawingAndHittingAgree) {
    // SDL reads this hint when its video subsystem starts, so it must be set before the window is
    // opened.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GlWindow window;
    std::string error;
    if (!OpenGlWindow("fusebox test", kWidth, kHeight, SDL_WINDOW_HIDDEN, &window, &error))
        FB_WITHOUT_GL(error);

    Scene scene;
    scene.log.capture = true;
    scene.input.screenSize = {kWidth, kHeight};
    ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), kDemoDir, error)) << error;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(FUSEBOX_FONT_PATH, &error)) << error;
    scene.Step(1.0f / 60);
    renderer.Draw(scene, kWidth, kHeight);
    // Read once, before any tap, so all three boxes are checked against the same picture.
    std::vector<uint8_t> pixels = ReadFramebufferRgba(kWidth, kHeight);

    Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    InputBuilder input;
    input.SetScreenSize({kWidth, kHeight});
    for (const char* name : {"Red", "Green", "Blue"}) {
        Object* box = scene.Find(std::string("Boxes/") + name);
        Vec3 p = camera->WorldToScreenPoint(box->Position(), {kWidth, kHeight});
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << name;
        // Four bytes per pixel, row by row: x = 270, y = 480 starts at (480 * 540 + 270) * 4 =
        // 1037880. y is not flipped, so the picture's rows and the screen points must count from
        // the same edge.
        EXPECT_EQ(NearestBox(scene, &pixels[(static_cast<size_t>(y) * kWidth + x) * 4]), name);

        // The half pixel aims at the centre of the pixel whose colour was just compared. Press and
        // release go into separate frames, each stepped, before lastHit is read.
        input.FingerDown(0, {x + 0.5f, y + 0.5f});
        scene.input = input.NextFrame();
        scene.Step(1.0f / 60);
        input.FingerUp(0, {x + 0.5f, y + 0.5f});
        scene.input = input.NextFrame();
        scene.Step(1.0f / 60);
        EXPECT_EQ(scene.Find("Boxes")->GetComponent<TapPicker>()->lastHit, name);
    }
    // The renderer shuts down while the window's GL context still exists, since releasing GL
    // objects needs it.
    renderer.Shutdown();
    CloseGlWindow(&window);
}

}  // namespace
}  // namespace fb
