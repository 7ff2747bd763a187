#pragma once
// The UI drawer: batched rectangles, images, rings and text in screen pixels,
// origin at the bottom-left, y up (the engine's screen convention). Every call
// takes an opacity that multiplies the colour's alpha (a canvas group's fade).
//
//     draw2d.Begin(width, height);
//     draw2d.Rect({10, 10}, {200, 60}, Color{0, 0, 0, 0.5f});
//     draw2d.Text(fontTexture, LayoutText(font, "Hello", 32, {190, 50}, anchor), {10, 10}, white);
//     draw2d.End();
#include <string>
#include <vector>

#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_sprite_batch.h"
#include "platform/gl/gl_texture.h"
#include "platform/gl/sprite_geometry.h"

namespace fb {

class Draw2D {
public:
    // Builds the shader, buffers and the white texture; needs a current GL context.
    // `shared`: a sprite batch another drawer also uses (one shader program
    // instead of two); otherwise the drawer builds its own.
    bool Init(std::string* error, SpriteBatch* shared = nullptr);
    // Starts a UI pass over a framebuffer of width x height pixels (the
    // viewport is the caller's): no depth test, no culling, alpha blending.
    void Begin(int width, int height);
    // Solid rectangle [min, max].
    void Rect(Vec2 min, Vec2 max, Color color, float opacity = 1);
    // Texture stretched over [min, max], tinted, cut by `fill`.
    void Image(const GlTexture& texture, Vec2 min, Vec2 max, Color tint, ImageFill fill = {},
               float opacity = 1);
    // Ring between the radii, filled clockwise from the top by `amount`, soft edges.
    void Ring(Vec2 centre, float outerRadius, float innerRadius, Color color, float amount = 1,
              float opacity = 1);
    // Convex polygon (corners counter-clockwise) with soft edges.
    void Polygon(const std::vector<Vec2>& corners, Color color, float opacity = 1);
    // Laid-out text with the box's bottom-left at `origin`; `atlas` holds the
    // font's FontAtlas::pixels (GlTexture::CreateCoverage).
    void Text(const GlTexture& atlas, const TextLayout& layout, Vec2 origin, Color color,
              float opacity = 1);
    // Draws what is queued. Call before other GL drawing and at the end of the pass.
    void End();

    // 1 x 1 white: solid shapes, and images without a sprite.
    const GlTexture& white() const { return white_; }

private:
    void Submit(const GlTexture& texture);

    SpriteBatch own_;
    SpriteBatch* batch_ = &own_;
    GlTexture white_;
    std::vector<SpriteVertex> scratch_;
};

}  // namespace fb
