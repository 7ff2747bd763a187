#include "engine/physics/physics.h"

#include <functional>

#include "scene_fixture.h"

namespace fb::test {
namespace {

class PhysicsTest : public SceneTest {
protected:
    PhysicsTest() {
        Object& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        camera = &cam.AddComponent<Camera>();
    }
    Object& Box(const char* name, Vec3 at, Vec3 size = {1, 1, 1}) {
        Object& o = scene.CreateObject(name);
        o.transform.localPosition = at;
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    Vec2 center{540, 960};
    Camera* camera;
};

TEST_F(PhysicsTest, NearestOfOverlappingCollidersWins) {
    Box("Far", {0, 0, 2});
    Object& nearBox = Box("Near", {0, 0, 0}, {2, 2, 2});
    Object& sphere = scene.CreateObject("Sphere");
    sphere.transform.localPosition = {0, 0, 1};
    sphere.AddComponent<SphereCollider>().radius = 2;  // reaches z = -1, same as Near's face
    sphere.transform.localScale = {1.1f, 1, 1};        // largest axis scales the radius
    RaycastHit hit = RaycastFromMainCamera(scene, center);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, &sphere);
    // The ray starts on the near plane, 0.3 in front of the camera.
    EXPECT_NEAR(hit.distance, 10 + 1 - 2.2f - 0.3f, 1e-3);
    sphere.SetActive(false);
    EXPECT_EQ(RaycastFromMainCamera(scene, center).object, &nearBox);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreIgnored) {
    Object& a = Box("A", {0, 0, 0});
    Object& b = Box("B", {0, 0, 3});
    a.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(RaycastFromMainCamera(scene, center).object, &b);
    b.SetActive(false);
    EXPECT_FALSE(RaycastFromMainCamera(scene, center));
}

TEST_F(PhysicsTest, RotatedScaledBoxAndScreenRoundTrip) {
    Object& o = Box("Turned", {1, 0.5f, 0});
    o.transform.localRotation = Euler(0, 45, 0);
    o.transform.localScale = {2, 0.2f, 2};
    Vec3 p = camera->WorldToScreenPoint(o.Position(), scene.input.screenSize);
    EXPECT_GT(p.x, 540);
    EXPECT_GT(p.y, 960);
    EXPECT_NEAR(p.z, 10, 1e-4);
    EXPECT_EQ(RaycastFromMainCamera(scene, Vec2(p)).object, &o);
    // Just above the thin box (0.2 high) misses it.
    EXPECT_FALSE(RaycastFromMainCamera(scene, Vec2(p) + Vec2(0, 40)));
}

TEST(MathTest, EulerRoundTripAndLeftHandedTurns) {
    for (Vec3 e : {Vec3(-11, 194, 0), Vec3(30, 60, 90), Vec3(0, 270, 0), Vec3(10, 0, 350)}) {
        Vec3 back = EulerAngles(Euler(e));
        EXPECT_LT(AngleBetween(Euler(back), Euler(e)), 1e-3f) << e.x << " " << e.y << " " << e.z;
    }
    // Yaw of 90 degrees turns right (+x) to -z; pitch of 90 turns forward (+z) to down.
    Vec3 r = Euler(0, 90, 0) * Vec3(1, 0, 0);
    EXPECT_NEAR(r.z, -1, 1e-6);
    Vec3 f = Euler(90, 0, 0) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.y, -1, 1e-6);
}

// Casts through one point in one frame share an answer; every change the
// engine sees between them makes the next one cast again.
TEST_F(PhysicsTest, SharedCastsOfAFrameFollowChangesBetweenThem) {
    struct Case {
        const char* change;
        void (*apply)(Scene&, Object& front);
        bool seenAtOnce;  // false: seen from the next frame (or ObjectsMoved)
    };
    const Case cases[] = {
        {"deactivated", [](Scene&, Object& f) { f.SetActive(false); }, true},
        {"collider disabled",
         [](Scene&, Object& f) { f.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"destroyed", [](Scene& s, Object& f) { s.Destroy(&f); }, true},
        {"moved by SetPosition",
         [](Scene&, Object& f) {
             f.SetPosition({5, 0, 0});
         },
         true},
        {"moved by a direct write", [](Scene&, Object& f) { f.transform.localPosition.x = 5; },
         false},
        // Changes to objects without colliders keep the shared answer: the
        // direct write stays unseen, as no cast is made again for them.
        {"written, then an object without a collider shown",
         [](Scene& s, Object& f) {
             f.transform.localPosition.x = 5;
             Object& other = s.CreateObject("Other");
             other.SetActive(false);
             other.SetActive(true);
         },
         false},
        {"written, then an object without a collider moved",
         [](Scene& s, Object& f) {
             f.transform.localPosition.x = 5;
             s.Find("Other")->SetPosition({1, 2, 3});
         },
         false},
        {"written, then its parent moved through the engine",
         [](Scene& s, Object& f) {
             Object& holder = s.CreateObject("Holder");
             f.SetParent(&holder, true);
             RaycastFromMainCamera(s, {540, 960});  // shared again before the move
             f.transform.localPosition.x = 5;
             holder.SetPosition({0, 0, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Object& front = Box("Front", {0, 0, 0});
        Object& back = Box("Back", {0, 0, 3});
        const ObjectRef frontRef(front);
        Frames(1);
        ASSERT_EQ(RaycastFromMainCamera(scene, center).object, &front);
        c.apply(scene, front);
        EXPECT_EQ(RaycastFromMainCamera(scene, center).object, c.seenAtOnce ? &back : &front);
        scene.ObjectsMoved();
        EXPECT_EQ(RaycastFromMainCamera(scene, center).object, &back);
        Frames(1);
        EXPECT_EQ(RaycastFromMainCamera(scene, center).object, &back);
        scene.Destroy(frontRef.Get());  // empty when the case destroyed it
        scene.Destroy(&back);
        Frames(1);
    }
}

// A point at the right edge of a 9:16 view stays at the edge of a narrower
// phone with fitAspect (the view widens upwards and downwards instead), and
// leaves the screen without it; wider screens keep the vertical view.
// Answers kept across frames are keyed on the collider version: it must move
// with every change a cast could see, and with nothing else.
TEST_F(PhysicsTest, CollidersVersionFollowsCollidersOnly) {
    Object& box = Box("Box", {0, 0, 0});
    Object& parent = scene.CreateObject("Parent");
    Box("Child", {0, 3, 0}).SetParent(&parent);
    Object& plain = scene.CreateObject("Plain");
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool advances;
    };
    const Case cases[] = {
        {"a plain object moved",
         [&] {
             plain.SetPosition({1, 2, 3});
         },
         false},
        {"a plain object hidden", [&] { plain.SetActive(false); }, false},
        {"a collider's object moved",
         [&] {
             box.SetPosition({0, 1, 0});
         },
         true},
        {"an object above a collider turned", [&] { parent.SetRotation(Euler(0, 30, 0)); }, true},
        {"a collider disabled", [&] { box.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"a collider's object hidden", [&] { parent.SetActive(false); }, true},
        {"a collider added", [&] { plain.SetActive(true), plain.AddComponent<SphereCollider>(); },
         true},
        {"a collider destroyed", [&] { scene.Destroy(&box); }, true},
        {"frames stepped", [&] { Frames(2); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = CollidersVersion(scene);
        c.apply();
        EXPECT_EQ(CollidersVersion(scene) != before, c.advances) << c.change;
    }
}

TEST_F(PhysicsTest, FitAspectKeepsTheSidesOfTheViewOnNarrowScreens) {
    camera->fieldOfView = 50;
    const Vec2 design{1080, 1920}, narrow{780, 1688};
    const Vec3 edge =
        camera->ScreenPointToRay({1080, 960}, design).direction * 10.0f + Vec3(0, 0, -10);
    EXPECT_GT(camera->WorldToScreenPoint(edge, narrow).x, 780.5f);
    camera->fitAspect = 1080.0f / 1920;
    EXPECT_NEAR(camera->WorldToScreenPoint(edge, narrow).x, 780, 0.5f);
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(1080.0f / 1920), 50);
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(0.75f), 50);
    EXPECT_GT(camera->VerticalFieldOfView(780.0f / 1688), 50);
    // What is drawn there is what a tap there hits.
    Ray ray = camera->ScreenPointToRay({780, 844}, narrow);
    EXPECT_NEAR(glm::dot(ray.direction, glm::normalize(edge - Vec3(0, 0, -10))), 1, 1e-5f);
}

}  // namespace
}  // namespace fb::test
