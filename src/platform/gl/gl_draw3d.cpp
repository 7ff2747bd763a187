#include "platform/gl/gl_draw3d.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace fb {

namespace {

// Everything that changes slowly over a surface is lit per vertex: the
// key light's diffuse, the sky/floor fill, the sky mirrored on metal and the
// rim at grazing angles (flat faces have one normal, and the curved meshes are
// fine enough). Only a sharp highlight needs the pixel: the vertex stage hands
// the fragment stage the normal and the half vector for it. Each copy of a
// mesh brings its own matrices and light terms (an instanced draw), so parts
// that share a mesh are drawn together.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
// x: diffuse scale (0: unlit), y: highlight exponent (log2 e times the
// shininess), z: 1 when the highlight is lit per vertex.
layout(location = 10) in vec3 iMaterial;
layout(location = 11) in vec3 iSpecular;  // the highlight's colour times its peak
layout(location = 12) in vec3 iMirror;    // how much of the sky a metal mirrors, in its colour
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uRim;
uniform vec3 uCamera;
out vec3 vLit;
out vec3 vNormal;
out vec3 vHalf;
flat out vec4 vSpecular;  // colour, exponent
flat out float vAlpha;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 v = normalize(uCamera - world.xyz);
    vec3 h = normalize(uLightDirection + v);
    vNormal = n;
    vHalf = h;
    vSpecular = vec4(iSpecular, iMaterial.y);
    vAlpha = iColor.a;
    if (iMaterial.x <= 0.0) {
        vLit = iColor.rgb;
        return;
    }
    float ndl = max(dot(n, uLightDirection), 0.0);
    vec3 fill = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 rgb = iColor.rgb * (fill + uLightColor * ndl) * iMaterial.x;
    float ry = reflect(-v, n).y;
    rgb += mix(uGround, uSky * 1.8, smoothstep(-0.4, 0.6, ry)) * iMirror;
    float edge = 1.0 - max(dot(n, v), 0.0);
    rgb += uRim * (edge * edge * edge);
    if (iMaterial.z > 0.5) {
        float lobe = exp2(max(iMaterial.y * (dot(n, h) - 1.0), -24.0));
        rgb += iSpecular * lobe * ndl;
    }
    vLit = rgb;
}
)";

// The vertex light, plus a normalised Blinn-Phong highlight (a Gaussian
// around the mirror direction, kept above the smallest normal float: software
// rasterisers slow down badly on denormals) on the surfaces sharp enough to
// show one. Rough surfaces and unlit parts pay for nothing but the varying:
// uSharp is the same for the whole draw.
const char* kLitFragment = R"(
in vec3 vLit;
in vec3 vNormal;
in vec3 vHalf;
flat in vec4 vSpecular;
flat in float vAlpha;
uniform vec3 uLightDirection;
uniform float uSharp;
uniform vec4 uVeil;  // a colour over the whole frame, folded in (see SceneRenderer)
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 rgb = vLit;
    if (uSharp > 0.5) {
        vec3 n = normalize(vNormal);
        float lobe = exp2(max(vSpecular.w * (dot(n, normalize(vHalf)) - 1.0), -24.0));
        rgb += vSpecular.rgb * (lobe * max(dot(n, uLightDirection), 0.0));
    }
    fragColor = vec4(mix(min(rgb, vec3(1.0)), uVeil.rgb, uVeil.a), vAlpha);
}
)";

// One copy's record in the instance buffer, as the attributes above read it.
struct InstanceRecord {
    float model[16];
    float normal[12];  // three columns, each padded to four
    float color[4];
    float material[4];
    float specular[4];
    float mirror[4];
};
constexpr int kInstanceFloats = sizeof(InstanceRecord) / sizeof(float);

constexpr int kShadowTexture = 128;

}  // namespace

std::vector<uint8_t> MakeShadowFalloff(int size) {
    // Each layer fades from full in its middle to nothing at its outline
    // (a smoothstep: no ring where it ends), in the widest layer's square.
    auto falloff = [](float dx, float dy) {
        float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    };
    const ShadowLayer& outer = kShadowLayers[0];
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            // The layers laid over each other, bottom first, as one colour
            // and one coverage: what is left of the pool's light is its colour.
            float through = 1, light = 0;
            for (const ShadowLayer& layer : kShadowLayers) {
                float a = layer.alpha * falloff(dx * outer.spreadX / layer.spreadX,
                                                dy * outer.spreadZ / layer.spreadZ);
                light = light * (1 - a) + layer.grey * a;
                through *= 1 - a;
            }
            float alpha = 1 - through;
            float grey = alpha > 0 ? light / alpha : 0;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::clamp(grey, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = static_cast<uint8_t>(alpha * 255 + 0.5f);
        }
    }
    return pixels;
}

