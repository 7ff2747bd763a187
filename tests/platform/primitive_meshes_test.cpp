/*
 * Checks the built-in primitive meshes against geometry worked out by hand. A table gives each
 * shape its exact bounds and volume, and two parameterised tests build the mesh afresh for every
 * row: one looks at indices, normals and extents, the other at triangle winding and enclosed
 * volume. Two plain tests add what the table leaves out, the quad's facing and the sphere's lowest
 * detail.
 */
#include "platform/gl/primitive_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fb {
namespace {

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    Vec3 min, max;
    float volume;  // enclosed volume; 0 for the open quad
};

constexpr float kPi = 3.14159265f;

// Volumes follow from the bounds. The cylinder has radius 0.5 and height 2, so pi * 0.25 * 2; the
// capsule is a tube of height 1 plus two half spheres, pi * 0.25 + pi / 6; the ring has centre
// radius 0.5 and tube radius 0.1, so it reaches 0.6 and holds 2 * pi * pi * 0.5 * 0.01.
const ShapeCase kShapes[] = {
    {"Cube", PrimitiveShape::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
    {"Sphere", PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi / 6},
    {"Cylinder", PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.5f},
    {"Quad", PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0},
    {"Capsule",
     PrimitiveShape::Capsule,
     {-0.5f, -1, -0.5f},
     {0.5f, 1, 0.5f},
     kPi * 0.25f + kPi / 6},
    {"Ring",
     PrimitiveShape::Ring,
     {-0.6f, -0.1f, -0.6f},
     {0.6f, 0.1f, 0.6f},
     2 * kPi* kPi * 0.5f * 0.01f},
};

class PrimitiveMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, IndicesNormalsAndBounds) {
    const ShapeCase& c = GetParam();
    MeshData mesh = MakePrimitive(c.shape);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());

    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << "axis " << k;
        EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << "axis " << k;
    }
}

// Front faces are clockwise from outside: cross(b - a, c - a) must agree with
// the vertex normals, and for closed shapes the signed volume must be the true
// volume up to tessellation (a flipped or missing part shows up as a wrong sum).
TEST_P(PrimitiveMeshTest, WindingFacesOutwardAndSurfaceIsClosed) {
    const ShapeCase& c = GetParam();
    MeshData mesh = MakePrimitive(c.shape);
    double volume = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
        Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << t / 3;
        // Signed volume of the tetrahedron from the origin to this triangle; over a closed surface
        // the parts outside the solid cancel, wherever the origin lies.
        volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
    }
    if (c.volume > 0) {
        EXPECT_NEAR(volume, c.volume, c.volume * 0.06);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, QuadFacesAViewerAtNegativeZ) {
    MeshData quad = MakeQuad();
    EXPECT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.indices.size(), 6u);
    for (const MeshVertex& v : quad.vertices)
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(PrimitiveMesh, DetailIsClampedToAUsableMinimum) {
    MeshData sphere = MakeSphere(0, 0);
    // Zero detail must still give at least 18 indices, which is six triangles.
    EXPECT_GE(sphere.indices.size(), 3u * 3u * 2u);
}

}  // namespace
}  // namespace fb
