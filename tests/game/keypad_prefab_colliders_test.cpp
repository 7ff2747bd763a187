// The colliders of the keypad, clock, meter, pin and crate prefabs cover what
// is drawn for them, and no more than a sliver besides: a tap lands where the
// player sees the part.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "gesture_modules_fixture.h"

namespace fb::test {
namespace {

// Half extents of a primitive mesh in its own space (mesh_renderer.h).
Vec3 HalfExtents(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Cylinder:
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

// The box collider on `colliderObject` holds every mesh drawn below `drawn`
// (active ones only, so one look of a key), within a sliver.
void ExpectBoxFits(Object& colliderObject, Object& drawn) {
    SCOPED_TRACE(colliderObject.Path());
    auto* box = colliderObject.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    Mat4 toCollider = glm::inverse(colliderObject.LocalToWorld());
    Vec3 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* r : drawn.GetComponentsInChildren<MeshRenderer>()) {
        Vec3 half = HalfExtents(r->mesh);
        Mat4 m = toCollider * r->Owner().LocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 local((corner & 1 ? 1 : -1) * half.x, (corner & 2 ? 1 : -1) * half.y,
                       (corner & 4 ? 1 : -1) * half.z);
            Vec3 p(m * Vec4(local, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    Vec3 boxLo = box->center - box->size * 0.5f, boxHi = box->center + box->size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis));
        EXPECT_LE(boxLo[axis], lo[axis] + 1e-4f);
        EXPECT_GE(boxHi[axis], hi[axis] - 1e-4f);
        EXPECT_LT(lo[axis] - boxLo[axis], 0.03f);
        EXPECT_LT(boxHi[axis] - hi[axis], 0.03f);
    }
}

class KeypadPrefabCollidersTest : public GestureModulesTest {};

TEST_F(KeypadPrefabCollidersTest, KeysAndButtonsAreHitWhereTheyAreDrawn) {
    Object& keypad = Place("Keypad");
    for (const auto& key : keypad.FindChild("Keys")->Children())
        ExpectBoxFits(*key, *key);
    for (const char* key : {"Clear", "Confirm"})
        ExpectBoxFits(*keypad.FindChild(key), *keypad.FindChild(key));
    scene.Destroy(&keypad);

    Object& clock = Place("Clock");
    for (const char* button : {"HourButton", "Confirm"})
        ExpectBoxFits(*clock.FindChild(button), *clock.FindChild(button));
    scene.Destroy(&clock);

    Object& meter = Place("PressureMeter");
    Object& button = *meter.FindChild("Button");
    ExpectBoxFits(button, button);
    EXPECT_EQ(RaycastFromMainCamera(scene, ScreenPoint(button)).object, &button);
    scene.Destroy(&meter);
    Frames(1);

    Object& pin = Place("PullPin");
    ExpectBoxFits(pin, pin);
    scene.Destroy(&pin);
    Frames(1);

    // The crate's blocker covers the lid's front, which the modules sit behind.
    Object& crate = Place("Crate");
    ExpectBoxFits(*crate.FindChild("Hinge/Lid/Blocker"), *crate.FindChild("Hinge/Lid/Board"));
}

}  // namespace
}  // namespace fb::test
