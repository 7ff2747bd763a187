// The fitting rule of UI texts (shrink to a minimum on their own lines, then
// wrap, never overflow), the draw list that applies it, and touch areas
// larger than what is drawn.
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// A font whose every glyph is 10 px wide at 20 px (ascent 16, descent -4).
std::shared_ptr<const FontMetrics> MonoFont() {
    auto m = std::make_shared<FontMetrics>();
    m->pixelHeight = 20;
    m->ascent = 16;
    m->descent = -4;
    for (uint32_t c = 32; c < 128; ++c) {
        m->codepoints.push_back(c);
        m->advances.push_back(10);
    }
    m->fallbackAdvance = 10;
    return m;
}

TEST(TextFitTest, ShrinksOnItsOwnLinesThenWrapsThenGoesBelowTheMinimum) {
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        float minimum;
        bool wrap;
        float size;  // as fitted
        bool wrapped, fits;
    };
    const Case cases[] = {
        {"fits as written", "AB", {100, 50}, 12, true, 20, true, true},
        {"a long label shrinks", "ABCDEFGHIJ", {80, 50}, 12, true, 16, false, true},
        // "SUBIU DE NÍVEL!": wrapping at full size would take two lines and
        // leave the box, so it shrinks on one line instead.
        {"a title shrinks rather than wrap",
         "ABC DEF",
         {60, 25},
         12,
         true,
         60.0f / 70 * 20,
         false,
         true},
        {"wraps when shrinking is not enough", "ABCDE FGHIJ", {60, 50}, 15, true, 20, true, true},
        {"a lone word too long goes below its minimum",
         "ABCDEFGHIJ",
         {50, 100},
         12,
         true,
         10,
         false,
         false},
        {"explicit lines shrink together", "AB\nCD", {100, 30}, 10, false, 15, false, true},
        {"no box keeps the size", "ABCDEFGHIJ", {0, 0}, 12, true, 20, true, true},
    };
    auto font = MonoFont();
    for (const Case& c : cases) {
        FittedText fit = FitText(*font, c.text, 20, c.minimum, c.box, c.wrap);
        EXPECT_NEAR(fit.fontSize, c.size, 0.01f) << c.what;
        EXPECT_EQ(fit.wrap, c.wrapped) << c.what;
        EXPECT_EQ(fit.fits, c.fits) << c.what;
        if (c.box.x > 0) {
            EXPECT_LE(fit.size.x, c.box.x + 0.02f) << c.what;
            EXPECT_LE(fit.size.y, c.box.y + 0.02f) << c.what;
        }
    }
}

TEST(TextFitTest, WrappedSearchStopsNearTheLargestSizeThatFits) {
    // Three words of 50 units in a box 100 x 50: three lines at 20 px are too
    // tall, one line would need 11.8 px (below the minimum of 14), and two
    // lines ("AAAAA BBBBB", 110 units) fit up to 100 / 110 * 20 = 18.18 px.
    auto font = MonoFont();
    FittedText fit = FitText(*font, "AAAAA BBBBB CCCCC", 20, 14, {100, 50}, true);
    EXPECT_TRUE(fit.fits);
    EXPECT_TRUE(fit.wrap);
    EXPECT_LE(fit.fontSize, 100.0f / 110 * 20);
    EXPECT_GT(fit.fontSize, 100.0f / 110 * 20 * 0.97f);  // within one step of the search
    EXPECT_LE(fit.size.x, 100.02f);
}

class TextFitSceneTest : public SceneTest {
protected:
    TextFitSceneTest() { scene.input.screenSize = {1080, 1920}; }
    Object& Rect(const std::string& name, Object* parent, Vec2 position, Vec2 size) {
        Object& o = scene.CreateObject(name, parent);
        auto& r = o.AddComponent<UIRect>();
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }
};

TEST_F(TextFitSceneTest, DrawListCarriesTheFittedSizeAndRefitsWhenTheTextChanges) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& text = Rect("Label", &canvas, {0, 0}, {80, 50}).AddComponent<UIText>();
    text.text = "ABCDEFGHIJ";
    text.fontSize = 20;
    text.minFontSize = 12;
    text.alignment = TextAnchor::MiddleCenter;

    // Without metrics the text keeps its size and its box is its extent.
    UIDrawItem unfitted = CollectUIDrawList(scene).front();
    EXPECT_FLOAT_EQ(unfitted.fontSize, 20);

    scene.fontMetrics = MonoFont();
    UIDrawItem fitted = CollectUIDrawList(scene).front();
    EXPECT_FLOAT_EQ(fitted.fontSize, 16);
    EXPECT_TRUE(fitted.fits);
    EXPECT_NEAR(fitted.extent.Size().x, 80, 0.01f);
    EXPECT_NEAR(fitted.extent.Center().x, fitted.rect.Center().x, 0.01f);

    text.text = "AB";
    EXPECT_FLOAT_EQ(CollectUIDrawList(scene).front().fontSize, 20);
    EXPECT_NEAR(CollectUIDrawList(scene).front().extent.Size().x, 20, 0.01f);
}

TEST_F(TextFitSceneTest, TouchAreaGrowsAboutTheCentreToItsMinimumSize) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& small = Rect("Small", &canvas, {0, 0}, {40, 40});  // centre (540, 960)
    small.AddComponent<UIImage>().minTouchSize = {140, 100};
    small.AddComponent<UIPointerTarget>();
    EXPECT_EQ(UIPointerTakerAt(scene, {540 + 69, 960}), &small);
    EXPECT_EQ(UIPointerTakerAt(scene, {540, 960 + 49}), &small);
    EXPECT_EQ(UIPointerTakerAt(scene, {540 + 71, 960}), nullptr);
    EXPECT_EQ(UIPointerTakerAt(scene, {540, 960 + 51}), nullptr);
    // A widget drawn later takes what lies under it, even inside the grown area.
    Object& later = Rect("Later", &canvas, {60, 0}, {40, 40});
    later.AddComponent<UIImage>();
    later.AddComponent<UIPointerTarget>();
    EXPECT_EQ(UIPointerTakerAt(scene, {540 + 50, 960}), &later);
    EXPECT_EQ(UIPointerTakerAt(scene, {540 + 30, 960}), &small);
}

}  // namespace
}  // namespace fb::test
