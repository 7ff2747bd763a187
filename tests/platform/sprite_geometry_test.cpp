/*
 * Checks sprite geometry by building vertex lists with AppendImage, AppendRing and AppendText and
 * measuring them on the CPU, without drawing. Each list is read as plain triangles, three vertices
 * apiece, so its summed area, its bounds, its texture coordinates and its vertex alpha show
 * whether the right part was covered. The append calls add to the vector they are given, so a
 * fresh vector is used wherever one shape is measured alone.
 */
#include "platform/gl/sprite_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fb {
namespace {

constexpr float kPi = 3.14159265f;

// Half the absolute cross product per triangle, so winding does not matter. Overlapping triangles
// count twice, which makes a doubled piece show up as too much area.
float Area(const std::vector<SpriteVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

struct FillCase {
    FillMethod method;
    float amount;
    float areaFraction;
    Vec2 lo, hi;  // bounds of the drawn part, as fractions of the rect
};

// A wide rect, so that a mix-up of x and y shows.
TEST(SpriteGeometry, ImageFillCutsTheRightPart) {
    // The radial cut follows the rect's proportions, not true angles. At 0.125 it reaches the top
    // right corner: a triangle 100 wide and 50 high, 2500 of 20000, with x up to 1. A true 45
    // degrees would stop at x 0.75 and cover only 1250.
    const Vec2 min(100, 50), size(200, 100);
    const FillCase cases[] = {
        {FillMethod::None, 0.3f, 1, {0, 0}, {1, 1}},
        {FillMethod::Horizontal, 0.25f, 0.25f, {0, 0}, {0.25f, 1}},
        {FillMethod::Vertical, 0.5f, 0.5f, {0, 0}, {1, 0.5f}},
        {FillMethod::Vertical, 7, 1, {0, 0}, {1, 1}},  // clamped
        {FillMethod::Radial360, 0.125f, 0.125f, {0.5f, 0.5f}, {1, 1}},
        {FillMethod::Radial360, 0.25f, 0.25f, {0.5f, 0.5f}, {1, 1}},
        {FillMethod::Radial360, 0.5f, 0.5f, {0.5f, 0}, {1, 1}},
        {FillMethod::Radial360, 0.75f, 0.75f, {0, 0}, {1, 1}},
        {FillMethod::Radial360, 1, 1, {0, 0}, {1, 1}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        std::vector<SpriteVertex> v;
        AppendImage(v, min, min + size, Color{}, {c.method, c.amount});
        ASSERT_FALSE(v.empty());
        EXPECT_NEAR(Area(v), c.areaFraction * size.x * size.y, 0.5f);
        Vec2 lo(1e9f), hi(-1e9f);
        for (const SpriteVertex& p : v) {
            Vec2 f = (Vec2(p.position) - min) / size;
            lo = glm::min(lo, f);
            hi = glm::max(hi, f);
            // The texture stays put under the fill: u follows x, v runs down from the top.
            EXPECT_NEAR(p.uv.x, f.x, 1e-5f);
            EXPECT_NEAR(p.uv.y, 1 - f.y, 1e-5f);
        }
        EXPECT_NEAR(lo.x, c.lo.x, 1e-5f);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-5f);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-5f);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-5f);
    }
    // NaN compares false with everything, so a plain "amount <= 0" test would let it through. Both
    // fills append to one vector, so a single check covers both.
    for (float nothing : {0.0f, -1.0f, std::nanf("")}) {
        std::vector<SpriteVertex> v;
        AppendImage(v, min, min + size, Color{}, {FillMethod::Radial360, nothing});
        AppendImage(v, min, min + size, Color{}, {FillMethod::Horizontal, nothing});
        EXPECT_TRUE(v.empty());
    }
}

TEST(SpriteGeometry, RingFillsClockwiseFromTheTop) {
    const Vec2 centre(500, 500);
    std::vector<SpriteVertex> full, quarter;
    AppendRing(full, centre, 100, 80, 1, Color{}, 0);
    AppendRing(quarter, centre, 100, 80, 0.25f, Color{}, 0);
    const float annulus = kPi * (100 * 100 - 80 * 80);
    EXPECT_NEAR(Area(full), annulus, annulus * 0.01f);
    // The tolerance stays 1% of the whole ring, about 113, because straight segments only
    // approximate the arcs.
    EXPECT_NEAR(Area(quarter), annulus / 4, annulus * 0.01f);
    for (const SpriteVertex& p : quarter) {
        Vec2 d = Vec2(p.position) - centre;
        EXPECT_GE(d.x, -1e-3f);  // top-right quarter only
        EXPECT_GE(d.y, -1e-3f);
        float r = glm::length(d);
        EXPECT_TRUE(r > 79.9f && r < 100.1f) << r;
    }
    // With a feather the very edges are transparent.
    std::vector<SpriteVertex> soft;
    AppendRing(soft, centre, 100, 80, 1, Color{}, 2);
    for (const SpriteVertex& p : soft) {
        float r = glm::length(Vec2(p.position) - centre);
        // Only vertices on the two outlines may be transparent; one anywhere between them must be
        // fully opaque.
        bool edge = r > 99.9f || r < 80.1f;
        EXPECT_EQ(p.color.a, edge ? 0 : 1) << "radius " << r;
    }
    // A disc fades only at its rim: its centre is solid, not a pinhole.
    std::vector<SpriteVertex> disc;
    // An inner radius of 0 makes the disc, so the inner edge must not fade here.
    AppendRing(disc, centre, 100, 0, 1, Color{}, 2);
    for (const SpriteVertex& p : disc) {
        float r = glm::length(Vec2(p.position) - centre);
        EXPECT_EQ(p.color.a, r > 99.9f ? 0 : 1) << "radius " << r;
    }
    std::vector<SpriteVertex> none;
    AppendRing(none, centre, 100, 80, 0, Color{}, 1);
    EXPECT_TRUE(none.empty());
}

TEST(SpriteGeometry, TextQuadsKeepTheirAtlasCorners) {
    TextLayout layout;
    // Moved by (100, 200), the quad spans x 101 to 105 and y 202 to 210. Its v falls from 0.4 to
    // 0.3 as y rises.
    layout.quads.push_back({{1, 2}, {5, 10}, {0.1f, 0.4f}, {0.2f, 0.3f}});
    std::vector<SpriteVertex> v;
    AppendText(v, layout, {100, 200}, Color{1, 0, 0, 1});
    ASSERT_EQ(v.size(), 6u);
    for (const SpriteVertex& p : v) {
        // Exact comparison works because these small whole numbers have exact float values.
        float u = p.position.x == 101 ? 0.1f : 0.2f;
        float w = p.position.y == 202 ? 0.4f : 0.3f;
        EXPECT_FLOAT_EQ(p.uv.x, u);
        EXPECT_FLOAT_EQ(p.uv.y, w);
        EXPECT_EQ(p.color, (Color{1, 0, 0, 1}));
    }
    EXPECT_FLOAT_EQ(Area(v), 4 * 8);
}

}  // namespace
}  // namespace fb
