#include "platform/gl/scene_renderer.h"

#include <algorithm>
#include <future>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_list.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/ui/draw_list.h"
#include "platform/gl/gl_functions.h"
#include "platform/gl/primitive_meshes.h"
#include "platform/gl/sprite_icons.h"
#include "platform/gl/surface_look.h"

namespace fb {

namespace {

// Every enabled camera on an active object, lowest depth first.
void CollectCameras(const Object& o, std::vector<Camera*>& out) {
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->Enabled()) out.push_back(cam);
    for (auto& child : o.Children())
        CollectCameras(*child, out);
}

// Fill bars: "_Cutoff" hides that fraction of the mesh from its +end of the
// fill axis, so the bar shows 1 - _Cutoff starting at the -x (or -y, -z) edge.
Mat4 ApplyCutoff(const MeshRenderer& r, Mat4 world) {
    float cutoff = glm::clamp(r.GetFloat("_Cutoff", 0), 0.0f, 1.0f);
    if (cutoff <= 0) return world;
    int axis = glm::clamp(static_cast<int>(r.GetFloat("_FillAxis", 0)), 0, 2);
    Vec3 scale(1), shift(0);
    scale[axis] = 1 - cutoff;
    shift[axis] = -0.5f * cutoff;  // keep the -edge in place for unit-sized meshes
    return world * glm::translate(Mat4(1), shift) * glm::scale(Mat4(1), scale);
}

// "_Highlight" 0..1 brightens a renderer's colour towards white (a pressed
// part); "_Dim" 0..1 then darkens it (a module out of play).
Color Highlighted(const MeshRenderer& r, const ColourSwap& swap) {
    Color c = swap.Apply(r.GetColor());
    float h = glm::clamp(r.GetFloat("_Highlight", 0), 0.0f, 1.0f);
    float k = 1 - glm::clamp(r.GetFloat("_Dim", 0), 0.0f, 1.0f);
    return {(c.r + (1 - c.r) * h) * k, (c.g + (1 - c.g) * h) * k, (c.b + (1 - c.b) * h) * k, c.a};
}

// The game's palette, each colour with the letter drawn on it so that no
// instruction depends on telling colours apart.
struct PaletteEntry {
    Vec3 rgb;
    const char* letter;
};
constexpr PaletteEntry kPalette[] = {
    {{0.85f, 0.20f, 0.18f}, "R"}, {{0.20f, 0.40f, 0.90f}, "B"}, {{0.95f, 0.80f, 0.15f}, "Y"},
    {{0.20f, 0.70f, 0.30f}, "G"}, {{0.95f, 0.95f, 0.95f}, "W"}, {{0.08f, 0.08f, 0.08f}, "K"},
};

// The letter of the palette colour nearest to `c`, or nullptr when none is near.
const char* PaletteLetter(Color c) {
    const char* best = nullptr;
    float bestDistance = 0.35f;
    for (const PaletteEntry& e : kPalette) {
        float d = glm::distance(Vec3(c.r, c.g, c.b), e.rgb);
        if (d < bestDistance) bestDistance = d, best = e.letter;
    }
    return best;
}

// The world bounds of every mesh that casts a contact shadow (the bomb's
// casing), as one box; false when none does.
bool ShadowCasterBounds(const RenderList& list, Vec3* lo, Vec3* hi) {
    bool any = false;
    for (const RenderMesh& m : list.meshes) {
        if (m.renderer->GetFloat("_ContactShadow", 0) == 0 || m.renderer->color.a <= 0) continue;
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                       corner & 4 ? 0.5f : -0.5f);
            Vec3 p(m.world * Vec4(local, 1));
            *lo = any ? glm::min(*lo, p) : p;
            *hi = any ? glm::max(*hi, p) : p;
            any = true;
        }
    }
    return any;
}

}  // namespace