std::vector<uint8_t> MakeSoftDot(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Solid core, soft rim.
            float a = std::clamp((1 - r) / 0.4f, 0.0f, 1.0f);
            pixels[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(a * a * 255 + 0.5f);
        }
    }
    return pixels;
}

LitTerms LitTermsOf(Color color, Surface surface, Vec3 lightColor, bool unlit) {
    LitTerms t;
    if (unlit) return t;
    float roughness = glm::clamp(surface.roughness, 0.0f, 1.0f);
    float metal = glm::clamp(surface.metalness, 0.0f, 1.0f);
    Vec3 base(color.r, color.g, color.b);
    Vec3 f0 = glm::mix(Vec3(0.04f), base, metal);
    float shininess = std::exp2(9 * (1 - roughness) + 1);
    t.diffuse = 1 - 0.7f * metal;
    t.exponent = shininess * 1.4427f;
    t.specular = f0 * lightColor * ((shininess + 2) * 0.125f);
    t.mirror = f0 * (metal * (1 - 0.6f * roughness));
    t.sharp = roughness < kSharpBelowRoughness;
    return t;
}

void Draw3D::SetVeil(Color veil) {
    lit_.Use();
    glUniform4f(veilLocation_, veil.r, veil.g, veil.b, veil.a);
    sprites_->SetVeil(veil);
}

bool Draw3D::Init(std::string* error, SpriteBatch* shared) {
    if (!lit_.Build("lit mesh", kLitVertex, kLitFragment, error)) return false;
    viewProjectionLocation_ = lit_.Uniform("uViewProjection");
    lightDirectionLocation_ = lit_.Uniform("uLightDirection");
    lightColorLocation_ = lit_.Uniform("uLightColor");
    skyLocation_ = lit_.Uniform("uSky");
    groundLocation_ = lit_.Uniform("uGround");
    rimLocation_ = lit_.Uniform("uRim");
    cameraLocation_ = lit_.Uniform("uCamera");
    sharpLocation_ = lit_.Uniform("uSharp");
    veilLocation_ = lit_.Uniform("uVeil");
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    std::vector<uint8_t> dot = MakeSoftDot(64);
    std::vector<uint8_t> falloff = MakeShadowFalloff(kShadowTexture);
    if (!dot_.CreateCoverage(64, 64, dot.data()) ||
        !shadow_.CreateRgba(kShadowTexture, kShadowTexture, falloff.data())) {
        if (error) *error = "DRAW3D: cannot create the particle texture";
        return false;
    }
    if (shared) {
        sprites_ = shared;
        return true;
    }
    sprites_ = &own_;
    return own_.Init(error);
}

void Draw3D::Begin(const Mat4& view, const Mat4& projection, const DirectionalLight& light,
                   const FillLight& fill) {
    view_ = view;
    viewProjection_ = projection * view;
    opaque_.clear();
    blendedMeshes_.clear();
    blended_.clear();
    blendedVertices_.clear();
    lightColor_ = Vec3(light.color.r, light.color.g, light.color.b) * light.intensity;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Vec3 direction =
        glm::length(light.direction) > 0 ? glm::normalize(light.direction) : Vec3(0, -1, 0);
    lit_.Use();
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, &viewProjection_[0][0]);
    // The shader wants the way towards the light.
    glUniform3f(lightDirectionLocation_, -direction.x, -direction.y, -direction.z);
    glUniform3f(lightColorLocation_, lightColor_.x, lightColor_.y, lightColor_.z);
    glUniform3f(skyLocation_, fill.sky.r, fill.sky.g, fill.sky.b);
    glUniform3f(groundLocation_, fill.ground.r, fill.ground.g, fill.ground.b);
    glUniform3f(rimLocation_, fill.rim.r, fill.rim.g, fill.rim.b);
    Vec3 camera(glm::inverse(view)[3]);
    glUniform3f(cameraLocation_, camera.x, camera.y, camera.z);
}

float Draw3D::ViewDepth(Vec3 world) const {
    return (view_ * Vec4(world, 1)).z;
}

