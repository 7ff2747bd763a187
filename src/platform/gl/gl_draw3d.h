#pragma once
// The 3D drawer: lit meshes, flat text labels and particles for one camera.
//
// Lighting: the key light (one directional light, diffuse and a
// highlight), a soft fill from the sky above and the floor below, a reflection
// of that sky on metal, and a rim light at the silhouettes that lifts dark
// casings off a dark background. Each mesh has a Surface (how rough, how
// metallic) that shapes its highlight; its own colour always leads, so a red
// part reads red anywhere but in the small spot of its highlight. What varies
// slowly (diffuse, fill, mirror, rim, broad highlights) is lit per vertex; only
// sharp highlights are worked out per pixel. Opaque meshes are kept until End()
// and drawn near to far with depth writes and back-face culling (front faces
// are clockwise, see primitive_meshes.h), so covered pixels are never shaded.
// Everything that blends (meshes with alpha < 1, text, particles) is kept until End() and drawn
// from far to near with depth test but no depth writes, so it shows through itself in a plausible
// order and never hides what is behind it.
//
// Meshes and textures passed in must stay alive until End(). Matrices are the
// engine's left-handed ones (glm::lookAtLH, perspectiveLH_NO):
// larger view-space z is farther away.
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_mesh.h"
#include "platform/gl/gl_shader.h"
#include "platform/gl/gl_sprite_batch.h"
#include "platform/gl/gl_texture.h"

namespace fb {

struct DirectionalLight {
    Vec3 direction{0.3f, -1, 0.5f};  // the way the light travels; need not be unit length
    Color color{1, 1, 1, 1};
    float intensity = 1;
};

// The light that is not the key light: the sky's fill (on faces turned up),
// the floor's bounce (on faces turned down) and the rim at silhouettes.
struct FillLight {
    Color sky{0.40f, 0.42f, 0.46f, 1};
    Color ground{0.22f, 0.21f, 0.20f, 1};
    Color rim{0.30f, 0.34f, 0.40f, 1};
};

// How a surface takes the light: roughness 0 (mirror-sharp highlight) to 1
// (no visible highlight); metalness 0 (white highlight over its colour) to 1
// (highlight and sky reflection in its own colour, darker diffuse).
struct Surface {
    float roughness = 0.35f;
    float metalness = 0;
};

// A surface's light terms for one draw, worked out once on the CPU so the
// shaders do no per-pixel bookkeeping.
struct LitTerms {
    float diffuse = 0;   // scale of the diffuse and fill light; 0: unlit
    float exponent = 0;  // the highlight's sharpness
    Vec3 specular{0};    // the highlight's colour at its peak
    Vec3 mirror{0};      // the sky mirrored by metal, in the metal's colour
    bool sharp = false;  // the highlight is small enough to need every pixel
};
// Rougher surfaces have a broad highlight that is lit per vertex.
constexpr float kSharpBelowRoughness = 0.5f;
LitTerms LitTermsOf(Color color, Surface surface, Vec3 lightColor, bool unlit);

struct ParticleSprite {
    Vec3 position;      // world space
    float size = 0.1f;  // side of the camera-facing square, world units
    Color color;
};

class Draw3D {
public:
    Draw3D() = default;
    Draw3D(const Draw3D&) = delete;
    Draw3D& operator=(const Draw3D&) = delete;
    ~Draw3D();
    // Builds the shaders, buffers and the particle texture; needs a current GL context.
    // `shared`: a sprite batch for text and particles that another drawer also
    // uses (one shader program instead of two); otherwise it builds its own.
    bool Init(std::string* error, SpriteBatch* shared = nullptr);
    // Mixes every pixel drawn from now on (meshes, text, particles) towards
    // `veil`'s colour by its alpha (see SpriteBatch::SetVeil).
    void SetVeil(Color veil);
    // Starts a pass for one camera: depth test on, culling of back faces.
    void Begin(const Mat4& view, const Mat4& projection, const DirectionalLight& light,
               const FillLight& fill = {});
    // A mesh with `model` (local -> world) in a flat colour; alpha < 1 blends.
    // Unlit meshes show their colour as it is (flashes, trays, lights).
    void Mesh(const GlMesh& mesh, const Mat4& model, Color color, bool unlit = false,
              Surface surface = {});
    // A soft shadow on the horizontal plane at `floorY`, under the box
    // [lo, hi] (world space) that stands on it: darkest under its middle,
    // fading out a little beyond its outline. `strength` below 1 fades it.
    void ContactShadow(Vec3 lo, Vec3 hi, float floorY, float strength = 1);
    // Text in the plane z = 0 of `model`: one layout pixel is one unit of model
    // space, x right, y up, readable from -z (scale the model to size it).
    void Text(const GlTexture& atlas, const TextLayout& layout, const Mat4& model, Color color);
    // Camera-facing soft round particles.
    void Particles(const std::vector<ParticleSprite>& particles);
    // Draws the blended items far to near and leaves blending on, depth writes on.
    void End();

private:
    struct MeshDraw {
        float depth;   // view-space z of its origin; larger is farther
        size_t order;  // when it was queued: the order of a tie
        const GlMesh* mesh;
        Mat4 model;
        Color color;
        LitTerms terms;
        bool sharp = false, mirrored = false;  // worked out in End()
    };
    // Copies of one mesh drawn with one call: opaque_ indices, nearest first.
    struct Run {
        float depth = 0;   // the nearest member's
        size_t first = 0;  // its first record in instances_
        std::vector<size_t> members;
    };
    // A blended item: a mesh of blendedMeshes_, or sprite vertices of
    // blendedVertices_ drawn with `texture` through `transform`.
    struct Blended {
        float depth;
        size_t order;
        int mesh;  // -1: sprites
        const GlTexture* texture;
        Mat4 transform;
        size_t first, count;
    };
    void AppendInstance(const MeshDraw& draw);
    static bool Mirrored(const Mat4& model);
    void DrawRun(const GlMesh& mesh, size_t first, int count, bool sharp, bool mirrored);
    float ViewDepth(Vec3 world) const;