bool SceneRenderer::Init(const std::string& fontPath, std::string* error) {
    // Baking the font is CPU work that shares nothing with GL: it runs on a
    // worker while the driver compiles the shaders, so the first frame comes
    // sooner (the browser build has no threads and bakes when asked for it).
#ifdef __EMSCRIPTEN__
    constexpr auto kPolicy = std::launch::deferred;
#else
    constexpr auto kPolicy = std::launch::async;
#endif
    std::string bakeError;
    std::future<bool> baked = std::async(
        kPolicy, [&] { return BakeFontAtlas(fontPath, kUIFontBakePixels, &font, &bakeError); });
    bool drawers =
        sprites.Init(error) && draw3d.Init(error, &sprites) && draw2d.Init(error, &sprites);
    if (!baked.get()) {
        if (error && drawers) *error = bakeError;
        return false;
    }
    if (!drawers) return false;
    fontTexture.CreateCoverage(font.width, font.height, font.pixels.data());
    // The texture holds the atlas now; the copy here would only take memory.
    font.pixels = std::vector<uint8_t>();
    fontMetrics = std::make_shared<const FontMetrics>(font.metrics);
    return true;
}

void SceneRenderer::Shutdown() {
    meshes.clear();
    shapedMeshes.clear();
    fontTexture = GlTexture();
}

void SceneRenderer::Draw(Scene& scene, int width, int height) {
    Draw(scene, Viewport{0, 0, width, height}, Vec2(width, height));
}

namespace {

// A plain rectangle over the whole frame, drawn last (a screen change's veil):
// its colour and alpha, else nothing (alpha 0). Blending it over every pixel
// would cost as much as the rest of a frame on a software rasteriser; mixing
// each pixel towards it as it is drawn gives the same picture for nothing.
Color FrameVeil(std::span<const UIDrawItem> items, int width, int height) {
    if (items.empty()) return {0, 0, 0, 0};
    const UIDrawItem& last = items.back();
    const bool covers = last.rect.min.x <= 0 && last.rect.min.y <= 0 &&
                        last.rect.max.x >= static_cast<float>(width) &&
                        last.rect.max.y >= static_cast<float>(height);
    if (last.kind != UIDrawKind::Image || !last.sprite.empty() ||
        last.fillMethod != FillMethod::None || !covers)
        return {0, 0, 0, 0};
    return last.color;
}

}  // namespace

