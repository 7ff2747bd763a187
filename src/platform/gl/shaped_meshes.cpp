#include "platform/gl/shaped_meshes.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle turned clockwise from outside, as its vertex normals say
// outside is; slivers with no area are left out.
void AddOutward(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex &va = mesh.vertices[a], &vb = mesh.vertices[b], &vc = mesh.vertices[c];
    Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::length(face) < 1e-10f) return;
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Two triangles over the quad a-b-c-d (corners in order around it).
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddOutward(mesh, a, b, c);
    AddOutward(mesh, a, c, d);
}

// Joins a grid of `columns` x `rows` vertices (row-major from `base`) into quads.
void AddGrid(MeshData& mesh, uint32_t base, uint32_t columns, uint32_t rows) {
    for (uint32_t i = 0; i + 1 < columns; ++i)
        for (uint32_t j = 0; j + 1 < rows; ++j) {
            uint32_t a = base + i * rows + j;
            AddQuad(mesh, a, a + rows, a + rows + 1, a + 1);
        }
}

Vec3 SafeScale(Vec3 scale) {
    return glm::max(scale, Vec3(1e-4f));
}

// From a shape built in world units to the primitive's unit space: positions
// divided by the scale, normals multiplied by it (the model's normal matrix
// divides them again).
void ToUnitSpace(MeshData& mesh, Vec3 scale) {
    for (MeshVertex& v : mesh.vertices) {
        v.position /= scale;
        v.normal = glm::normalize(v.normal * scale);
    }
}

// Offsets along one side of a rounded box: the flat middle's two ends and the
// rounding beyond each, spaced evenly in angle up to the 45 degree seam with
// the next face.
std::vector<float> RoundedSideOffsets(float half, float radius, int steps) {
    std::vector<float> out;
    float flat = half - radius;
    for (int k = steps; k >= 0; --k)
        out.push_back(-flat - radius * std::tan(kPi / 4 * static_cast<float>(k) / steps));
    for (int k = 0; k <= steps; ++k)
        out.push_back(flat + radius * std::tan(kPi / 4 * static_cast<float>(k) / steps));
    return out;
}

}  // namespace

MeshData MakeRoundedBox(Vec3 scale, float radius, int steps) {
    scale = SafeScale(scale);
    steps = std::max(steps, 1);
    Vec3 half = scale / 2.0f;
    float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    Vec3 inner = half - Vec3(r);
    MeshData mesh;
    for (int k = 0; k < 3; ++k) {
        int a1 = (k + 1) % 3, a2 = (k + 2) % 3;
        std::vector<float> us = RoundedSideOffsets(half[a1], r, steps);
        std::vector<float> vs = RoundedSideOffsets(half[a2], r, steps);
        for (float sign : {1.0f, -1.0f}) {
            uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
            for (float u : us)
                for (float v : vs) {
                    Vec3 p;
                    p[k] = sign * half[k];
                    p[a1] = u;
                    p[a2] = v;
                    // Each point of the flat face is pushed onto the rounded
                    // surface around the inner box.
                    Vec3 core = glm::clamp(p, -inner, inner);
                    Vec3 out = p - core;
                    Vec3 n = glm::length(out) > 0 ? glm::normalize(out) : Vec3(0);
                    if (r > 0) p = core + n * r;
                    if (r <= 0 || glm::length(out) <= 0) n[k] = sign, n[a1] = n[a2] = 0;
                    mesh.vertices.push_back({p, n});
                }
            AddGrid(mesh, base, static_cast<uint32_t>(us.size()), static_cast<uint32_t>(vs.size()));
        }
    }
    ToUnitSpace(mesh, scale);
    return mesh;
}

MeshData MakeRoundedCylinder(Vec3 scale, float radius, int segments, int steps) {
    scale = SafeScale(scale);
    segments = std::max(segments, 3);
    steps = std::max(steps, 1);
    float across = 0.25f * (scale.x + scale.z);  // the world radius of a round cylinder
    float height = scale.y;                      // half the height: unit height is 2
    float b = std::clamp(radius, 0.0f, std::min(across, height));
    // The profile in (radial, y), top centre to bottom centre over the rims.
    struct Point {
        float radial, y;
        Vec2 normal;
    };
    std::vector<Point> profile{{0, height, {0, 1}}};
    for (int top = 0; top < 2; ++top) {
        float cy = top == 0 ? height - b : -(height - b);
        for (int j = 0; j <= steps; ++j) {
            float angle = kPi / 2 * (static_cast<float>(j) / steps + static_cast<float>(top));
            float s = std::sin(angle), c = std::cos(angle);
            profile.push_back({across - b + b * s, cy + b * c, {s, c}});
        }
    }
    profile.push_back({0, -height, {0, -1}});

    MeshData mesh;
    for (int i = 0; i <= segments; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / segments;
        float c = std::cos(angle), s = std::sin(angle);
        for (const Point& p : profile) {
            // Drawn at `scale` the ring is the cylinder's own ellipse.
            Vec3 position(p.radial * c * scale.x / (2 * across), p.y,
                          p.radial * s * scale.z / (2 * across));
            mesh.vertices.push_back(
                {position, glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s))});
        }
    }
    AddGrid(mesh, 0, static_cast<uint32_t>(segments + 1), static_cast<uint32_t>(profile.size()));
    ToUnitSpace(mesh, scale);
    return mesh;
}

