#pragma once
// Triangles for textured, tinted sprites: UI rectangles and images with fill
// fractions, rings, text quads and camera-facing particles. Pure CPU geometry;
// SpriteBatch draws it. Three vertices per triangle, no index buffer; either
// winding, since sprites are drawn without face culling.
//
// Image UVs follow the texture convention of GlTexture: v = 0 is the top row,
// so an image's top edge gets v = 0.
#include <vector>

#include "engine/math.h"
#include "engine/ui/fill_method.h"
#include "platform/gl/font_atlas.h"

namespace fb {

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

struct ImageFill {
    FillMethod method = FillMethod::None;
    float amount = 1;  // 0..1; ignored for None
};

// Two triangles covering [min, max] at z = 0; uvMin at min, uvMax at max.
void AppendQuad(std::vector<SpriteVertex>& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                Color color);
// A whole image stretched over [min, max], cut by `fill`. Nothing for amount <= 0.
void AppendImage(std::vector<SpriteVertex>& out, Vec2 min, Vec2 max, Color color,
                 ImageFill fill = {});
// A ring (annulus) between the radii, filled clockwise from the top by
// `amount`. `feather` pixels of soft edge on each side fade alpha to 0. UVs are
// all (0.5, 0.5): draw it with a white texture.
void AppendRing(std::vector<SpriteVertex>& out, Vec2 centre, float outerRadius, float innerRadius,
                float amount, Color color, float feather = 1);
// The glyph quads of a layout moved by `origin` (the box's bottom-left).
// A convex polygon (corners counter-clockwise) with `feather` pixels of soft
// edge outside its sides, so that slanted sides are not jagged.
void AppendConvexPolygon(std::vector<SpriteVertex>& out, const std::vector<Vec2>& corners,
                         Color color, float feather = 1);
void AppendText(std::vector<SpriteVertex>& out, const TextLayout& layout, Vec2 origin, Color color);
// A square of side `size` centred at `centre`, spanned by the unit vectors
// `right` and `up` (the camera's, for particles), with the full texture on it.
void AppendBillboard(std::vector<SpriteVertex>& out, Vec3 centre, Vec3 right, Vec3 up, float size,
                     Color color);

}  // namespace fb
