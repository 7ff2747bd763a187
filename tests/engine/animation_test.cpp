/*
 * Checks how an animator moves between named states and writes clip poses onto objects. The
 * fixture builds a door with a lid and a lamp and fills the animator from one JSON text, so its
 * tests begin in Idle. A test then sends triggers or calls Play, runs frames of 1/60 s and
 * compares state, time and transforms with values worked out from the keys. The last test needs no
 * scene and reads single tracks to see which keys are refused.
 */
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// A door with a lid and a lamp, animated by clips written as content.
const char* kDoorAnimator = R"({
  "defaultState": "Idle",
  "parameters": {"fuseSpeed": 0},
  "clips": [
    {"name": "Idle", "length": 1},
    {"name": "Open", "length": 1, "tracks": [
      {"path": "Lid", "property": "Position",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
      {"path": "Lid", "property": "Rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [90, 0, 0]}]},
      {"path": "Lid", "property": "Color",
       "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1, 0]}]}]},
    {"name": "Blink", "length": 1, "loop": true, "tracks": [
      {"path": "Lamp", "property": "Active",
       "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0]}]}]},
    {"name": "Burn", "length": 1, "tracks": [
      {"path": "", "property": "Scale",
       "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [0, 0, 0]}]}]}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle"},
    {"name": "Open", "clip": "Open"},
    {"name": "Blink", "clip": "Blink"},
    {"name": "Burn", "clip": "Burn", "speedParameter": "fuseSpeed"}
  ],
  "transitions": [
    {"trigger": "Open", "from": "Idle", "to": "Open"},
    {"trigger": "Blink", "to": "Blink"},
    {"trigger": "activateModule", "from": "Idle", "to": "Burn"}
  ]
})";

// Sets a component's fields from JSON through its class record, as content does.
void ReadFields(Component& c, const Json& j) {
    LoadContext ctx;
    for (auto& [key, value] : j.items()) {
        const FieldInfo* field = c.Class().FindField(key);
        ASSERT_NE(field, nullptr) << key;
        field->read(value, &c, ctx);
    }
}

class AnimationTest : public SceneTest {
protected:
    AnimationTest()
        : door(scene.CreateObject("Door")),
          lid(scene.CreateObject("Lid", &door)),
          lamp(scene.CreateObject("Lamp", &door)),
          lidRenderer(lid.AddComponent<MeshRenderer>()) {
        // The object is inactive while the component is added and filled, so the animator first
        // becomes active with its clips, states and default state in place. That is why a test can
        // rely on Idle before the first frame.
        door.SetActive(false);
        animator = &door.AddComponent<Animator>();
        ReadFields(*animator, Json::parse(kDoorAnimator));
        door.SetActive(true);
    }
    // Members are initialised in this order: the door before the children that take its address as
    // parent, and the lid before the renderer added to it.
    Object& door;
    Object& lid;
    Object& lamp;
    MeshRenderer& lidRenderer;
    Animator* animator;
};

TEST_F(AnimationTest, TriggerMovesToItsStateAndIsRecorded) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->IsInState("Idle")) << "triggers are taken in the animator's step";
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("Open"));
    EXPECT_EQ(animator->TriggersSent(), (std::vector<std::string>{"Open"}));
    // The step that takes the trigger also advances the new state: one frame of 1/60 s along a 1 s
    // track from 0 to 2 gives y = 2/60.
    EXPECT_NEAR(lid.transform.localPosition.y, 2.0f / 60, 1e-5f);
    EXPECT_EQ(scene.log.Count(LogLevel::Warning), 0) << "the door's content is sound";
}

TEST_F(AnimationTest, UnmatchedTriggerWaitsUntilATransitionTakesIt) {
    animator->Play("Open");
    animator->SetTrigger("Open");  // only leaves Idle
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_TRUE(animator->IsTriggerSet("Open"));
    animator->Play("Idle");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open")) << "the waiting trigger fired";

    // Resetting withdraws the pending trigger but not its entry in the sent list, which therefore
    // ends with two. Going back to Idle matters here: in Open the trigger would stay unused even
    // without the reset.
    animator->SetTrigger("Open");
    animator->ResetTrigger("Open");
    animator->Play("Idle");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->TriggersSent(), (std::vector<std::string>{"Open", "Open"}));
}

TEST_F(AnimationTest, PlayAtNormalizedTimeWritesThatPoseAtOnce) {
    // Halfway through the clip, y is 2 * 0.5 = 1, the 90 degree turn is at 45, and red and blue
    // cross at 0.5. No frame runs before the checks, so Play itself must write the pose.
    animator->Play("Open", 0.5f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_NEAR(lid.transform.localPosition.y, 1, 1e-5f);
    EXPECT_LT(AngleBetween(lid.transform.localRotation, Euler(45, 0, 0)), 0.01f);
    Color c = lidRenderer.GetColor();
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f) << "alpha 1 where a key leaves it out";

    // Another full second from 0.5 would reach 1.5, but the clip holds at 1 and its last key.
    Frames(60);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1) << "a clip that does not loop stops at its end";
    EXPECT_NEAR(lid.transform.localPosition.y, 2, 1e-5f);

    animator->Play("Nope");
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_TRUE(scene.log.Contains("no state \"Nope\""));
}

TEST_F(AnimationTest, ActiveTrackTogglesStepwiseAndLoops) {
    animator->SetTrigger("Blink");  // from any state
    Frames(27);                     // 0.45 s into the state
    EXPECT_TRUE(lamp.ActiveSelf()) << "Active is not interpolated";
    Frames(6);  // 0.55 s
    EXPECT_FALSE(lamp.ActiveSelf());
    Frames(30);  // 1.05 s: the second pass
    EXPECT_TRUE(lamp.ActiveSelf());
    // Normalized time counts passes instead of wrapping: 63 frames are 1.05 s of a 1 s clip, while
    // the track is sampled at 0.05 s, where Active is 1 again.
    EXPECT_NEAR(animator->NormalizedTime(), 1.05f, 1e-4f);
}

TEST_F(AnimationTest, DisabledAnimatorNeitherAdvancesNorWrites) {
    animator->Play("Open");
    animator->SetEnabled(false);
    lid.transform.localPosition = {5, 5, 5};
    animator->SetTrigger("Blink");
    Frames(30);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_EQ(lid.transform.localPosition, Vec3(5, 5, 5));
    animator->Play("Open", 0.5f);
    EXPECT_EQ(lid.transform.localPosition, Vec3(5, 5, 5)) << "Play on a disabled animator waits";

    animator->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Blink")) << "the trigger waited";
}

TEST_F(AnimationTest, SpeedParameterScalesTheState) {
    // The content sets fuseSpeed to 0, which would hold Burn at its start. At 0.25, 60 frames
    // advance it by 0.25 s, and the scale falling from 1 to 0 stands at 0.75.
    animator->SetFloat("fuseSpeed", 0.25f);
    animator->SetTrigger("activateModule");
    Frames(60);
    EXPECT_TRUE(animator->IsInState("Burn"));
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(door.transform.localScale.x, 0.75f, 1e-4f);
}

TEST_F(AnimationTest, StateCanPlayAClipAsset) {
    Object& asset = scene.CreatePrefab("FillBar");
    auto& clip = asset.AddComponent<AnimationClip>();
    clip.length = 2;
    // Key times are in seconds, so Play at 0.25 of a 2 s clip means 0.5 s in, and an opacity
    // falling from 1 to 0 is 1 - 0.5 / 2 = 0.75 there.
    clip.tracks.push_back({"Lid", AnimatedProperty::Opacity, {{0, {1}}, {2, {0}}}});
    EXPECT_EQ(clip.Name(), "FillBar") << "the asset's name when the clip has none";
    AnimatorState state;
    state.name = clip.Name();
    state.clipAsset = &clip;
    animator->states.push_back(state);
    animator->Play("FillBar", 0.25f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator->StateLength("FillBar"), 2);
    EXPECT_NEAR(lidRenderer.GetColor().a, 0.75f, 1e-5f);
}

TEST(AnimationTrackContent, KeysAreCheckedAsTheyLoad) {
    struct Case {
        const char* json;
        const char* pointer;  // "" when the track is fine
    };
    // A position key needs three numbers and an Active key one, a colour takes three or four, and
    // key times may repeat but not go back: in the third case key 1 at 0.5 follows key 0 at 1.
    const Case cases[] = {
        {R"({"property": "Position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 2]}]})",
         "/keys/1/value"},
        {R"({"property": "Active", "keys": [{"time": 0, "value": [1, 0]}]})", "/keys/0/value"},
        {R"({"property": "Scale",
             "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 0.5, "value": [0, 0, 0]}]})",
         "/keys/1/time"},
        {R"({"property": "Color",
             "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 0, "value": [1, 0, 0, 0.5]}]})",
         ""},
    };
    for (const Case& c : cases) {
        AnimationTrack track;
        LoadContext ctx;
        try {
            FieldTraits<AnimationTrack>::Read(Json::parse(c.json), track, ctx);
            // Reached only when the track loads, so a case that expects an error fails here.
            EXPECT_STREQ(c.pointer, "") << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.pointer, c.pointer) << c.json << ": " << e.expected;
        }
    }
}

}  // namespace
}  // namespace fb::test
