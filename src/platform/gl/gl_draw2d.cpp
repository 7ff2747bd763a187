#include "platform/gl/gl_draw2d.h"

namespace fb {

static Color Faded(Color c, float opacity) {
    return WithAlpha(c, c.a * opacity);
}

// A fully transparent shape (an invisible touch area) changes no pixel, so
// it is not drawn: at full screen it costs as much as a visible one.
static bool Invisible(Color c, float opacity) {
    return c.a * opacity <= 0;
}

bool Draw2D::Init(std::string* error, SpriteBatch* shared) {
    const uint8_t white[4] = {255, 255, 255, 255};
    if (!white_.CreateRgba(1, 1, white, false)) {
        if (error) *error = "DRAW2D: cannot create the white texture";
        return false;
    }
    if (shared) {
        batch_ = shared;
        return true;
    }
    batch_ = &own_;
    return own_.Init(error);
}

void Draw2D::Begin(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over; alpha accumulates coverage, so screenshots stay opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_->Begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
}

void Draw2D::Submit(const GlTexture& texture) {
    // The white texture only carries the tint: plain shapes skip the sample.
    if (&texture == &white_)
        batch_->AddUntextured(scratch_);
    else
        batch_->Add(texture, scratch_);
    scratch_.clear();
}

void Draw2D::Rect(Vec2 min, Vec2 max, Color color, float opacity) {
    if (Invisible(color, opacity)) return;
    AppendQuad(scratch_, min, max, Vec2(0.5f), Vec2(0.5f), Faded(color, opacity));
    Submit(white_);
}

void Draw2D::Image(const GlTexture& texture, Vec2 min, Vec2 max, Color tint, ImageFill fill,
                   float opacity) {
    if (Invisible(tint, opacity)) return;
    AppendImage(scratch_, min, max, Faded(tint, opacity), fill);
    Submit(texture);
}

void Draw2D::Ring(Vec2 centre, float outerRadius, float innerRadius, Color color, float amount,
                  float opacity) {
    if (Invisible(color, opacity)) return;
    AppendRing(scratch_, centre, outerRadius, innerRadius, amount, Faded(color, opacity));
    Submit(white_);
}

void Draw2D::Polygon(const std::vector<Vec2>& corners, Color color, float opacity) {
    if (Invisible(color, opacity)) return;
    AppendConvexPolygon(scratch_, corners, Faded(color, opacity));
    Submit(white_);
}

void Draw2D::Text(const GlTexture& atlas, const TextLayout& layout, Vec2 origin, Color color,
                  float opacity) {
    if (Invisible(color, opacity)) return;
    AppendText(scratch_, layout, origin, Faded(color, opacity));
    Submit(atlas);
}

void Draw2D::End() {
    batch_->Flush();
    // glClear writes depth only where the depth mask allows: left off, the next
    // frame would keep this frame's depth and hide whatever moved behind it.
    glDepthMask(GL_TRUE);
}

}  // namespace fb
