/*
 * Checks when component callbacks run, and in what order, by letting a probe component append its
 * label and step to one journal that the tests compare with an expected list. The fixture empties
 * the journal before a test, and tests clear it midway to look at one stage alone. Some steps must
 * appear as soon as a call such as SetActive or Instantiate returns, others only once frames are
 * stepped. The last three tests queue operations by name and follow them through the journal, the
 * log or the count of pending calls.
 */
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// Shared by all probes, so it shows the order between objects as well as within one.
std::vector<std::string> journal;

// Writes every lifecycle step it takes into the journal.
class Probe : public Component {
    FB_COMPONENT(Probe, Component)
public:
    // AddProbe sets this after AddComponent returns, so a step that runs inside that call writes
    // an empty label.
    std::string label;
    ObjectRef partner;
    Ref<Probe> other;
    int frames = 0;
    static void Describe(Describer<Probe>& d) {
        d.Field("label", &Probe::label);
        d.Field("partner", &Probe::partner);
        d.Field("other", &Probe::other);
        d.State("frames", &Probe::frames);
        // A pointer to a virtual member function calls the override of the actual object, so this
        // entry reaches LoudProbe::Ping too.
        d.Operation("Ping", &Probe::Ping);
    }
    virtual void Ping() { journal.push_back(label + ".Ping"); }

protected:
    void OnCreate() override { journal.push_back(label + ".Create"); }
    void OnEnable() override { journal.push_back(label + ".Enable"); }
    void OnFirstFrame() override { journal.push_back(label + ".First"); }
    void OnFrame() override { ++frames; }
    void OnDisable() override { journal.push_back(label + ".Disable"); }
    void OnDestroy() override { journal.push_back(label + ".Destroy"); }
};
FB_DEFINE_COMPONENT(Probe)

class LoudProbe : public Probe {
    FB_COMPONENT(LoudProbe, Probe)
public:
    void Ping() override { journal.push_back(label + ".LoudPing"); }
};
FB_DEFINE_COMPONENT(LoudProbe)

class LifecycleTest : public SceneTest {
protected:
    LifecycleTest() { journal.clear(); }
    Probe& AddProbe(Object& o, const std::string& label) {
        auto& p = o.AddComponent<Probe>();
        p.label = label;
        return p;
    }
};

TEST_F(LifecycleTest, StepsRunInOrderAcrossFrames) {
    scene.HoldActivation();
    Object& a = scene.CreateObject("A");
    AddProbe(a, "a");
    Object& child = scene.CreateObject("Child", &a);
    AddProbe(child, "c");
    EXPECT_TRUE(journal.empty()) << "held activation runs nothing";
    scene.ActivateAll();
    // Each object runs Create and Enable together, parent before child, rather than all Create
    // steps first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable", "c.Create", "c.Enable"}));
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.First", "c.First"}));
    // Two frames give a count of 2, so the frame that runs First runs OnFrame as well.
    EXPECT_EQ(a.GetComponent<Probe>()->frames, 2);
}

TEST_F(LifecycleTest, InactiveSubtreeRunsStepsWhenFirstActivated) {
    Object& root = scene.CreateObject("Root");
    Object& hidden = scene.CreateObject("Hidden", &root);
    hidden.SetActive(false);
    Object& inner = scene.CreateObject("Inner", &hidden);
    AddProbe(hidden, "h");
    AddProbe(inner, "i");
    Frames(1);
    EXPECT_TRUE(journal.empty());
    hidden.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Create", "h.Enable", "i.Create", "i.Enable"}));
    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Disable", "i.Disable"}));
    journal.clear();
    root.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Enable", "i.Enable"})) << "created only once";
}

TEST_F(LifecycleTest, InstantiateRunsCreationOfWholeTreeAndRemapsReferences) {
    Object& outside = scene.CreateObject("Outside");
    Object& tmpl = scene.CreatePrefab("Bomb");
    Object& part = scene.CreateObject("Part", &tmpl);
    Probe& top = AddProbe(tmpl, "top");
    Probe& low = AddProbe(part, "low");
    top.partner = ObjectRef(part);
    top.other = Ref<Probe>(low);
    low.partner = ObjectRef(outside);
    EXPECT_TRUE(journal.empty()) << "prefabs are dormant";

    Object* copy = scene.Instantiate(tmpl);
    // The labels are already filled in at Create, so the fields are copied before any step of the
    // copy runs.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"top.Create", "top.Enable", "low.Create", "low.Enable"}));
    Probe* copyTop = copy->GetComponent<Probe>();
    Probe* copyLow = copy->FindChild("Part")->GetComponent<Probe>();
    EXPECT_EQ(copyTop->partner.Get(), copy->FindChild("Part")) << "inside reference remapped";
    EXPECT_EQ(copyTop->other.Get(), copyLow);
    EXPECT_EQ(copyLow->partner.Get(), &outside) << "outside reference kept";

    // A live object is a template too: its copy points into itself.
    Object* second = scene.Instantiate(*copy);
    EXPECT_EQ(second->GetComponent<Probe>()->other.Get(),
              second->FindChild("Part")->GetComponent<Probe>());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmpty) {
    Object& a = scene.CreateObject("A");
    Probe& p = AddProbe(a, "a");
    ObjectRef ref(a);
    Ref<Probe> pref(p);
    Frames(1);
    journal.clear();
    scene.Destroy(&a);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // Read only after the frame, this fixes the order of the two steps but not the moment of
    // either.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Disable", "a.Destroy"}));
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedCallRunsOverrideInExpectedFrame) {
    Object& a = scene.CreateObject("A");
    auto& p = a.AddComponent<LoudProbe>();
    p.label = "p";
    p.CallLater("Ping", 0.5f);
    Frames(29);
    // Earlier steps may have left entries, so only the last one counts; the empty test comes first
    // because back() needs an entry.
    EXPECT_TRUE(journal.empty() || journal.back() != "p.LoudPing");
    Frames(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "p.LoudPing") << "due at frame 30 of 1/60 s";
}

TEST_F(LifecycleTest, UnknownOperationWarns) {
    Object& a = scene.CreateObject("A");
    AddProbe(a, "p").CallLater("Pong", 0.1f);
    // No frame is stepped before this: CallLater itself rejects the unknown name and queues
    // nothing.
    EXPECT_EQ(scene.log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(scene.PendingCallCount(), 0);
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesCallsAndWaits) {
    Object& a = scene.CreateObject("A");
    AddProbe(a, "p").CallLater("Ping", 0.1f);
    scene.time.timeScale = 0;
    Frames(100);
    EXPECT_EQ(scene.PendingCallCount(), 1);
    scene.time.timeScale = 1;
    // 0.1 s is six frames of 1/60 s; the seventh leaves room for rounding in the summed time.
    Frames(7);
    EXPECT_EQ(scene.PendingCallCount(), 0);
}

}  // namespace
}  // namespace fb::test