void SceneRenderer::Draw(Scene& scene, const Viewport& game, Vec2 full) {
    // The scene fits its texts with the metrics of the font drawn here.
    if (scene.fontMetrics != fontMetrics) scene.fontMetrics = fontMetrics;
    // Clears obey the write masks and the scissor; whatever the last pass
    // left, this frame starts from a full colour and depth clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    bool letterboxed =
        game.width < static_cast<int>(full.x) || game.height < static_cast<int>(full.y);
    if (letterboxed) {
        glViewport(0, 0, static_cast<int>(full.x), static_cast<int>(full.y));
        glClearColor(0.02f, 0.02f, 0.03f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The cameras' clears stay inside the game's column.
        glEnable(GL_SCISSOR_TEST);
        glScissor(game.x, game.y, game.width, game.height);
    }
    glViewport(game.x, game.y, game.width, game.height);
    std::span<const UIDrawItem> ui = CollectUIDrawList(scene);
    veil = FrameVeil(ui, game.width, game.height);
    if (veil.a > 0) ui = ui.first(ui.size() - 1);
    draw3d.SetVeil(veil);
    DrawWorld(scene, game.width, game.height);
    draw2d.Begin(game.width, game.height);
    DrawUI(scene, ui);
    draw2d.End();
    veil = {0, 0, 0, 0};
    draw3d.SetVeil(veil);
    glDisable(GL_SCISSOR_TEST);
}

// The first camera's clear is the frame's clear (black without a camera, or
// when it keeps the colour); each later camera clears what it asks for.
void SceneRenderer::ClearFor(const Camera* cam, bool first) {
    if (!cam || (first && !cam->clearColorBuffer)) {
        glClearColor(veil.r * veil.a, veil.g * veil.a, veil.b * veil.a, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearColorBuffer) {
        const float keep = 1 - veil.a;
        glClearColor(cam->clearColor.r * keep + veil.r * veil.a,
                     cam->clearColor.g * keep + veil.g * veil.a,
                     cam->clearColor.b * keep + veil.b * veil.a, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void SceneRenderer::DrawWorld(Scene& scene, int width, int height) {
    RenderList& list = renderList;
    CollectRenderList(scene, list);
    cameras.clear();
    for (auto& root : scene.Roots())
        CollectCameras(*root, cameras);
    // Lowest depth first, in scene order on a tie (an insertion sort: a few
    // cameras, and no buffer to allocate as std::stable_sort would).
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j)
            std::swap(cameras[j - 1], cameras[j]);
    if (cameras.empty()) ClearFor(nullptr, true);
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    Vec3 shadowLo(0), shadowHi(0);
    bool shadow = ShadowCasterBounds(list, &shadowLo, &shadowHi);
    for (Camera* cam : cameras) {
        ClearFor(cam, cam == cameras.front());
        DirectionalLight light{list.light.direction, list.light.color, list.light.intensity};
        draw3d.Begin(cam->ViewMatrix(), cam->ProjectionMatrix(aspect), light);
        for (const RenderMesh& m : list.meshes) {
            if (m.renderer->GetFloat("_Cutoff", 0) >= 1) continue;
            draw3d.Mesh(MeshFor(*m.renderer, m.world), ApplyCutoff(*m.renderer, m.world),
                        Highlighted(*m.renderer, scene.colourSwap),
                        m.renderer->GetFloat("_Unlit", 0) != 0, SurfaceOf(*m.renderer));
        }
        if (shadow) draw3d.ContactShadow(shadowLo, shadowHi, shadowLo.y - 0.01f);
        for (const RenderText& t : list.texts)
            DrawText3D(*t.text, t.world);
        for (const ParticleBurst* burst : list.particles) {
            particles.clear();
            for (const Particle& p : burst->Particles())
                particles.push_back({p.position, p.size, p.color});
            draw3d.Particles(particles);
        }
        draw3d.End();
    }
}

const GlMesh& SceneRenderer::Mesh(int kind) {
    auto& slot = meshes[kind];
    if (!slot) {
        slot = std::make_unique<GlMesh>();
        slot->Upload(MakePrimitive(static_cast<PrimitiveShape>(kind)));
    }
    return *slot;
}

const GlMesh& SceneRenderer::MeshFor(const MeshRenderer& renderer, const Mat4& world) {
    if (!IsShapedMesh(renderer.mesh)) return Mesh(static_cast<int>(renderer.mesh));
    ShapedMeshKey key = ShapedKeyOf(renderer, world);
    auto& slot = shapedMeshes[key];
    if (!slot) {
        slot = std::make_unique<GlMesh>();
        slot->Upload(BuildShapedMesh(key));
    }
    return *slot;
}

// 3D text: laid out at the font's bake size, then scaled so that one em is
// `characterSize` world units, in the object's xy plane.
void SceneRenderer::DrawText3D(const TextMesh& text, const Mat4& world) {
    if (text.text.empty()) return;
    TextLayout layout = LayoutText(font, text.text, font.pixelHeight, {0, 0}, text.anchor, false);
    float s = text.characterSize / font.pixelHeight;
    if (text.maxWidth > 0 && layout.size.x * s > text.maxWidth) s = text.maxWidth / layout.size.x;
    draw3d.Text(fontTexture, layout, world * glm::scale(Mat4(1), Vec3(s, s, 1)), text.color);
}

// Built-in sprites are shapes drawn in code, so no image file is needed:
// "" is a plain rectangle, "circle" a disc and "ring" a ring filling the rect.
void SceneRenderer::DrawImage(const UIDrawItem& item, const ColourSwap& swap) {
    Vec2 size = item.rect.Size();
    if (const std::vector<IconShape>& icon = IconShapes(item.sprite); !icon.empty()) {
        DrawIcon(icon, item, swap);
        return;
    }
    ImageFill fill{item.fillMethod, item.fillAmount};
    if (item.sprite == "circle" || item.sprite == "ring") {
        float outer = 0.5f * std::min(size.x, size.y);
        float inner = item.sprite == "ring" ? outer * 0.78f : 0;
        float amount = item.fillMethod == FillMethod::None ? 1 : item.fillAmount;
        draw2d.Ring(item.rect.Center(), outer, inner, item.color, amount);
        return;
    }
    // "swatch": a colour sample that also names its colour with a letter. The
    // letter comes from the part's own colour; the sample shows it swapped.
    if (item.sprite != "swatch") {
        draw2d.Image(draw2d.white(), item.rect.min, item.rect.max, item.color, fill);
        return;
    }
    const Color shown = swap.Apply(item.color);
    draw2d.Image(draw2d.white(), item.rect.min, item.rect.max, shown, fill);
    if (const char* letter = PaletteLetter(item.color)) {
        float luminance = 0.3f * shown.r + 0.59f * shown.g + 0.11f * shown.b;
        Color ink =
            luminance > 0.5f ? Color{0.05f, 0.05f, 0.05f, shown.a} : Color{1, 1, 1, shown.a};
        TextLayout layout =
            LayoutText(font, letter, size.y * 0.7f, size, TextAnchor::MiddleCenter, false);
        draw2d.Text(fontTexture, layout, item.rect.min, ink);
    }
}

// An icon in the largest square centred in the image's rectangle. Ink and
// light details keep the image's alpha, so icons fade with their window.
void SceneRenderer::DrawIcon(const std::vector<IconShape>& icon, const UIDrawItem& item,
                             const ColourSwap& swap) {
    const Color tint = swap.Apply(item.color);
    Vec2 size = item.rect.Size();
    float side = std::min(size.x, size.y);
    Vec2 origin = item.rect.Center() - Vec2(side * 0.5f);
    auto at = [&](float x, float y) { return origin + Vec2(x, y) * side; };
    for (const IconShape& s : icon) {
        Color c = s.tone == IconTone::Tint  ? tint
                  : s.tone == IconTone::Ink ? Color{0.07f, 0.08f, 0.10f, item.color.a}
                                            : Color{0.93f, 0.94f, 0.96f, item.color.a};
        if (s.kind == IconShapeKind::Box) {
            draw2d.Rect(at(s.a, s.b), at(s.c, s.d), c);
        } else if (s.kind == IconShapeKind::Triangle) {
            std::vector<Vec2> corners{at(s.a, s.b), at(s.c, s.d), at(s.e, s.f)};
            Vec2 u = corners[1] - corners[0], v = corners[2] - corners[0];
            if (u.x * v.y - u.y * v.x < 0) std::swap(corners[1], corners[2]);  // counter-clockwise
            draw2d.Polygon(corners, c);
        } else if (s.kind == IconShapeKind::Stroke) {
            Vec2 from = at(s.a, s.b), to = at(s.c, s.d);
            Vec2 d = to - from;
            float length = glm::length(d);
            if (length <= 0) continue;
            Vec2 across = Vec2(-d.y, d.x) / length * (s.e * side / 2);
            draw2d.Polygon({from - across, to - across, to + across, from + across}, c);
        } else
            draw2d.Ring(at(s.a, s.b), s.c * side, s.kind == IconShapeKind::Ring ? s.d * side : 0,
                        c);
    }
}

void SceneRenderer::DrawUI(const Scene& scene, std::span<const UIDrawItem> items) {
    for (const UIDrawItem& item : items) {
        if (item.kind == UIDrawKind::Image) {
            DrawImage(item, scene.colourSwap);
        } else if (!item.text.empty() && item.fontSize > 0) {
            TextLayout layout = LayoutText(font, item.text, item.fontSize, item.rect.Size(),
                                           item.alignment, item.wrap);
            draw2d.Text(fontTexture, layout, item.rect.min, item.color);
        }
    }
}

void SceneRenderer::DrawPausePanel(const Scene& scene, int width, int height) {
    Vec2 size(static_cast<float>(width), static_cast<float>(height));
    draw2d.Begin(width, height);
    draw2d.Rect({0, 0}, size, Color{0.05f, 0.06f, 0.09f, 1});  // opaque: the bomb stays hidden
    float unit = size.x / 1080.0f;
    TextLayout title = LayoutText(font, scene.localization.Get(kPausedTerm), 110 * unit,
                                  {size.x, size.y * 0.55f}, TextAnchor::LowerCenter, false);
    draw2d.Text(fontTexture, title, {0, size.y * 0.45f}, Color{1, 1, 1, 1});
    TextLayout hint = LayoutText(font, scene.localization.Get(kResumeTerm), 56 * unit,
                                 {size.x, size.y * 0.42f}, TextAnchor::UpperCenter, false);
    draw2d.Text(fontTexture, hint, {0, 0}, Color{0.8f, 0.84f, 0.9f, 1});
    draw2d.End();
}

}  // namespace fb
