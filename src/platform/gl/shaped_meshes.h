#pragma once
// Meshes whose shape depends on the size they are drawn at: rounded boxes,
// bevelled cylinders and hanging cables. A bevel of 4 mm must stay 4 mm on a
// long flat casing and on a small square key, so each is built for its
// object's world scale and given back in the unit space of its primitive
// (the renderer's model matrix scales it back up). Normals are given so that
// the model's normal matrix turns them into the true ones.
//
// Winding follows primitive_meshes.h: every triangle is clockwise from outside.
#include "platform/gl/primitive_meshes.h"

namespace fb {

// The cube of side 1 that, scaled by `scale`, has edges rounded with `radius`
// (world units, at most half the smallest side).
MeshData MakeRoundedBox(Vec3 scale, float radius, int steps = 4);
// The cylinder of radius 0.5 from y = -1 to 1 that, scaled by `scale`, has both
// rims rounded with `radius` (world units).
MeshData MakeRoundedCylinder(Vec3 scale, float radius, int segments = 32, int steps = 4);
// A tube from x = -0.5 to 0.5 of diameter 1 that, scaled by `scale`, hangs
// `sag` world units below the line between its ends at its middle. Open ends:
// they sit in their terminals.
MeshData MakeCable(Vec3 scale, float sag, int lengthSteps = 24, int sides = 12);
// The cube of side 1 that, scaled by `scale`, is a plate whose front (-z) is a
// rim `rim` world units wide around a recess half the plate's thickness deep.
MeshData MakeRecessedPlate(Vec3 scale, float rim);

// A mesh built for one shape at one size, and the key that tells one such
// shape from another: its proportions and parameter, rounded, relative to its
// largest side, so that a uniform scale (a bomb shrinking away) reuses it.
struct ShapedMeshKey {
    int kind = 0;
    int x = 0, y = 0, z = 0;  // scale / largest side, in 1/512ths
    int parameter = 0;        // bevel or sag / largest side, in 1/2048ths
    auto operator<=>(const ShapedMeshKey&) const = default;
};
ShapedMeshKey MakeShapedMeshKey(int kind, Vec3 scale, float parameter);
// The proportions and parameter a key stands for (the shape to build).
void ShapeOfKey(const ShapedMeshKey& key, Vec3* scale, float* parameter);

}  // namespace fb
