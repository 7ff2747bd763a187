#pragma once
// Primitive meshes built on the CPU: indexed triangles with positions and
// normals, in the engine's left-handed space (x right, y up, +z away from the
// viewer). No GL here, so the shapes are testable without a context.
//
// Winding: a front face is clockwise as seen by a viewer looking at it. In
// coordinates that means cross(b - a, c - a) points out of the surface for every
// triangle (a, b, c). The 3D drawer culls back faces with glFrontFace(GL_CW).
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace fb {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

enum class PrimitiveShape { Cube, Sphere, Cylinder, Quad, Capsule, Ring };

// Side 1, centred on the origin; flat normals (4 vertices per face).
MeshData MakeCube();
// Diameter 1, centred; `segments` around y, `rings` from pole to pole.
MeshData MakeSphere(int segments = 32, int rings = 16);
// Radius 0.5 from y = -1 to y = 1, with flat caps.
MeshData MakeCylinder(int segments = 32);
// 1 x 1 in the xy plane at z = 0, front facing -z (towards the default viewer).
MeshData MakeQuad();
// Radius 0.5, from y = -1 to y = 1: half spheres centred at y = +-0.5.
MeshData MakeCapsule(int segments = 32, int capRings = 8);
// Torus in the xz plane: major radius 0.5, minor radius 0.1 (a key ring, a dial).
MeshData MakeRing(int segments = 48, int sides = 12);
// The shape with its default detail.
MeshData MakePrimitive(PrimitiveShape shape);

}  // namespace fb
