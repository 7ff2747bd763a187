#include "platform/gl/shaped_meshes.h"

#include <gtest/gtest.h>

#include <functional>

namespace fb {
namespace {

// A shape built for one size, looked at as it is drawn: each vertex scaled
// back to world units, each normal through the normal matrix.
struct Drawn {
    std::vector<Vec3> positions, normals;
};

Drawn AtScale(const MeshData& mesh, Vec3 scale) {
    Drawn d;
    for (const MeshVertex& v : mesh.vertices) {
        d.positions.push_back(v.position * scale);
        d.normals.push_back(glm::normalize(v.normal / scale));
    }
    return d;
}

struct ShapedCase {
    const char* name;
    std::function<MeshData()> build;
    Vec3 scale;
    Vec3 half;  // the unit-space bounds every vertex stays inside
};

const ShapedCase kShapes[] = {
    {"Casing",
     [] {
         return MakeRoundedBox({3, 2, 1.2f}, 0.14f);
     },
     {3, 2, 1.2f},
     {0.5f, 0.5f, 0.5f}},
    {"ThinPlate",
     [] {
         return MakeRoundedBox({0.5f, 0.9f, 0.04f}, 0.1f);
     },
     {0.5f, 0.9f, 0.04f},
     {0.5f, 0.5f, 0.5f}},
    {"SharpBox",
     [] {
         return MakeRoundedBox({1, 1, 1}, 0);
     },
     {1, 1, 1},
     {0.5f, 0.5f, 0.5f}},
    {"Cap",
     [] {
         return MakeRoundedCylinder({0.46f, 0.07f, 0.46f}, 0.03f);
     },
     {0.46f, 0.07f, 0.46f},
     {0.5f, 1, 0.5f}},
    // A cable's tilted ends reach a little past its length (into the terminals).
    {"Cable",
     [] {
         return MakeCable({0.92f, 0.06f, 0.06f}, 0.07f);
     },
     {0.92f, 0.06f, 0.06f},
     {0.52f, 3, 0.5f}},
    {"Plate",
     [] {
         return MakeRecessedPlate({0.8f, 0.8f, 0.04f}, 0.05f);
     },
     {0.8f, 0.8f, 0.04f},
     {0.5f, 0.5f, 0.5f}},
};

class ShapedMeshTest : public testing::TestWithParam<ShapedCase> {};

// Indices in range, unit normals, inside the primitive's bounds, and every
// triangle clockwise from outside as it is drawn (after the scale).
TEST_P(ShapedMeshTest, FacesOutwardAtItsSize) {
    const ShapedCase& c = GetParam();
    MeshData mesh = c.build();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t i : mesh.indices)
        ASSERT_LT(i, mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1, 1e-4f);
        for (int k = 0; k < 3; ++k)
            ASSERT_LE(std::abs(v.position[k]), c.half[k] + 1e-4f) << "axis " << k;
    }
    Drawn d = AtScale(mesh, c.scale);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], e = mesh.indices[t + 2];
        Vec3 face = glm::cross(d.positions[b] - d.positions[a], d.positions[e] - d.positions[a]);
        ASSERT_GT(glm::dot(face, d.normals[a] + d.normals[b] + d.normals[e]), 0)
            << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapedMeshTest, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The rounding is the asked radius in world units on a long casing: the
// corner is cut by r (sqrt 3 - 1) along the diagonal, the faces stay flat.
TEST(ShapedMeshes, RoundingKeepsItsWorldRadiusWhateverTheScale) {
    const Vec3 scale(3, 2, 1.2f);
    const float r = 0.14f;
    Drawn d = AtScale(MakeRoundedBox(scale, r), scale);
    Vec3 corner = scale / 2.0f;
    float nearest = 1e9f;
    for (const Vec3& p : d.positions)
        nearest = std::min(nearest, glm::distance(p, corner));
    EXPECT_NEAR(nearest, r * (std::sqrt(3.0f) - 1), 0.01f);
    // The middle of the front face is flat and faces the viewer.
    bool flatFront = false;
    for (size_t i = 0; i < d.positions.size(); ++i)
        if (std::abs(d.positions[i].x) < 1.5f - r + 1e-3f &&
            std::abs(d.positions[i].y) < 1 - r + 1e-3f && std::abs(d.positions[i].z + 0.6f) < 1e-4f)
            flatFront = flatFront || d.normals[i].z < -0.999f;
    EXPECT_TRUE(flatFront);
}

TEST(ShapedMeshes, CableHangsBetweenItsEndsByItsSag) {
    const Vec3 scale(0.92f, 0.06f, 0.06f);
    Drawn d = AtScale(MakeCable(scale, 0.07f), scale);
    float lowest = 1e9f, endHigh = -1e9f;
    for (const Vec3& p : d.positions) {
        lowest = std::min(lowest, p.y);
        if (std::abs(std::abs(p.x) - 0.46f) < 0.02f) endHigh = std::max(endHigh, p.y);
    }
    EXPECT_NEAR(lowest, -0.07f - 0.03f, 0.002f) << "its middle hangs lowest";
    EXPECT_NEAR(endHigh, 0.03f, 0.005f) << "its ends sit level with the terminals";
}

TEST(ShapedMeshes, PlateIsRecessedInsideItsRim) {
    const Vec3 scale(0.8f, 0.8f, 0.04f);
    Drawn d = AtScale(MakeRecessedPlate(scale, 0.05f), scale);
    bool floor = false, rim = false;
    for (size_t i = 0; i < d.positions.size(); ++i) {
        Vec3 p = d.positions[i];
        bool inside = std::abs(p.x) <= 0.35f + 1e-4f && std::abs(p.y) <= 0.35f + 1e-4f;
        if (d.normals[i].z < -0.999f) {
            if (std::abs(p.z) < 1e-4f) floor = floor || inside;  // halfway in
            if (std::abs(p.z + 0.02f) < 1e-4f) rim = rim || std::abs(p.x) > 0.35f + 1e-4f;
        }
    }
    EXPECT_TRUE(floor) << "the recess floor lies half the plate deep";
    EXPECT_TRUE(rim) << "the rim is the plate's front";
}

// A shape shrinking as a whole (a defused bomb scaling away) reuses its mesh;
// other proportions or another bevel get their own.
TEST(ShapedMeshes, KeysFollowProportionsNotSize) {
    ShapedMeshKey casing = MakeShapedMeshKey(6, {3, 2, 1.2f}, 0.14f);
    EXPECT_EQ(MakeShapedMeshKey(6, {1.5f, 1, 0.6f}, 0.07f), casing);
    EXPECT_NE(MakeShapedMeshKey(6, {3, 2, 1.0f}, 0.14f), casing);
    EXPECT_NE(MakeShapedMeshKey(6, {3, 2, 1.2f}, 0.2f), casing);
    EXPECT_NE(MakeShapedMeshKey(7, {3, 2, 1.2f}, 0.14f), casing);
    Vec3 scale;
    float bevel = 0;
    ShapeOfKey(casing, &scale, &bevel);
    EXPECT_NEAR(scale.y / scale.x, 2.0f / 3, 0.005f);
    EXPECT_NEAR(bevel / scale.x, 0.14f / 3, 0.001f);
    // A zero or negative scale (an object scaled away) still gives a key.
    ShapedMeshKey gone = MakeShapedMeshKey(6, {0, 0, 0}, 0.14f);
    EXPECT_GE(gone.x, 1);
}

}  // namespace
}  // namespace fb