MeshData MakeCable(Vec3 scale, float sag, int lengthSteps, int sides) {
    scale = SafeScale(scale);
    lengthSteps = std::max(lengthSteps, 1);
    sides = std::max(sides, 3);
    float length = scale.x, ry = scale.y / 2, rz = scale.z / 2;
    MeshData mesh;
    for (int i = 0; i <= lengthSteps; ++i) {
        float x = length * (static_cast<float>(i) / lengthSteps - 0.5f);
        float t = 2 * x / length;
        // A parabola is as good as a catenary for a cable this short.
        Vec3 centre(x, -sag * (1 - t * t), 0);
        Vec3 tangent = glm::normalize(Vec3(1, sag * 8 * x / (length * length), 0));
        Vec3 across(-tangent.y, tangent.x, 0), depth(0, 0, 1);
        for (int j = 0; j <= sides; ++j) {
            float angle = 2 * kPi * static_cast<float>(j) / sides;
            float c = std::cos(angle), s = std::sin(angle);
            Vec3 position = centre + across * (ry * c) + depth * (rz * s);
            Vec3 normal = glm::normalize(across * (c / ry) + depth * (s / rz));
            mesh.vertices.push_back({position, normal});
        }
    }
    AddGrid(mesh, 0, static_cast<uint32_t>(lengthSteps + 1), static_cast<uint32_t>(sides + 1));
    ToUnitSpace(mesh, scale);
    return mesh;
}

MeshData MakeRecessedPlate(Vec3 scale, float rim) {
    scale = SafeScale(scale);
    Vec3 h = scale / 2.0f;
    float w = std::clamp(rim, 0.0f, 0.45f * std::min(h.x, h.y) * 2);
    float depth = h.z;  // the floor lies halfway into the plate
    float front = -h.z, floor = front + depth;
    Vec2 in(h.x - w, h.y - w);
    MeshData mesh;
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (Vec3 p : {a, b, c, d})
            mesh.vertices.push_back({p, n});
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    };
    // The outer box but for its front: back and four sides.
    quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    quad({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 1, 0});
    quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    quad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    quad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {-1, 0, 0});
    // The front rim, in four strips around the recess.
    Vec3 n(0, 0, -1);
    quad({-h.x, in.y, front}, {h.x, in.y, front}, {h.x, h.y, front}, {-h.x, h.y, front}, n);
    quad({-h.x, -h.y, front}, {h.x, -h.y, front}, {h.x, -in.y, front}, {-h.x, -in.y, front}, n);
    quad({-h.x, -in.y, front}, {-in.x, -in.y, front}, {-in.x, in.y, front}, {-h.x, in.y, front}, n);
    quad({in.x, -in.y, front}, {h.x, -in.y, front}, {h.x, in.y, front}, {in.x, in.y, front}, n);
    // The recess: its floor and its four walls, facing into it.
    quad({-in.x, -in.y, floor}, {in.x, -in.y, floor}, {in.x, in.y, floor}, {-in.x, in.y, floor}, n);
    quad({-in.x, in.y, front}, {in.x, in.y, front}, {in.x, in.y, floor}, {-in.x, in.y, floor},
         {0, -1, 0});
    quad({-in.x, -in.y, front}, {in.x, -in.y, front}, {in.x, -in.y, floor}, {-in.x, -in.y, floor},
         {0, 1, 0});
    quad({in.x, -in.y, front}, {in.x, in.y, front}, {in.x, in.y, floor}, {in.x, -in.y, floor},
         {-1, 0, 0});
    quad({-in.x, -in.y, front}, {-in.x, in.y, front}, {-in.x, in.y, floor}, {-in.x, -in.y, floor},
         {1, 0, 0});
    ToUnitSpace(mesh, scale);
    return mesh;
}

ShapedMeshKey MakeShapedMeshKey(int kind, Vec3 scale, float parameter) {
    scale = SafeScale(scale);
    float largest = std::max({scale.x, scale.y, scale.z});
    auto part = [&](float v, float steps) {
        return std::max(1, static_cast<int>(std::lround(v / largest * steps)));
    };
    ShapedMeshKey key;
    key.kind = kind;
    key.x = part(scale.x, 512);
    key.y = part(scale.y, 512);
    key.z = part(scale.z, 512);
    key.parameter = static_cast<int>(std::lround(std::max(parameter, 0.0f) / largest * 2048));
    return key;
}

void ShapeOfKey(const ShapedMeshKey& key, Vec3* scale, float* parameter) {
    *scale = Vec3(static_cast<float>(key.x), static_cast<float>(key.y), static_cast<float>(key.z)) /
             512.0f;
    *parameter = static_cast<float>(key.parameter) / 2048.0f;
}

}  // namespace fb