void Draw3D::AppendInstance(const MeshDraw& draw) {
    InstanceRecord r{};
    glm::mat3 linear(draw.model);
    glm::mat3 normal = glm::transpose(glm::inverse(linear));
    std::copy_n(&draw.model[0][0], 16, r.model);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            r.normal[c * 4 + k] = normal[c][k];
    const LitTerms& t = draw.terms;
    const float color[4] = {draw.color.r, draw.color.g, draw.color.b, draw.color.a};
    const float material[4] = {t.diffuse, t.exponent, t.sharp ? 0.0f : 1.0f, 0};
    const float specular[4] = {t.specular.x, t.specular.y, t.specular.z, 0};
    const float mirror[4] = {t.mirror.x, t.mirror.y, t.mirror.z, 0};
    std::copy_n(color, 4, r.color);
    std::copy_n(material, 4, r.material);
    std::copy_n(specular, 4, r.specular);
    std::copy_n(mirror, 4, r.mirror);
    const float* floats = reinterpret_cast<const float*>(&r);
    instances_.insert(instances_.end(), floats, floats + kInstanceFloats);
}

bool Draw3D::Mirrored(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0;
}

void Draw3D::DrawRun(const GlMesh& mesh, size_t first, int count, bool sharp, bool mirrored) {
    // A mirroring scale turns clockwise into counter-clockwise on screen.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glUniform1f(sharpLocation_, sharp ? 1.0f : 0.0f);
    mesh.DrawInstanced(first * kInstanceFloats * sizeof(float), kInstanceFloats, count);
}

void Draw3D::Mesh(const GlMesh& mesh, const Mat4& model, Color color, bool unlit, Surface surface) {
    if (color.a <= 0) return;
    MeshDraw draw{ViewDepth(Vec3(model[3])),
                  opaque_.size(),
                  &mesh,
                  model,
                  color,
                  LitTermsOf(color, surface, lightColor_, unlit)};
    if (color.a < 1) {
        blended_.push_back({draw.depth, blended_.size(), static_cast<int>(blendedMeshes_.size()),
                            nullptr, Mat4(1), 0, 0});
        blendedMeshes_.push_back(draw);
        return;
    }
    opaque_.push_back(draw);
}

void Draw3D::ContactShadow(Vec3 lo, Vec3 hi, float floorY, float strength) {
    if (strength <= 0 || !(hi.x > lo.x) || !(hi.z > lo.z)) return;
    Vec3 centre((lo.x + hi.x) / 2, floorY, (lo.z + hi.z) / 2);
    // The widest layer's half extents; the texture holds all the layers in it.
    Vec3 x((hi.x - lo.x) / 2 * kShadowLayers[0].spreadX, 0, 0);
    Vec3 z(0, 0, (hi.z - lo.z) / 2 * kShadowLayers[0].spreadZ);
    // An octagon around the ellipse where the shadow is: the square's
    // corners hold nothing and would cost as much as the rest.
    constexpr float kTan = 0.41421356f;  // tan(22.5 degrees): the octagon's corners
    const Vec2 octagon[8] = {{1, -kTan}, {1, kTan},   {kTan, 1},   {-kTan, 1},
                             {-1, kTan}, {-1, -kTan}, {-kTan, -1}, {kTan, -1}};
    size_t first = blendedVertices_.size();
    const Color tint{1, 1, 1, std::min(strength, 1.0f)};
    // Beyond 0.87 of its radius the pool of light adds less than half a
    // colour step, so the octagon stops there (a quarter fewer pixels).
    constexpr float kReach = 0.87f;
    auto vertex = [&](Vec2 p) {
        p *= kReach;
        return SpriteVertex{centre + x * p.x + z * p.y, Vec2(0.5f) + p * 0.5f, tint};
    };
    for (int k = 1; k < 7; ++k) {
        blendedVertices_.push_back(vertex(octagon[0]));
        blendedVertices_.push_back(vertex(octagon[k]));
        blendedVertices_.push_back(vertex(octagon[k + 1]));
    }
    blended_.push_back({ViewDepth(centre), blended_.size(), -1, &shadow_, Mat4(1), first,
                        blendedVertices_.size() - first});
}

