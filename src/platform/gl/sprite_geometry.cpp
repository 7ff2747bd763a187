/*
 * Builds triangle lists for sprites and appends them to the caller's vector, so the shapes of
 * several calls pile up in call order and nothing is kept in between. Flat shapes write their
 * vertices through Push at z = 0; only the billboard, which stands in 3D, writes its own. Straight
 * image fills and text glyphs are reduced to AppendQuad, while the radial fill cuts its own fan.
 * Soft edges need no texture: the shape gets a border of triangles whose outer vertices have alpha
 * 0, and interpolation does the fading.
 */
#include "platform/gl/sprite_geometry.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr float kPi = 3.14159265358979f;

void Push(std::vector<SpriteVertex>& out, Vec2 p, Vec2 uv, Color c) {
    out.push_back({Vec3(p, 0), uv, c});
}

// Boundary point of the square [-1, 1]^2 in the direction `degrees` from the
// top, clockwise (y up).
Vec2 SquarePoint(float degrees) {
    float radians = degrees * kPi / 180;
    Vec2 d(std::sin(radians), std::cos(radians));
    // Dividing by the larger component stretches the unit direction until it touches the square:
    // 45 degrees gives (0.707, 0.707) / 0.707 = (1, 1), 90 degrees gives (1, 0). The divisor is at
    // least about 0.707, so it is never 0.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

void AppendRadial(std::vector<SpriteVertex>& out, Vec2 min, Vec2 max, Color color, float amount) {
    Vec2 centre = (min + max) / 2.0f, half = (max - min) / 2.0f;
    auto place = [&](Vec2 s) {
        Vec2 p = centre + s * half;
        // s has y up but v grows downwards, so the top edge (s.y = 1) must get v = 0.
        Vec2 uv((s.x + 1) / 2, (1 - s.y) / 2);
        return std::pair(p, uv);
    };
    // Fan from the centre over the square's edge: the start, every corner
    // inside the wedge, and the end. Between them the edge is straight.
    float end = amount * 360;
    std::vector<Vec2> rim{SquarePoint(0)};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The test is strict because a corner that equals the end is added below as the end point.
        // With amount 0.5 the end is 180 degrees, the rim is 0, 45, 135, 180, and the fan has
        // three triangles.
        if (corner < end) rim.push_back(SquarePoint(corner));
    }
    // A full turn repeats the exact start point; the sine of 360 degrees in floats is not quite 0
    // and would leave the fan slightly open.
    rim.push_back(amount >= 1 ? SquarePoint(0) : SquarePoint(end));
    auto [cp, cuv] = place(Vec2(0));
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        auto [p0, uv0] = place(rim[i]);
        auto [p1, uv1] = place(rim[i + 1]);
        Push(out, cp, cuv, color);
        Push(out, p0, uv0, color);
        Push(out, p1, uv1, color);
    }
}

}  // namespace

void AppendQuad(std::vector<SpriteVertex>& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                Color color) {
    Vec2 a = min, b(min.x, max.y), c = max, d(max.x, min.y);
    Vec2 ua = uvMin, ub(uvMin.x, uvMax.y), uc = uvMax, ud(uvMax.x, uvMin.y);
    Push(out, a, ua, color);
    Push(out, b, ub, color);
    Push(out, c, uc, color);
    Push(out, a, ua, color);
    Push(out, c, uc, color);
    Push(out, d, ud, color);
}

void AppendImage(std::vector<SpriteVertex>& out, Vec2 min, Vec2 max, Color color, ImageFill fill) {
    float amount = fill.method == FillMethod::None ? 1 : std::clamp(fill.amount, 0.0f, 1.0f);
    if (!(amount > 0)) return;  // also refuses NaN
    switch (fill.method) {
        case FillMethod::None:
            AppendQuad(out, min, max, {0, 1}, {1, 0}, color);
            break;
        case FillMethod::Horizontal:
            // The rectangle and its u range shrink together, so the image is cropped and not
            // squeezed: amount 0.25 on a width of 200 draws 50 units with u from 0 to 0.25.
            AppendQuad(out, min, {min.x + (max.x - min.x) * amount, max.y}, {0, 1}, {amount, 0},
                       color);
            break;
        case FillMethod::Vertical:
            // The bottom part stays. v is 1 at the bottom edge, so amount 0.25 shows v from 1 up
            // to 0.75.
            AppendQuad(out, min, {max.x, min.y + (max.y - min.y) * amount}, {0, 1}, {1, 1 - amount},
                       color);
            break;
        case FillMethod::Radial360:
            AppendRadial(out, min, max, color, amount);
            break;
    }
}

