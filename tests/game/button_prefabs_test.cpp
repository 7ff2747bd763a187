// The prefabs of the buttons, the covered button, the removable part, the
// fuse, the batteries and the screws panel: they load, their references lead
// where the kind needs them, the colliders hold what is drawn, a coloured part
// carries its letter, and a tap where a part is drawn reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/loader.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/text_mesh.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/battery_remove_script.h"
#include "game/modules/blocking_panel_script.h"
#include "game/modules/button_module_script.h"
#include "game/modules/covered_button_module_script.h"
#include "game/modules/object_visual_removal.h"
#include "game/modules/removable_parts_scripts.h"
#include "game/modules/wire_script.h"
#include "module_fixture.h"

namespace fb::test {
namespace {

// The box collider on `root` holds everything drawn below `drawn` (the root
// itself unless given), in every state.
void ExpectColliderFits(Object& root, const Object* drawn = nullptr) {
    ExpectBoxFits(root, drawn ? *drawn : root);
}

// The prefabs with a controller in Play (its own steps off) and a camera at
// z = -3 looking along +z at the origin, where each test places one prefab.
class ButtonPrefabsTest : public SceneTest {
protected:
    ButtonPrefabsTest() {
        LoadBuiltIn(scene, {"Button", "HoldButton", "CoveredButton", "CoveredTapButton",
                            "RemovablePart", "Fuse", "Batteries", "ScrewsPanel", "ScrewBurst"});
        game = &ControllerInPlay(scene);
        // The countdown that the fuse test relies on: its speed of 1/40 and its burning time
        // follow from this.
        game->levelTime = 40;
        camera = &MainCameraAt(scene, -3);
    }
    // The instance is static and outlives the fixture, so it is cleared to keep the next test from
    // finding this test's controller.
    ~ButtonPrefabsTest() override { BombGameManager::instance = {}; }

    Object& Place(const char* prefab) {
        Object* p = scene.FindPrefab(prefab);
        EXPECT_NE(p, nullptr) << prefab;
        return *scene.Instantiate(*p);
    }
    Object* HitAt(Vec3 world) {
        // Projects the point onto the screen and casts a ray back through that pixel. The result
        // is what a finger there would reach, which may be something in front of the point.
        Vec3 p = camera->WorldToScreenPoint(world, scene.input.screenSize);
        return RaycastFromMainCamera(scene, Vec2(p)).object;
    }
    // A finger down and up where `drawn` is, over two frames.
    void TapWhere(Object& drawn) {
        // Worked out once, before the first frame, so the finger lifts where it went down even if
        // the part moves in between.
        Vec2 at(camera->WorldToScreenPoint(drawn.Position(), scene.input.screenSize));
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
        Frames(1);
        // Without this the ended touch would still be there in the frames that follow.
        scene.input.touches.clear();
    }
    // The letter on a coloured part names the palette colour it is drawn in.
    static void ExpectLetter(Object& holder, Color drawnIn) {
        auto* text = holder.GetComponentInChildren<TextMesh>(true);
        ASSERT_NE(text, nullptr) << holder.Path() << " carries no letter";
        const WireColor* nearest = nullptr;
        // Larger than any distance between two colours, so the first palette entry is always
        // taken.
        float best = 1e9f;
        for (const WireColor& c : WirePalette()) {
            // Alpha is set to 0 on both sides so that it does not count towards the distance.
            float d = glm::distance(Vec4(c.color.r, c.color.g, c.color.b, 0),
                                    Vec4(drawnIn.r, drawnIn.g, drawnIn.b, 0));
            if (d < best) best = d, nearest = &c;
        }
        // Some entry is always the nearest, even for a colour far from the palette. This limit
        // makes sure the part is really drawn in that colour before its letter is compared.
        EXPECT_LT(best, 0.01f) << "a palette colour";
        EXPECT_EQ(text->text, nearest->letter) << holder.Path();
    }

