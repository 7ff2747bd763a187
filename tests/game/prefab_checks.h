#pragma once
// Checks shared by the module prefab tests: reading a built-in content file,
// the space a primitive mesh fills, and whether a box collider holds what is
// drawn (so that a tap lands where the player sees the part).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace fb::test {

// A file of the built-in assets folder, by its path inside it.
inline std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(FUSEBOX_TESTS_DIR) + "/../assets/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Half extents of a primitive mesh in its own space (mesh_renderer.h).
inline Vec3 HalfExtents(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Cylinder:
        case MeshKind::RoundedCylinder:
        case MeshKind::Capsule:
            return {0.5f, 1, 0.5f};
        case MeshKind::Ring:
            return {0.6f, 0.1f, 0.6f};
        case MeshKind::Quad:
            return {0.5f, 0.5f, 0};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

// Bounds, in `space`'s own axes, of the meshes below `root`: every one of them
// with `allStates` (hidden looks too), else only those shown now.
inline void DrawnBounds(const Object& root, const Object& space, Vec3& lo, Vec3& hi,
                        bool allStates = true) {
    lo = Vec3(1e9f);
    hi = Vec3(-1e9f);
    Mat4 toSpace = glm::inverse(space.LocalToWorld());
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(allStates)) {
        Vec3 half = HalfExtents(r->mesh);
        Mat4 m = toSpace * r->Owner().LocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 local((corner & 1 ? 1 : -1) * half.x, (corner & 2 ? 1 : -1) * half.y,
                       (corner & 4 ? 1 : -1) * half.z);
            Vec3 p(m * Vec4(local, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
}

// The box collider on `colliderObject` holds the meshes drawn below `drawn`
// (see DrawnBounds) and is no more than a sliver larger than they are, or, on
// an axis where `reach` allows it, than a touch area grown for a finger.
inline void ExpectBoxFits(const Object& colliderObject, const Object& drawn, bool allStates = true,
                          Vec3 reach = Vec3(0)) {
    SCOPED_TRACE(colliderObject.Path());
    auto* box = colliderObject.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    Vec3 lo, hi;
    DrawnBounds(drawn, colliderObject, lo, hi, allStates);
    Vec3 boxLo = box->center - box->size * 0.5f, boxHi = box->center + box->size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis) + ": drawn " + std::to_string(lo[axis]) +
                     " .. " + std::to_string(hi[axis]));
        EXPECT_LE(boxLo[axis], lo[axis] + 1e-4f);
        EXPECT_GE(boxHi[axis], hi[axis] - 1e-4f);
        EXPECT_LT(lo[axis] - boxLo[axis], 0.03f + reach[axis]);
        EXPECT_LT(boxHi[axis] - hi[axis], 0.03f + reach[axis]);
    }
}

}  // namespace fb::test
