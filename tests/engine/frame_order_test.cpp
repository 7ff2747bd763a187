// The order of the passes of one frame, recorded as they run, and the rules of
// each pass that the game relies on. Each rule fails a case here when broken.
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

std::vector<std::string> journal;

// Writes every step it takes into the journal, under its label.
class Tracer : public UIPointerTarget {
    FB_COMPONENT(Tracer, UIPointerTarget)
public:
    std::string label;
    bool traceFrames = true;
    ObjectRef doomed;  // destroyed in this tracer's next per-frame step
    Ref<Tracer> wake;  // enabled in this tracer's next per-frame step
    static void Describe(Describer<Tracer>& d) {
        d.Operation("Call", &Tracer::Call);
        d.Operation("Again", &Tracer::Again);
        d.Operation("Early", &Tracer::Early);
        d.Operation("Late", &Tracer::Late);
    }

    void Call() {
        Note(std::string("call") + (doomed ? " (destroyed object still readable)" : ""));
        CallLater("Again", 0);
    }
    void Again() { Note("again"); }
    void Early() { Note("early"); }
    void Late() { Note("late"); }

    Routine TwoWaits() {
        co_await NextFrame{};
        Note("routine");
        co_await EndOfFrame{};
        Note("end-of-frame routine");
    }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("routine");
        }
    }

    void OnPointerDown(const PointerEventData&) override {
        const Input& in = GetScene().input;
        Note("ui (" + std::to_string(in.TouchCount()) + " touch in the snapshot)");
        MakeTracer("Late", "late");
    }

    void Note(const std::string& what) { journal.push_back(label + ": " + what); }
    void MakeTracer(const std::string& name, const std::string& newLabel) {
        Object& made = GetScene().CreateObject(name);
        made.SetActive(false);  // so that its creation step sees the label
        made.AddComponent<Tracer>().label = newLabel;
        made.SetActive(true);
    }

protected:
    void OnCreate() override {
        if (!label.empty()) Note("create");
    }
    void OnFirstFrame() override { Note("first frame"); }
    void OnFrame() override {
        if (!traceFrames) return;
        Note("frame");
        if (Tracer* t = wake.Get()) {
            t->SetEnabled(true);
            wake = {};
        }
        if (Object* o = doomed.Get()) {
            GetScene().Destroy(o);
            Note("destroyed " + o->name);
            MakeTracer("Later", "later");
        }
    }
    void OnDestroy() override { Note("destroy"); }
};
FB_DEFINE_COMPONENT(Tracer)

class FrameOrderTest : public SceneTest {
protected:
    FrameOrderTest() {
        journal.clear();
        scene.input.screenSize = {1080, 1920};
    }
    Tracer& Make(const std::string& name, const std::string& label, Object* parent = nullptr) {
        Object& o = scene.CreateObject(name, parent);
        auto& t = o.AddComponent<Tracer>();
        t.label = label;
        return t;
    }
    // One frame whose snapshot holds a finger that went down at the centre.
    void FrameWithTouch() {
        Input in;
        in.screenSize = {1080, 1920};
        in.touches.push_back({0, {540, 960}, {0, 0}, TouchPhase::Began});
        scene.input = in;
        journal.push_back("-- frame");
        scene.Step(1.0f / 60);
        scene.input = Input{};
        scene.input.screenSize = {1080, 1920};
    }
};

TEST_F(FrameOrderTest, EveryPassOfOneFrameRunsInItsPlace) {
    // A widget covering the screen centre, with a tracer that takes the pointer.
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& widget = scene.CreateObject("Widget", &canvas);
    widget.AddComponent<UIRect>().sizeDelta = {400, 400};
    widget.AddComponent<UIImage>();
    Tracer& w = widget.AddComponent<Tracer>();
    w.label = "widget";
    w.traceFrames = false;

    Tracer& old = Make("Old", "old");
    Tracer& doomed = Make("Doomed", "doomed");
    doomed.traceFrames = false;
    Frames(1);
    // Work left between frames: a component that has not had its first frame,
    // a due call, routines waiting for the next frame, an object to destroy.
    Make("Fresh", "fresh");
    old.doomed = doomed.Owner();
    old.CallLater("Call", 0);
    old.StartRoutine(old.TwoWaits());
    doomed.CallLater("Call", 0);
    doomed.StartRoutine(doomed.EveryFrame());
    journal.clear();

    FrameWithTouch();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "-- frame",
                           "widget: ui (1 touch in the snapshot)",
                           "late: create",  // creation runs at once, wherever it happens
                           "fresh: first frame",
                           "late: first frame",  // made before the first-frame pass began
                           "old: frame",
                           "old: destroyed Doomed",
                           "later: create",
                           "fresh: frame",
                           "late: frame",
                           "old: call (destroyed object still readable)",
                           "old: routine",
                           "old: end-of-frame routine",
                           "doomed: destroy",
                       }));

    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "later: first frame",  // made during the last per-frame pass
                           "old: frame", "fresh: frame", "late: frame", "later: frame",
                           "old: again",  // scheduled during the last call pass
                       }));
}

TEST_F(FrameOrderTest, DueCallsRunEarliestFirstWhateverTheOrderTheyWereMadeIn) {
    Tracer& t = Make("T", "t");
    t.traceFrames = false;
    Frames(1);
    journal.clear();
    t.CallLater("Late", 0.5f);
    t.CallLater("Early", 0.1f);
    journal.clear();
    scene.Step(1.0f);  // both are due in this one frame
    EXPECT_EQ(journal, (std::vector<std::string>{"t: early", "t: late"}));
}

TEST_F(FrameOrderTest, ReenabledComponentsKeepTheirPlaceInCreationOrder) {
    Tracer& a = Make("A", "a");
    Tracer& b = Make("B", "b");
    Tracer& c = Make("C", "c");
    Frames(1);
    b.SetEnabled(false);
    c.SetEnabled(false);
    a.wake = Ref<Tracer>(c);  // later in the pass: it runs in this pass
    c.wake = Ref<Tracer>(b);  // earlier in the pass: it waits for the next
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a: frame", "c: frame"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a: frame", "b: frame", "c: frame"}));
}

// Each one destroyed makes the next and destroys it: a chain that never ends.
class Hydra : public Component {
    FB_COMPONENT(Hydra, Component)
protected:
    void OnDestroy() override {
        Object& next = GetScene().CreateObject("Head");
        GetScene().Destroy(&next.AddComponent<Hydra>().Owner());
    }
};
FB_DEFINE_COMPONENT(Hydra)

TEST_F(FrameOrderTest, AnEndlessChainOfDestroyStepsIsCutWithAnError) {
    scene.Destroy(&scene.CreateObject("Head").AddComponent<Hydra>().Owner());
    Frames(1);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        scene.log.Contains("DESTROY: destroy steps were still destroying more after 100 rounds"));
    EXPECT_EQ(scene.Roots().size(), 1u) << "one head waits for the next frame";
    Frames(1);
    EXPECT_EQ(scene.Roots().size(), 1u) << "and the frame after goes on";
}

}  // namespace
}  // namespace fb::test