void AppendRing(std::vector<SpriteVertex>& out, Vec2 centre, float outerRadius, float innerRadius,
                float amount, Color color, float feather) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    // Half the ring's width is the limit, so that the two fades can meet but not cross. Radii 10
    // and 8 with feather 3 give feather 1 and the radii 10, 9, 9, 8, which leaves the solid band
    // empty. This needs the clamped inner radius from the line above.
    feather = std::clamp(feather, 0.0f, (outerRadius - innerRadius) / 2);
    if (!(amount > 0) || !(outerRadius > 0)) return;
    // About 4 px per segment on the outer edge keeps the circle smooth.
    int full = std::clamp(static_cast<int>(2 * kPi * outerRadius / 4), 24, 256);
    // A partial arc takes its share of the full circle's segments, rounded up: radius 100 has 157,
    // so amount 0.3 takes 48. The angles below divide the arc evenly, so the last segment ends
    // exactly at the amount.
    int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(full) * amount)));
    // Bands from outside in: fade in, solid, fade out. A disc (no inner radius)
    // is solid to its centre: a fade there would leave a pinhole.
    const float innerFade = innerRadius > 0 ? feather : 0;
    const float radii[4] = {outerRadius, outerRadius - feather, innerRadius + innerFade,
                            innerRadius};
    const float alphas[4] = {0, 1, 1, 0};
    const Vec2 uv(0.5f);
    for (int band = 0; band < 3; ++band) {
        // Skips bands without width: both fades when feather is 0, and the inner fade of a disc,
        // whose last two radii are both 0.
        if (radii[band] - radii[band + 1] <= 0) continue;
        Color outer = WithAlpha(color, color.a * alphas[band]);
        Color inner = WithAlpha(color, color.a * alphas[band + 1]);
        for (int i = 0; i < steps; ++i) {
            float a0 = 2 * kPi * amount * static_cast<float>(i) / static_cast<float>(steps);
            float a1 = 2 * kPi * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
            // Sine for x and cosine for y make angle 0 point up and growing angles run clockwise.
            Vec2 d0(std::sin(a0), std::cos(a0)), d1(std::sin(a1), std::cos(a1));
            Vec2 o0 = centre + d0 * radii[band], o1 = centre + d1 * radii[band];
            Vec2 i0 = centre + d0 * radii[band + 1], i1 = centre + d1 * radii[band + 1];
            Push(out, o0, uv, outer);
            Push(out, o1, uv, outer);
            Push(out, i1, uv, inner);
            Push(out, o0, uv, outer);
            Push(out, i1, uv, inner);
            Push(out, i0, uv, inner);
        }
    }
}

void AppendConvexPolygon(std::vector<SpriteVertex>& out, const std::vector<Vec2>& corners,
                         Color color, float feather) {
    const size_t n = corners.size();
    if (n < 3) return;
    const Vec2 uv(0.5f);
    // Each corner moves out along the mean of its two sides' normals, by as
    // much as keeps both sides `feather` away from their copies.
    auto normal = [&](size_t i) {
        // Turning the side's direction a quarter clockwise points outwards for counter-clockwise
        // corners: a bottom side running along (1, 0) gets (0, -1). Clockwise corners would put
        // the soft edge inside. Two equal neighbouring corners give a zero normal instead of a
        // division by 0.
        Vec2 d = corners[(i + 1) % n] - corners[i];
        float length = glm::length(d);
        return length > 0 ? Vec2(d.y, -d.x) / length : Vec2(0);
    };
    std::vector<Vec2> outer(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = normal((i + n - 1) % n), b = normal(i);
        Vec2 mean = a + b;
        float l = glm::length(mean);
        Vec2 dir = l > 0 ? mean / l : b;
        // Moving a corner by feather / cosine puts it `feather` away from the lines of both sides;
        // a right angle has cosine 0.707 and moves 1.41 times the feather. The floor of 0.2 stops
        // a very sharp corner from shooting out further than 5 times the feather.
        float cosine = std::max(0.2f, glm::dot(dir, b));
        outer[i] = corners[i] + dir * (feather / cosine);
    }
    const Color clear = WithAlpha(color, 0);
    // The fan from corner 0 covers the shape only if it is convex.
    for (size_t i = 1; i + 1 < n; ++i) {
        Push(out, corners[0], uv, color);
        Push(out, corners[i], uv, color);
        Push(out, corners[i + 1], uv, color);
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Push(out, corners[i], uv, color);
        Push(out, outer[i], uv, clear);
        Push(out, outer[j], uv, clear);
        Push(out, corners[i], uv, color);
        Push(out, outer[j], uv, clear);
        Push(out, corners[j], uv, color);
    }
}

void AppendText(std::vector<SpriteVertex>& out, const TextLayout& layout, Vec2 origin,
                Color color) {
    for (const GlyphQuad& q : layout.quads) {
        AppendQuad(out, origin + q.min, origin + q.max, q.uvMin, q.uvMax, color);
    }
}

void AppendBillboard(std::vector<SpriteVertex>& out, Vec3 centre, Vec3 right, Vec3 up, float size,
                     Color color) {
    // The axes are unit vectors, so half of `size` along each gives a square with side `size`.
    Vec3 r = right * (size / 2), u = up * (size / 2);
    Vec3 a = centre - r - u, b = centre - r + u, c = centre + r + u, d = centre + r - u;
    out.push_back({a, {0, 1}, color});
    out.push_back({b, {0, 0}, color});
    out.push_back({c, {1, 0}, color});
    out.push_back({a, {0, 1}, color});
    out.push_back({c, {1, 0}, color});
    out.push_back({d, {1, 1}, color});
}

}  // namespace fb