    BombGameManager* game;
    Camera* camera;
};

TEST_F(ButtonPrefabsTest, TapButtonIsARoundCapPressedInStepsWithItsLetter) {
    Object& root = Place("Button");
    auto* b = root.GetComponent<ButtonModuleScript>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->moduleType, ModuleType::Button);
    ASSERT_EQ(b->partState.size(), 2u);
    ASSERT_TRUE(b->usedState);
    ExpectColliderFits(root);
    ExpectLetter(*b->partState[0], b->imageColor);
    // Each state sits lower than the one before, the used cap lowest.
    auto capFront = [](Object& state) {
        Vec3 lo, hi;
        DrawnBounds(state, *state.Parent(), lo, hi);
        return lo.z;
    };
    // The camera looks along +z, so a smaller z is nearer to the player and a growing one means
    // that the cap sinks in.
    EXPECT_LT(capFront(*b->partState[0]), capFront(*b->partState[1]));
    EXPECT_LT(capFront(*b->partState[1]), capFront(*b->usedState));
    // The collider sits on the root, so a ray aimed at the cap reports the root and not the cap.
    EXPECT_EQ(HitAt(b->partState[0]->Position()), &root);
    Frames(2);
    // Two part states take two taps: the second one completes the button and shows the used cap.
    TapWhere(root);
    TapWhere(root);
    EXPECT_TRUE(b->IsCompleted());
    EXPECT_TRUE(b->usedState->ActiveSelf());
}

TEST_F(ButtonPrefabsTest, HoldButtonShowsItsSecondsAndABarThatFills) {
    Object& root = Place("HoldButton");
    auto* b = root.GetComponent<ButtonModuleScript>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->moduleType, ModuleType::HoldButton);
    ASSERT_TRUE(b->holdProgressionBar && b->holdingTimeTxt && b->holdButtonAudio &&
                b->completionEffect && b->usedState);
    EXPECT_EQ(b->holdButtonAudio->clip, "holdHum");
    EXPECT_TRUE(b->holdButtonAudio->loop);
    ExpectColliderFits(root);
    ExpectLetter(*b->partState[0], b->imageColor);
    // The bar, the text and the effect lie inside the module's face.
    Frames(2);
    const Vec2 at(camera->WorldToScreenPoint(root.Position(), scene.input.screenSize));
    scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
    Frames(1);
    // The finger stays down across the following frames; a touch that ended here would break off
    // the hold.
    scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Stationary}};
    // 60 frames are one second, which the text shows as 1.0 while the bar's _Cutoff has dropped to
    // about half.
    Frames(60);
    EXPECT_TRUE(b->holdProgressionBar->Owner().ActiveInHierarchy());
    EXPECT_LT(b->holdProgressionBar->GetFloat("_Cutoff"), 0.55f);
    EXPECT_EQ(b->holdingTimeTxt->text, "1.0");
    // Brings the hold to about 2.1 seconds, when the text has changed to OK and the effect is
    // running, with the finger still down.
    Frames(66);
    EXPECT_EQ(b->holdingTimeTxt->text, "OK");
    EXPECT_TRUE(b->completionEffect->ActiveInHierarchy());
    scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
    Frames(1);
    scene.input.touches.clear();
    EXPECT_TRUE(b->IsCompleted());
}

TEST_F(ButtonPrefabsTest, CoveredButtonHasAHingedLidThatOpens) {
    Object& root = Place("CoveredButton");
    auto* b = root.GetComponent<CoveredButtonModuleScript>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->coverAnimator && b->buttonUp && b->buttonPressed);
    ExpectColliderFits(root);
    // This module has no imageColor to compare with here, so the colour is read from the first
    // renderer that takes it.
    ExpectLetter(*b->buttonUp, b->materialsToChangeColor[0]->GetComponent<MeshRenderer>()->color);
    Object* lid = root.FindChild("Cover/Hinge/Lid");
    ASSERT_NE(lid, nullptr);
    // A copy of the position, because the lid itself moves before the comparison.
    const Vec3 closed = lid->Position();
    Frames(2);
    TapWhere(*b->buttonUp);
    // Half a second for the lid to reach its open state before the next tap.
    Frames(30);
    EXPECT_TRUE(b->coverAnimator->IsInState("Open"));
    // The player is on the -z side, so a smaller z means nearer to the player.
    EXPECT_LT(lid->Position().z, closed.z - 0.2f) << "the lid swings towards the player";
    EXPECT_GT(lid->Position().y, closed.y + 0.3f) << "and up, off the button";
    // The open lid must not catch the ray, or the second tap would never reach the button.
    EXPECT_EQ(HitAt(b->buttonUp->Position()), &root);
    TapWhere(*b->buttonUp);
    EXPECT_TRUE(b->IsCompleted());
    EXPECT_TRUE(b->buttonPressed->ActiveSelf());
}

TEST_F(ButtonPrefabsTest, CoveredTapButtonOpensItsLidWithTheFirstTap) {
    Object& root = Place("CoveredTapButton");
    auto* b = root.GetComponent<ButtonModuleScript>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->moduleType, ModuleType::Button);
    ASSERT_TRUE(b->covered && b->coverAnimator);
    ExpectColliderFits(root);
    ExpectLetter(*b->partState[0], b->imageColor);
    Frames(2);
    TapWhere(root);
    Frames(30);
    EXPECT_TRUE(b->coverAnimator->IsInState("Open"));
    // The first tap is spent on the lid and does not count as a press of the button.
    EXPECT_FALSE(b->IsCompleted());
    TapWhere(root);
    EXPECT_TRUE(b->IsCompleted());
}

TEST_F(ButtonPrefabsTest, RemovablePartComesFurtherOutInEachState) {
    Object& root = Place("RemovablePart");
    auto* p = root.GetComponent<RemovablePartsScripts>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->partState.size(), 3u);
    EXPECT_FALSE(p->toyPart) << "shown as a coloured button, with its colour";
    EXPECT_EQ(p->instructionImage, "swatch") << "the step's icon names the colour by letter";
    ExpectColliderFits(root);
    for (auto& state : p->partState)
        ExpectLetter(*state, p->imageColor);
    // Each state must stand at least 0.05 nearer to the player than the one before, so that every
    // tap visibly moves the part.
    for (size_t i = 1; i < p->partState.size(); ++i)
        EXPECT_LT(p->partState[i]->Position().z, p->partState[i - 1]->Position().z - 0.05f);
    Frames(2);
    // One tap for each of the three states; the last one completes the module and shows the used
    // state.
    for (int tap = 0; tap < 3; ++tap)
        TapWhere(root);
    EXPECT_TRUE(p->IsCompleted());
    EXPECT_TRUE(p->usedState->ActiveSelf());
}

