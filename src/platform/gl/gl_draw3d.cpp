#include "platform/gl/gl_draw3d.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Diffuse from the key light and the sky/floor fill, a normalised Blinn-Phong
// highlight whose size follows the roughness, the sky mirrored on metal and a
// rim at grazing angles. Highlights are white on plastic and take the colour
// on metal, so hue lives in the diffuse term, which only scales the colour.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uRim;
uniform vec3 uCamera;
uniform vec3 uSurface;  // roughness, metalness, unused
uniform float uUnlit;
layout(location = 0) out vec4 fragColor;
void main() {
    if (uUnlit > 0.5) {
        fragColor = uColor;
        return;
    }
    vec3 base = uColor.rgb;
    float roughness = uSurface.x;
    float metal = uSurface.y;
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamera - vWorld);
    vec3 l = -uLightDirection;
    float ndl = max(dot(n, l), 0.0);
    float ndv = max(dot(n, v), 0.0);
    vec3 fill = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 rgb = base * (fill + uLightColor * ndl) * (1.0 - 0.7 * metal);
    vec3 f0 = mix(vec3(0.04), base, metal);
    float shininess = exp2(9.0 * (1.0 - roughness) + 1.0);
    vec3 h = normalize(l + v);
    // pow(n.h, shininess) as a Gaussian around the mirror direction, kept
    // above the smallest normal float: software rasterisers slow down badly on
    // denormals.
    float lobe = exp2(max(shininess * 1.4427 * (dot(n, h) - 1.0), -24.0));
    float highlight = lobe * (shininess + 2.0) * 0.125 * ndl;
    rgb += f0 * uLightColor * highlight;
    vec3 r = reflect(-v, n);
    vec3 mirrored = mix(uGround, uSky * 1.8, smoothstep(-0.4, 0.6, r.y));
    rgb += mirrored * f0 * metal * (1.0 - 0.6 * roughness);
    float edge = 1.0 - ndv;
    float rim = edge * edge * edge;
    rgb += uRim * rim;
    fragColor = vec4(min(rgb, vec3(1.0)), uColor.a);
}
)";

}  // namespace

