// Draws into an offscreen GL context and reads pixels back. Skipped when no GL
// 3.3 context can be made (SDL's offscreen driver needs Mesa's EGL).
#include <gtest/gtest.h>

#include "gl_required.h"

#include <algorithm>
#include <cstdio>

#include "platform/gl/gl_capture.h"
#include "platform/gl/gl_draw2d.h"
#include "platform/gl/gl_draw3d.h"
#include "platform/gl/gl_functions.h"
#include "platform/gl/primitive_meshes.h"
#include "platform/sdl/gl_context.h"

namespace fb {
namespace {

constexpr int kSize = 64;

struct Rgba {
    int r, g, b, a;
};

class GlRenderTest : public testing::Test {
protected:
    void SetUp() override {
        // Never pop up a window; an explicit SDL_VIDEODRIVER still wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        if (!OpenGlWindow("fusebox test", kSize, kSize, SDL_WINDOW_HIDDEN, &window_, &error)) {
            FB_WITHOUT_GL(error);
        }
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override { CloseGlWindow(&window_); }

    // Pixel at (x, y), origin bottom-left.
    static Rgba Pixel(int x, int y) {
        std::vector<uint8_t> p = ReadFramebufferRgba(kSize, kSize);
        size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }

    GlWindow window_;
};

// A camera at -z looking along +z, as the engine's default.
void BeginCamera(Draw3D& draw) {
    Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    Mat4 view = glm::lookAtLH(Vec3(0, 0, -3), Vec3(0), Vec3(0, 1, 0));
    DirectionalLight light;
    light.direction = {0, 0, 1};  // shining along the view
    FillLight none;               // the key light alone
    none.sky = none.ground = none.rim = Color{0, 0, 0, 1};
    draw.Begin(view, projection, light, none);
}

TEST_F(GlRenderTest, LitMeshFacesTheCameraAndBackFacesAreCulled) {
    Draw3D draw;
    std::string error;
    ASSERT_TRUE(draw.Init(&error)) << error;
    GlMesh quad;
    ASSERT_TRUE(quad.Upload(MakeQuad()));

    BeginCamera(draw);
    // Front of the quad towards the camera on the left; turned away on the right.
    draw.Mesh(quad, glm::translate(Mat4(1), Vec3(-0.6f, 0, 0)), Color{1, 0, 0, 1});
    Mat4 away = glm::translate(Mat4(1), Vec3(0.6f, 0, 0)) *
                glm::rotate(Mat4(1), glm::radians(180.0f), Vec3(0, 1, 0));
    draw.Mesh(quad, away, Color{0, 1, 0, 1});
    draw.End();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Rgba left = Pixel(kSize / 2 - 12, kSize / 2), right = Pixel(kSize / 2 + 12, kSize / 2);
    EXPECT_GT(left.r, 240);         // fully lit: the light falls straight on it
    EXPECT_LT(left.g, left.r / 2);  // at most a highlight over the red
    EXPECT_EQ(right.g, 0) << "the turned-away quad must be culled";
    EXPECT_EQ(Pixel(2, 2).r, 0);
}

TEST_F(GlRenderTest, TranslucentMeshBlendsOverWhatIsBehind) {
    Draw3D draw;
    std::string error;
    ASSERT_TRUE(draw.Init(&error)) << error;
    GlMesh cube;
    ASSERT_TRUE(cube.Upload(MakeCube()));
    BeginCamera(draw);
    // The nearer, translucent cube is queued first; it must still end on top.
    // Matte, so that no highlight adds to the colours being blended.
    const Surface matte{1, 0};
    draw.Mesh(cube, glm::translate(Mat4(1), Vec3(0, 0, -1)), Color{0, 0, 1, 0.5f}, false, matte);
    draw.Mesh(cube, glm::translate(Mat4(1), Vec3(0, 0, 1)), Color{1, 0, 0, 1}, false, matte);
    draw.End();
    Rgba centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(centre.r, 128, 8);
    EXPECT_NEAR(centre.b, 128, 8);
}

// One red sphere per surface kind, lit from above left with the default
// fills: plastic shows a small near-white highlight, rubber no highlight to
// speak of, and metal a darker body whose light is in its highlight (seen
// inside the silhouette, where the rim light does not reach).
TEST_F(GlRenderTest, SurfaceKindsTakeTheLightDifferently) {
    Draw3D draw;
    std::string error;
    ASSERT_TRUE(draw.Init(&error)) << error;
    GlMesh sphere;
    ASSERT_TRUE(sphere.Upload(MakeSphere()));
    struct Look {
        int whitest;  // the highest of the pixels' lowest channel: a white highlight
        int medianRed;
    };
    auto drawn = [&](Surface surface) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Mat4 projection = glm::perspectiveLH_NO(glm::radians(40.0f), 1.0f, 0.1f, 100.0f);
        Mat4 view = glm::lookAtLH(Vec3(0, 0, -3), Vec3(0), Vec3(0, 1, 0));
        DirectionalLight light;
        light.direction = {0.4f, -0.5f, 1};
        draw.Begin(view, projection, light);
        draw.Mesh(sphere, glm::scale(Mat4(1), Vec3(1.6f)), Color{0.8f, 0.15f, 0.15f, 1}, false,
                  surface);
        draw.End();
        std::vector<uint8_t> p = ReadFramebufferRgba(kSize, kSize);
        Look look{0, 0};
        std::vector<int> reds;
        for (size_t i = 0; i < p.size(); i += 4) {
            // The sphere's middle (its radius is about 23 pixels), without the rim.
            int x = static_cast<int>(i / 4) % kSize - kSize / 2;
            int y = static_cast<int>(i / 4) / kSize - kSize / 2;
            if (x * x + y * y > 15 * 15) continue;
            look.whitest = std::max(look.whitest, int(std::min({p[i], p[i + 1], p[i + 2]})));
            reds.push_back(p[i]);
        }
        std::sort(reds.begin(), reds.end());
        if (!reds.empty()) look.medianRed = reds[reds.size() / 2];
        return look;
    };
    Look plastic = drawn({0.35f, 0}), rubber = drawn({0.85f, 0}), metal = drawn({0.3f, 1});
    EXPECT_GT(plastic.whitest, 170) << "plastic has a white highlight";
    EXPECT_LT(rubber.whitest, plastic.whitest - 80) << "rubber has none to speak of";
    EXPECT_GT(metal.whitest, 170) << "metal has a highlight";
    EXPECT_LT(metal.medianRed, plastic.medianRed * 3 / 4) << "metal's body is darker";
}

// Opaque parts are drawn near to far; a plate flush on a box's face, queued
// before or after the box, still shows on it.
TEST_F(GlRenderTest, APlateFlushOnAFaceShowsWhicheverIsQueuedFirst) {
    Draw3D draw;
    std::string error;
    ASSERT_TRUE(draw.Init(&error)) << error;
    GlMesh cube, quad;
    ASSERT_TRUE(cube.Upload(MakeCube()) && quad.Upload(MakeQuad()));
    const Surface matte{1, 0};
    // The quad faces -z; moved to the cube's front face z = -0.5.
    const Mat4 plate = glm::translate(Mat4(1), Vec3(0, 0, -0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    for (bool plateFirst : {true, false}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BeginCamera(draw);
        if (plateFirst) draw.Mesh(quad, plate, Color{0, 1, 0, 1}, false, matte);
        draw.Mesh(cube, Mat4(1), Color{1, 0, 0, 1}, false, matte);
        if (!plateFirst) draw.Mesh(quad, plate, Color{0, 1, 0, 1}, false, matte);
        draw.End();
        Rgba centre = Pixel(kSize / 2, kSize / 2);
        EXPECT_GT(centre.g, 200) << (plateFirst ? "plate queued first" : "plate queued last");
        EXPECT_LT(centre.r, 60);
    }
}

TEST_F(GlRenderTest, UiRectsFillsAndTextLandOnTheirPixels) {
    Draw2D draw;
    std::string error;
    ASSERT_TRUE(draw.Init(&error)) << error;
    FontAtlas font;
    ASSERT_TRUE(BakeFontAtlas("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32, &font, &error))
        << error;
    GlTexture atlas;
    ASSERT_TRUE(atlas.CreateCoverage(font.width, font.height, font.pixels.data()));

    draw.Begin(kSize, kSize);
    draw.Rect({0, 0}, {16, 16}, Color{1, 0, 0, 1});                  // bottom-left corner
    draw.Rect({16, 0}, {32, 16}, Color{1, 1, 1, 1}, 0.5f);           // half opacity
    draw.Image(draw.white(), {32, 32}, {64, 64}, Color{0, 1, 0, 1},  // quarter pie
               {FillMethod::Radial360, 0.25f});
    draw.Text(atlas, LayoutText(font, "I", 30, {32, 32}, TextAnchor::MiddleCenter), {0, 32},
              Color{0, 0, 1, 1});
    draw.End();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(Pixel(4, 4).r, 255);
    EXPECT_NEAR(Pixel(24, 8).g, 128, 2);
    EXPECT_EQ(Pixel(56, 56).g, 255);  // upper-right quarter of the image
    EXPECT_EQ(Pixel(40, 56).g, 0);    // upper-left is not filled yet
    EXPECT_EQ(Pixel(56, 40).g, 0);    // nor lower-right
    EXPECT_GT(Pixel(16, 48).b, 200);  // the stem of the centred "I"
}

TEST_F(GlRenderTest, ShaderErrorsCarryTheInfoLog) {
    GlProgram program;
    std::string error;
    EXPECT_FALSE(program.Build("broken", "void main() { gl_Position = nonsense; }",
                               "out vec4 c; void main() { c = vec4(1.0); }", &error));
    EXPECT_NE(error.find("broken vertex shader does not compile"), std::string::npos) << error;
    EXPECT_NE(error.find("nonsense"), std::string::npos) << error;
    EXPECT_EQ(program.id(), 0u);
}

TEST_F(GlRenderTest, ScreenshotIsWritten) {
    std::string path = testing::TempDir() + "fusebox_gl_shot.png";
    std::string error;
    EXPECT_TRUE(SaveFramebufferPng(path, kSize, kSize, &error)) << error;
    EXPECT_FALSE(SaveFramebufferPng("/no/such/dir/shot.png", kSize, kSize, &error));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace fb