TEST_F(ButtonPrefabsTest, FuseBurnsDownTowardsItsPlugOverTheCountdown) {
    Object& root = Place("Fuse");
    auto* fuse = root.GetComponent<FuseAnimationControl>();
    ASSERT_NE(fuse, nullptr);
    ExpectColliderFits(root);
    Object* cord = root.FindChild("Cord");
    ASSERT_NE(cord, nullptr);
    Frames(3);
    EXPECT_TRUE(fuse->active);
    // The animation is slowed down to fill the 40 seconds of the countdown set in the fixture.
    EXPECT_FLOAT_EQ(fuse->animSpeed, 1.0f / 40);
    const float full = cord->transform.localScale.y;
    // 1200 frames are 20 of the 40 seconds, so half of the cord is left. The tolerance covers the
    // few frames that ran before its length was read.
    Frames(20 * 60);  // half the countdown
    EXPECT_NEAR(cord->transform.localScale.y, full / 2, full * 0.02f);
    EXPECT_TRUE(root.FindChild("Spark")->ActiveSelf());
    // The other half plus ten frames, so that the end is surely reached.
    Frames(20 * 60 + 10);
    EXPECT_NEAR(cord->transform.localScale.y, 0, 1e-4f) << "burnt out as the time runs out";
}

TEST_F(ButtonPrefabsTest, BatteriesLeaveTheHolderOneByOneAndFlyOff) {
    Object& root = Place("Batteries");
    auto* m = root.GetComponent<BatteryRemoveScript>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->battery.size(), 3u);
    ExpectColliderFits(root);
    Frames(2);
    for (size_t tap = 0; tap < 3; ++tap) {
        // Holds a reference of its own, taken before the tap, so the same battery can be followed
        // until it is destroyed and the reference turns empty.
        ObjectRef cell = m->battery[tap];
        ASSERT_TRUE(cell && cell->GetComponent<ObjectVisualRemoval>());
        // The taps go to the holder, not to a battery; the module takes the batteries in the order
        // of its list.
        TapWhere(root);
        EXPECT_TRUE(cell->GetComponent<ObjectVisualRemoval>()->removing);
        Frames(60);
        EXPECT_FALSE(cell) << "flown off and destroyed";
    }
    EXPECT_TRUE(m->IsCompleted());
}

TEST_F(ButtonPrefabsTest, ScrewsPanelBlocksWhatIsBehindUntilItsScrewsAreOut) {
    Object& root = Place("ScrewsPanel");
    auto* panel = root.GetComponent<BlockingPanelScript>();
    ASSERT_NE(panel, nullptr);
    Object* plate = panel->panel.Get();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->GetComponent<ObjectVisualRemoval>(), nullptr);
    // Something behind the panel, as a module would be.
    Object& behind = scene.CreateObject("Behind");
    // The box is 0.2 deep around z = -0.1, so it reaches from -0.2 to 0 and lies on the ray
    // through the origin that is cast below.
    behind.transform.localPosition = {0, 0, -0.1f};
    behind.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.2f};
    Frames(2);
    ASSERT_EQ(panel->screw.size(), 4u);
    for (auto& s : panel->screw) {
        SCOPED_TRACE(s->name);
        auto* sphere = s->GetComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        Vec3 lo, hi;
        // Measured in the screw's own space, the same space as the radius of its collider, so the
        // two can be compared directly.
        DrawnBounds(*s->Child(0), *s, lo, hi);  // the head
        EXPECT_GE(sphere->radius, std::max(hi.x, hi.y) - 1e-4f) << "covers the head";
        EXPECT_LT(s->Forward().z, -0.99f) << "its own z points out of the bomb";
        EXPECT_NE(s->Child(0)->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_LT(s->Position().z, plate->Position().z) << "in front of the plate";
    }
    // With the panel still in place the plate has to catch the ray before the box behind it does.
    EXPECT_EQ(HitAt({0, 0, 0}), plate);
    // With tools in use the screwdriver has to be in the hand before the screws are tapped.
    game->useTools = true;
    game->tool = Tool::Screwdriver;
    // Loops over a copy, so the loop stays valid even if the panel changes its own list as screws
    // come out. Four screws with three taps each make twelve taps, after which the plate starts to
    // leave.
    for (auto& s : std::vector<ObjectRef>(panel->screw))
        for (int turn = 0; turn < 3; ++turn)
            TapWhere(*s);
    EXPECT_TRUE(plate->GetComponent<ObjectVisualRemoval>()->removing);
    // A second for the plate to fly off; until it is gone it could still catch the ray.
    Frames(60);
    EXPECT_FALSE(panel->panel);
    EXPECT_EQ(HitAt({0, 0, 0}), &behind) << "the modules beneath can be tapped now";
}

}  // namespace
}  // namespace fb::test