std::vector<uint8_t> MakeShadowFalloff(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            float a = t * t * (3 - 2 * t);  // smoothstep: no ring where it ends
            pixels[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(a * 255 + 0.5f);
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

bool Draw3D::Init(std::string* error, SpriteBatch* shared) {
    if (!lit_.Build("lit mesh", kLitVertex, kLitFragment, error)) return false;
    modelLocation_ = lit_.Uniform("uModel");
    viewProjectionLocation_ = lit_.Uniform("uViewProjection");
    normalMatrixLocation_ = lit_.Uniform("uNormalMatrix");
    colorLocation_ = lit_.Uniform("uColor");
    lightDirectionLocation_ = lit_.Uniform("uLightDirection");
    lightColorLocation_ = lit_.Uniform("uLightColor");
    skyLocation_ = lit_.Uniform("uSky");
    groundLocation_ = lit_.Uniform("uGround");
    rimLocation_ = lit_.Uniform("uRim");
    cameraLocation_ = lit_.Uniform("uCamera");
    surfaceLocation_ = lit_.Uniform("uSurface");
    unlitLocation_ = lit_.Uniform("uUnlit");
    std::vector<uint8_t> dot = MakeSoftDot(64);
    std::vector<uint8_t> falloff = MakeShadowFalloff(64);
    if (!dot_.CreateCoverage(64, 64, dot.data()) ||
        !shadow_.CreateCoverage(64, 64, falloff.data())) {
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
    blended_.clear();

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
    glUniform3f(lightDirectionLocation_, direction.x, direction.y, direction.z);
    glUniform3f(lightColorLocation_, light.color.r * light.intensity,
                light.color.g * light.intensity, light.color.b * light.intensity);
    glUniform3f(skyLocation_, fill.sky.r, fill.sky.g, fill.sky.b);
    glUniform3f(groundLocation_, fill.ground.r, fill.ground.g, fill.ground.b);
    glUniform3f(rimLocation_, fill.rim.r, fill.rim.g, fill.rim.b);
    Vec3 camera(glm::inverse(view)[3]);
    glUniform3f(cameraLocation_, camera.x, camera.y, camera.z);
}

float Draw3D::ViewDepth(Vec3 world) const {
    return (view_ * Vec4(world, 1)).z;
}

void Draw3D::DrawMesh(const GlMesh& mesh, const Mat4& model, Color color, bool unlit,
                      Surface surface) {
    glm::mat3 linear(model);
    // A mirroring scale turns clockwise into counter-clockwise on screen.
    glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    lit_.Use();
    glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(normalMatrixLocation_, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4f(colorLocation_, color.r, color.g, color.b, color.a);
    glUniform1f(unlitLocation_, unlit ? 1.0f : 0.0f);
    glUniform3f(surfaceLocation_, glm::clamp(surface.roughness, 0.0f, 1.0f),
                glm::clamp(surface.metalness, 0.0f, 1.0f), 0);
    mesh.Draw();
    glFrontFace(GL_CW);
}

void Draw3D::Mesh(const GlMesh& mesh, const Mat4& model, Color color, bool unlit, Surface surface) {
    if (color.a <= 0) return;
    if (color.a < 1) {
        blended_.push_back(
            {ViewDepth(Vec3(model[3])), &mesh, model, color, nullptr, {}, unlit, surface});
        return;
    }
    DrawMesh(mesh, model, color, unlit, surface);
}

void Draw3D::ContactShadow(Vec3 lo, Vec3 hi, float floorY, float strength) {
    if (strength <= 0 || !(hi.x > lo.x) || !(hi.z > lo.z)) return;
    Vec3 centre((lo.x + hi.x) / 2, floorY, (lo.z + hi.z) / 2);
    Vec3 half((hi.x - lo.x) / 2, 0, (hi.z - lo.z) / 2);
    Blended item{ViewDepth(centre), nullptr, Mat4(1), Color{}, &shadow_, {}, false, {}};
    // A faint pool of light on the floor, so the shadow has something to fall
    // on against a dark background; then a wide penumbra and a tighter, darker
    // core where the box touches.
    struct Layer {
        float spreadX, spreadZ;
        Color color;
    };
    const Layer layers[3] = {{3.0f, 4.0f, {1, 1, 1, 0.08f * strength}},
                             {1.5f, 2.2f, {0, 0, 0, 0.6f * strength}},
                             {1.12f, 1.4f, {0, 0, 0, 0.85f * strength}}};
    for (const Layer& layer : layers) {
        Vec3 x(half.x * layer.spreadX, 0, 0), z(0, 0, half.z * layer.spreadZ);
        Vec3 corners[4] = {centre - x - z, centre - x + z, centre + x + z, centre + x - z};
        const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k : {0, 1, 2, 0, 2, 3})
            item.vertices.push_back({corners[k], uvs[k], layer.color});
    }
    blended_.push_back(std::move(item));
}

void Draw3D::Text(const GlTexture& atlas, const TextLayout& layout, const Mat4& model,
                  Color color) {
    if (layout.quads.empty() || color.a <= 0) return;
    Blended item{0, nullptr, model, color, &atlas, {}, false, {}};
    AppendText(item.vertices, layout, Vec2(0), color);
    Vec2 lo(layout.quads[0].min), hi(layout.quads[0].max);
    for (const GlyphQuad& q : layout.quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    item.depth = ViewDepth(Vec3(model * Vec4((lo + hi) / 2.0f, 0, 1)));
    blended_.push_back(std::move(item));
}

void Draw3D::Particles(const std::vector<ParticleSprite>& particles) {
    if (particles.empty()) return;
    // The camera's right and up in world space are the first two rows of the view rotation.
    Vec3 right(view_[0][0], view_[1][0], view_[2][0]);
    Vec3 up(view_[0][1], view_[1][1], view_[2][1]);
    std::vector<const ParticleSprite*> order;
    float depth = 0;
    for (const ParticleSprite& p : particles) {
        order.push_back(&p);
        depth += ViewDepth(p.position);
    }
    std::sort(order.begin(), order.end(), [&](const ParticleSprite* a, const ParticleSprite* b) {
        return ViewDepth(a->position) > ViewDepth(b->position);
    });
    Blended item{depth / static_cast<float>(particles.size()),
                 nullptr,
                 Mat4(1),
                 Color{},
                 &dot_,
                 {},
                 false,
                 {}};
    for (const ParticleSprite* p : order) {
        AppendBillboard(item.vertices, p->position, right, up, p->size, p->color);
    }
    blended_.push_back(std::move(item));
}

void Draw3D::End() {
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Blended& item : blended_) {
        if (item.mesh) {
            glEnable(GL_CULL_FACE);
            DrawMesh(*item.mesh, item.model, item.color, item.unlit, item.surface);
        } else {
            // Labels and particles are seen from both sides.
            glDisable(GL_CULL_FACE);
            sprites_->Begin(viewProjection_ * item.model);
            sprites_->Add(*item.texture, item.vertices);
            sprites_->Flush();
        }
    }
    blended_.clear();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace fb
