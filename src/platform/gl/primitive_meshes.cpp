#include "platform/gl/primitive_meshes.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr float kPi = 3.14159265358979f;

// One point of a profile curve in the (radius, y) half plane, with the outward
// normal there. Profiles run from the top down on the outer side, which makes
// the triangles of Revolve() clockwise from outside.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (radial, y)
};

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    // Triangles that collapse at a pole add nothing but trouble for culling.
    Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position,
         pc = mesh.vertices[c].position;
    if (glm::length(glm::cross(pb - pa, pc - pa)) < 1e-9f) return;
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Sweeps a profile once around the y axis. The seam column is duplicated so
// that every quad has its own four vertices.
void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    uint32_t rows = static_cast<uint32_t>(profile.size());
    for (int i = 0; i <= segments; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float c = std::cos(angle), s = std::sin(angle);
        for (const ProfilePoint& p : profile) {
            Vec3 position(p.radius * c, p.y, p.radius * s);
            Vec3 normal = glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s));
            mesh.vertices.push_back({position, normal});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j + 1 < rows; ++j) {
            uint32_t a = base + i * rows + j;  // this column, upper
            uint32_t b = a + rows;             // next column, upper
            uint32_t c = b + 1;                // next column, lower
            uint32_t d = a + 1;                // this column, lower
            AddTriangle(mesh, a, b, d);
            AddTriangle(mesh, b, c, d);
        }
    }
}

// Flat disc of radius `radius` at height y, facing +y (up) or -y.
void AddDisc(MeshData& mesh, float radius, float y, bool up, int segments) {
    uint32_t centre = static_cast<uint32_t>(mesh.vertices.size());
    Vec3 normal(0, up ? 1.0f : -1.0f, 0);
    mesh.vertices.push_back({Vec3(0, y, 0), normal});
    for (int i = 0; i <= segments; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back(
            {Vec3(radius * std::cos(angle), y, radius * std::sin(angle)), normal});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        uint32_t p = centre + 1 + i;
        if (up) {
            AddTriangle(mesh, centre, p + 1, p);
        } else {
            AddTriangle(mesh, centre, p, p + 1);
        }
    }
}

// Rectangle centred at `centre` with outward normal n, spanning +-halfU along u.
// v = cross(u, n) gives cross(u, v) = -n, so (p0, p1, p2) is clockwise from outside.
void AddFace(MeshData& mesh, Vec3 centre, Vec3 n, Vec3 u, float halfU, float halfV) {
    Vec3 v = glm::cross(u, n);
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - u * halfU - v * halfV, n});
    mesh.vertices.push_back({centre - u * halfU + v * halfV, n});
    mesh.vertices.push_back({centre + u * halfU + v * halfV, n});
    mesh.vertices.push_back({centre + u * halfU - v * halfV, n});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Quarter circle of a sphere of radius r centred at height cy, polar angle
// from `from` to `to` (0 = top, pi = bottom), `steps` intervals.
void AppendArc(std::vector<ProfilePoint>& profile, float r, float cy, float from, float to,
               int steps) {
    for (int j = 0; j <= steps; ++j) {
        float phi = from + (to - from) * static_cast<float>(j) / static_cast<float>(steps);
        float s = std::sin(phi), c = std::cos(phi);
        // sin(pi) is not exactly 0 in floats; poles must close exactly.
        if (std::abs(s) < 1e-6f) {
            s = 0;
            c = c > 0 ? 1.0f : -1.0f;
        }
        profile.push_back({r * s, cy + r * c, Vec2(s, c)});
    }
}

}  // namespace

MeshData MakeCube() {
    MeshData mesh;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        Vec3 u = axes[(k + 1) % 3];
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[k] * sign;
            AddFace(mesh, n * 0.5f, n, u, 0.5f, 0.5f);
        }
    }
    return mesh;
}

MeshData MakeSphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0, 0, kPi, rings);
    MeshData mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

MeshData MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    Revolve(mesh, {{0.5f, 1, Vec2(1, 0)}, {0.5f, -1, Vec2(1, 0)}}, segments);
    AddDisc(mesh, 0.5f, 1, true, segments);
    AddDisc(mesh, 0.5f, -1, false, segments);
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    AddFace(mesh, Vec3(0), Vec3(0, 0, -1), Vec3(1, 0, 0), 0.5f, 0.5f);
    return mesh;
}

MeshData MakeCapsule(int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    std::vector<ProfilePoint> profile;
    // The band between the two equators is the cylindrical part.
    AppendArc(profile, 0.5f, 0.5f, 0, kPi / 2, capRings);
    AppendArc(profile, 0.5f, -0.5f, kPi / 2, kPi, capRings);
    MeshData mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

MeshData MakeRing(int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const float major = 0.5f, minor = 0.1f;
    std::vector<ProfilePoint> profile;
    // Walk the tube's cross-section so that its outer side runs downwards.
    for (int j = 0; j <= sides; ++j) {
        float phi = -2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({major + minor * c, minor * s, Vec2(c, s)});
    }
    MeshData mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

MeshData MakePrimitive(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Cube:
            return MakeCube();
        case PrimitiveShape::Sphere:
            return MakeSphere();
        case PrimitiveShape::Cylinder:
            return MakeCylinder();
        case PrimitiveShape::Quad:
            return MakeQuad();
        case PrimitiveShape::Capsule:
            return MakeCapsule();
        case PrimitiveShape::Ring:
            return MakeRing();
    }
    return {};
}

}  // namespace fb