void Draw3D::Text(const GlTexture& atlas, const TextLayout& layout, const Mat4& model,
                  Color color) {
    if (layout.quads.empty() || color.a <= 0) return;
    size_t first = blendedVertices_.size();
    AppendText(blendedVertices_, layout, Vec2(0), color);
    Vec2 lo(layout.quads[0].min), hi(layout.quads[0].max);
    for (const GlyphQuad& q : layout.quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    float depth = ViewDepth(Vec3(model * Vec4((lo + hi) / 2.0f, 0, 1)));
    blended_.push_back(
        {depth, blended_.size(), -1, &atlas, model, first, blendedVertices_.size() - first});
}

void Draw3D::Particles(const std::vector<ParticleSprite>& particles) {
    if (particles.empty()) return;
    // The camera's right and up in world space are the first two rows of the view rotation.
    Vec3 right(view_[0][0], view_[1][0], view_[2][0]);
    Vec3 up(view_[0][1], view_[1][1], view_[2][1]);
    particleOrder_.clear();
    float depth = 0;
    for (const ParticleSprite& p : particles) {
        float d = ViewDepth(p.position);
        particleOrder_.push_back({d, &p});
        depth += d;
    }
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    size_t first = blendedVertices_.size();
    for (const auto& [d, p] : particleOrder_)
        AppendBillboard(blendedVertices_, p->position, right, up, p->size, p->color);
    blended_.push_back({depth / static_cast<float>(particles.size()), blended_.size(), -1, &dot_,
                        Mat4(1), first, blendedVertices_.size() - first});
}

void Draw3D::End() {
    // Opaque meshes near to far, so the depth test rejects what they cover
    // before it is shaded; copies of one mesh with one light path are drawn
    // together, at the place of the nearest of them. A part flush on a face
    // (a plate on the casing) has its origin nearer than the body it sits on,
    // so it comes first and the strict test keeps it where the two tie.
    for (MeshDraw& d : opaque_)
        d.sharp = d.terms.sharp, d.mirrored = Mirrored(d.model);
    for (size_t i = 0; i < opaque_.size(); ++i) {
        const MeshDraw& d = opaque_[i];
        auto same = [&](const Run& r) {
            const MeshDraw& o = opaque_[r.members.front()];
            return o.mesh == d.mesh && o.sharp == d.sharp && o.mirrored == d.mirrored;
        };
        auto run = std::find_if(runs_.begin(), runs_.begin() + static_cast<long>(runCount_), same);
        if (run == runs_.begin() + static_cast<long>(runCount_)) {
            if (runCount_ == runs_.size()) runs_.emplace_back();
            run = runs_.begin() + static_cast<long>(runCount_++);
            run->members.clear();
            run->depth = d.depth;
        }
        run->members.push_back(i);
        run->depth = std::min(run->depth, d.depth);
    }
    std::sort(runs_.begin(), runs_.begin() + static_cast<long>(runCount_),
              [](const Run& a, const Run& b) {
                  return a.depth != b.depth ? a.depth < b.depth
                                            : a.members.front() < b.members.front();
              });
    instances_.clear();
    for (size_t r = 0; r < runCount_; ++r) {
        Run& run = runs_[r];
        std::sort(run.members.begin(), run.members.end(), [&](size_t a, size_t b) {
            return opaque_[a].depth != opaque_[b].depth ? opaque_[a].depth < opaque_[b].depth
                                                        : a < b;
        });
        run.first = instances_.size() / kInstanceFloats;
        for (size_t m : run.members)
            AppendInstance(opaque_[m]);
    }
    size_t blendedFirst = instances_.size() / kInstanceFloats;
    for (const MeshDraw& d : blendedMeshes_)
        AppendInstance(d);

    lit_.Use();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each pass lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
    glDepthFunc(GL_LESS);
    for (size_t r = 0; r < runCount_; ++r) {
        const Run& run = runs_[r];
        const MeshDraw& d = opaque_[run.members.front()];
        DrawRun(*d.mesh, run.first, static_cast<int>(run.members.size()), d.sharp, d.mirrored);
    }
    runCount_ = 0;
    // Labels lie on the faces they name: blended items pass on a tie.
    glDepthFunc(GL_LEQUAL);

    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Blended& item : blended_) {
        if (item.mesh >= 0) {
            glEnable(GL_CULL_FACE);
            const MeshDraw& d = blendedMeshes_[static_cast<size_t>(item.mesh)];
            lit_.Use();
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            DrawRun(*d.mesh, blendedFirst + static_cast<size_t>(item.mesh), 1, d.terms.sharp,
                    Mirrored(d.model));
        } else {
            // Labels and particles are seen from both sides.
            glDisable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            sprites_->Begin(viewProjection_ * item.transform);
            sprites_->Add(
                *item.texture,
                std::span<const SpriteVertex>(blendedVertices_).subspan(item.first, item.count));
            sprites_->Flush();
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glFrontFace(GL_CW);
    opaque_.clear();
    blendedMeshes_.clear();
    blended_.clear();
    blendedVertices_.clear();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

Draw3D::~Draw3D() {
    if (instanceBuffer_ && GlFunctionsLoaded()) glDeleteBuffers(1, &instanceBuffer_);
}

}  // namespace fb