    GlProgram lit_;
    GLint viewProjectionLocation_ = -1, lightDirectionLocation_ = -1, lightColorLocation_ = -1;
    GLint skyLocation_ = -1, groundLocation_ = -1, rimLocation_ = -1, cameraLocation_ = -1;
    GLint sharpLocation_ = -1, veilLocation_ = -1;
    GLuint instanceBuffer_ = 0;  // every copy's record of a pass
    SpriteBatch own_;
    SpriteBatch* sprites_ = &own_;
    GlTexture dot_;
    GlTexture shadow_;
    Mat4 view_{1}, viewProjection_{1};
    Vec3 lightColor_{1};
    // The pass's draws; kept across frames so a steady frame allocates nothing.
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> blendedMeshes_;
    std::vector<Blended> blended_;
    std::vector<SpriteVertex> blendedVertices_;
    std::vector<std::pair<float, const ParticleSprite*>> particleOrder_;
    std::vector<Run> runs_;  // the first runCount_ are this pass's; the rest keep their storage
    size_t runCount_ = 0;
    std::vector<float> instances_;
};

// Pixels of a soft white dot (coverage, size x size): the particle sprite.
std::vector<uint8_t> MakeSoftDot(int size);
// The layers of a contact shadow, widest first, in multiples of the half
// extents of the box that casts it: a faint pool of light on the floor, so the
// shadow has something to fall on against a dark background; then a wide
// penumbra and a tighter, darker core where the box touches.
struct ShadowLayer {
    float spreadX, spreadZ;
    float grey, alpha;
};
inline constexpr ShadowLayer kShadowLayers[3] = {
    {3.0f, 4.0f, 1, 0.08f}, {1.5f, 2.2f, 0, 0.6f}, {1.12f, 1.4f, 0, 0.85f}};
// Pixels of a contact shadow (RGBA, size x size, over the widest layer):
// every layer laid over the ones below it, so the shadow is one draw. Full
// in the middle, smoothly to nothing at the edge, with no hard core.
std::vector<uint8_t> MakeShadowFalloff(int size);

}  // namespace fb
