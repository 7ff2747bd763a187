#pragma once
// Draws a scene's render data and UI with the GL drawers: every camera in depth
// order (lit meshes, 3D text, particles), then the UI canvases on top.
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/render/render_list.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_draw2d.h"
#include "platform/gl/gl_draw3d.h"
#include "platform/gl/gl_mesh.h"
#include "platform/gl/gl_texture.h"
#include "platform/gl/shaped_meshes.h"
#include "platform/gl/sprite_icons.h"
#include "platform/loop/game_viewport.h"

namespace fb {

class Camera;
class MeshRenderer;
class Scene;
class TextMesh;
struct UIDrawItem;
struct ColourSwap;

class SceneRenderer {
public:
    // Needs a current GL context. The font is baked once for 3D and UI text.
    bool Init(const std::string& fontPath, std::string* error);
    // Draws one frame into the current framebuffer of width x height pixels.
    void Draw(Scene& scene, int width, int height);
    // Draws one frame into `game`, a part of a framebuffer of full x pixels,
    // with plain bars around it (a letterboxed window).
    void Draw(Scene& scene, const Viewport& game, Vec2 full);
    // Covers the whole picture with the pause panel, written in the scene's
    // language (terms kPausedTerm and kResumeTerm).
    void DrawPausePanel(const Scene& scene, int width, int height);
    static constexpr const char* kPausedTerm = "Paused";
    static constexpr const char* kResumeTerm = "Tap to resume";
    // Frees GL objects while the context is still current.
    void Shutdown();

private:
    void DrawWorld(Scene& scene, int width, int height);
    void ClearFor(const Camera* cam, bool first);
    void DrawUI(const Scene& scene, std::span<const UIDrawItem> items);
    void DrawImage(const UIDrawItem& item, const ColourSwap& swap);
    void DrawIcon(const std::vector<IconShape>& icon, const UIDrawItem& item,
                  const ColourSwap& swap);
    const GlMesh& Mesh(int kind);
    // The mesh of a renderer drawn with `world`: its primitive, or the shape
    // built for its size.
    const GlMesh& MeshFor(const MeshRenderer& renderer, const Mat4& world);
    void DrawText3D(const TextMesh& text, const Mat4& world);

    SpriteBatch sprites;  // text, images and particles of both drawers
    Draw3D draw3d;
    Draw2D draw2d;
    FontAtlas font;
    std::shared_ptr<const FontMetrics> fontMetrics;  // the font's, handed to every scene drawn
    GlTexture fontTexture;
    std::map<int, std::unique_ptr<GlMesh>> meshes;  // by mesh kind, made on first use
    std::map<ShapedMeshKey, std::unique_ptr<GlMesh>> shapedMeshes;  // made on first use
    // Scratch of every frame, kept so that a steady frame allocates nothing.
    std::vector<ParticleSprite> particles;
    RenderList renderList;
    std::vector<Camera*> cameras;
    Color veil{0, 0, 0, 0};  // this frame's veil, folded into every pixel (see Draw)
};

}  // namespace fb
