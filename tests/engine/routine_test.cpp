/*
 * Drives coroutines owned by a component and checks at which point of which frame they go on.
 * Walker records each stage in its steps list, and the tests start its routines, step frames and
 * compare the list. They also cover what ends a routine early: an explicit stop, deactivation and
 * destruction. Delayed calls run beside the routines and have their own rules, so some tests use
 * both.
 */
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

class Walker : public Component {
    FB_COMPONENT(Walker, Component)
public:
    std::vector<std::string> steps;
    static void Describe(Describer<Walker>& d) { d.Operation("Mark", &Walker::Mark); }
    void Mark() { steps.push_back("mark"); }

    // Passes through each kind of wait in turn, with a mark after each, so the last mark tells
    // which wait is pending.
    Routine Walk() {
        steps.push_back("start");
        co_await NextFrame{};
        steps.push_back("frame");
        co_await WaitSeconds{0.5f};
        steps.push_back("waited");
        co_await EndOfFrame{};
        steps.push_back("end");
    }
    Routine Inner() {
        co_await NextFrame{};
        steps.push_back("inner");
    }
    Routine Outer() {
        co_await Inner();
        steps.push_back("outer");
    }
    Routine StopsItself() {
        steps.push_back("before");
        // The routine is still running when it is stopped, so its coroutine frame has to last
        // until the next wait, from which it is never resumed.
        StopAllRoutines();
        co_await NextFrame{};
        steps.push_back("after");
    }
};
FB_DEFINE_COMPONENT(Walker)

class RoutineTest : public SceneTest {
protected:
    Walker& walker = scene.CreateObject("W").AddComponent<Walker>();
};

TEST_F(RoutineTest, RunsAtOnceThenResumesPerWait) {
    walker.StartRoutine(walker.Walk());
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(walker.steps.back(), "frame");
    // The wait began in frame 1 and lasts 30 frames, so it ends in frame 31.
    Frames(29);
    EXPECT_EQ(walker.steps.back(), "frame") << "0.5 s not yet over after 29 frames";
    Frames(1);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"start", "frame", "waited", "end"}))
        << "end-of-frame runs in the same frame as the wait ended";
    EXPECT_EQ(scene.ActiveRoutineCount(), 0);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits) {
    walker.StartRoutine(walker.Walk());
    Frames(1);
    scene.time.timeScale = 0;
    // Two seconds of frames at normal speed, four times the wait.
    Frames(120);
    EXPECT_EQ(walker.steps.back(), "frame");
}

TEST_F(RoutineTest, StoppingLeavesDelayedCalls) {
    walker.StartRoutine(walker.Walk());
    walker.CallLater("Mark", 0.1f);
    walker.StopAllRoutines();
    Frames(10);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"start", "mark"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsStartNone) {
    walker.StartRoutine(walker.Walk());
    // Off and on with no frame between: the routine is dropped at once, not paused until the
    // object is active again.
    walker.Owner().SetActive(false);
    walker.Owner().SetActive(true);
    Frames(60);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"start"}));
    walker.Owner().SetActive(false);
    walker.StartRoutine(walker.Walk());
    // Creating a routine does not run its body; StartRoutine does, and it refuses here, so no
    // second "start" appears.
    EXPECT_EQ(walker.steps.size(), 1u);
    EXPECT_EQ(scene.log.Count(LogLevel::Warning), 1);
}

TEST_F(RoutineTest, DestructionStopsRoutinesAndCalls) {
    // Stopped and cancelled when Destroy is called, not at the end of the
    // frame: the other walker shows what would have run in the meantime.
    Walker& other = scene.CreateObject("Other").AddComponent<Walker>();
    walker.StartRoutine(walker.Walk());
    walker.CallLater("Mark", 0);
    other.StartRoutine(other.Walk());
    other.CallLater("Mark", 0);
    scene.Destroy(&walker.Owner());
    EXPECT_EQ(scene.ActiveRoutineCount(), 1) << "only the other walker's routine goes on";
    EXPECT_EQ(scene.PendingCallCount(), 1) << "only the other walker's call is left";
    Ref<Walker> gone(walker);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(gone);
    // Within a step the delayed call comes before the routine resumes.
    EXPECT_EQ(other.steps, (std::vector<std::string>{"start", "mark", "frame"}));
    Frames(60);
    EXPECT_EQ(scene.ActiveRoutineCount(), 0);
}

TEST_F(RoutineTest, AwaitedRoutineFinishesFirstAndSelfStopIsSafe) {
    walker.StartRoutine(walker.Outer());
    // Outer has no wait of its own, so it goes on only when Inner is done; three frames are more
    // than enough.
    Frames(3);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"inner", "outer"}));
    walker.steps.clear();
    walker.StartRoutine(walker.StopsItself());
    Frames(2);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"before"}));
}

}  // namespace
}  // namespace fb::test
