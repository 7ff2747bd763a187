// Crates: a group of modules whose joint completion fires the crate's event and
// tells the controller, and modules that open a crate themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/crate_event.h"

namespace fb::test {
namespace {

// A bomb with two modules that open a crate; the crate's configured event calls
// the crate's ActivateSpecialEvent.
const char* kBomb = R"({"scene": "Crate", "objects": [
  {"name": "Bomb", "children": [
    {"name": "A", "components": [{"type": "ModuleClass"}]},
    {"name": "B", "components": [{"type": "ModuleClass"}]},
    {"name": "Inside", "components": [
      {"type": "ModuleClass", "specialEventModule": true, "specialEventObject": "Bomb/Crate"}]},
    {"name": "Crate", "components": [{"type": "Animator"}, {"type": "ModuleSpecialEventHelper"}]},
    {"name": "Event", "components": [{"type": "ModuleCompletionSpecialEvent",
      "modules": ["Bomb/A", "Bomb/B"],
      "completionEvent": [{"target": "Bomb/Crate", "operation": "ActivateSpecialEvent"}]}]}
  ]}
]})";

// The bomb loaded, and a controller that takes no lifecycle steps.
struct CrateRig {
    Scene scene;
    ModuleClass* a = nullptr;
    ModuleClass* b = nullptr;
    ModuleClass* inside = nullptr;
    Animator* crate = nullptr;
    ModuleCompletionSpecialEvent* event = nullptr;
    // A, B and the event's listener all append here, so one vector shows the order in which they
    // ran, not just that they ran.
    std::vector<std::string> journal;

    CrateRig() {
        // Capture is switched on before the load, so the tests can query the log entries
        // afterwards.
        scene.log.capture = true;
        LoadResult r = LoadContent(scene, AllTypes(), {{"crate.json", kBomb}});
        EXPECT_TRUE(r.ok) << r.problem.Message();
        // The controller sits under an inactive parent, so none of its own steps set the static
        // instance; it is assigned by hand before any module completes.
        Object& off = scene.CreateObject("Off");
        off.SetActive(false);
        BombGameManager::instance =
            &scene.CreateObject("Controller", &off).AddComponent<BombGameManager>();
        a = scene.Find("Bomb/A")->GetComponent<ModuleClass>();
        b = scene.Find("Bomb/B")->GetComponent<ModuleClass>();
        inside = scene.Find("Bomb/Inside")->GetComponent<ModuleClass>();
        crate = scene.Find("Bomb/Crate")->GetComponent<Animator>();
        event = scene.Find("Bomb/Event")->GetComponent<ModuleCompletionSpecialEvent>();
        // What the bomb adds after its objects are created: the controller's handler.
        for (ModuleClass* m : {a, b})
            m->OnCompleted.push_back(
                [this](ModuleClass& m) { journal.push_back("controller " + m.Owner().name); });
        // This listener joins after the crate call configured in the JSON. If that call ran first,
        // the trigger is already sent and the entry reads "listener after open"; a plain
        // "listener" would mean the order had changed.
        event->completionEvent.AddListener([this] {
            journal.push_back(crate->TriggersSent().empty() ? "listener" : "listener after open");
        });
    }
    // The instance is static and outlives the rig. It is cleared while the scene still exists, so
    // the next test does not start with a reference to a destroyed controller.
    ~CrateRig() { BombGameManager::instance = {}; }
};

TEST(CrateEvent, FiresOnceEveryMemberIsSolvedBeforeTheControllerHears) {
    CrateRig rig;
    // A is one of two members, so its own handler runs but the crate gets no trigger yet.
    rig.a->CompletedModule();
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"controller A"}));
    EXPECT_TRUE(rig.crate->TriggersSent().empty());

    // B completes the group: the configured call opens the crate, the listener runs next, and B's
    // controller handler comes last.
    rig.b->CompletedModule();
    EXPECT_EQ(rig.journal,
              (std::vector<std::string>{"controller A", "listener after open", "controller B"}));
    EXPECT_EQ(rig.crate->TriggersSent(), (std::vector<std::string>{"Crate_Open"}));
    EXPECT_FALSE(rig.scene.log.Contains("instance is empty"));  // BoxOpened reached it

    // Nothing resets the group: a member reporting again fires it again.
    rig.b->CompletedModule();
    // One trigger came from B's first report and one from its second; A did not have to report
    // again.
    EXPECT_EQ(rig.crate->TriggersSent().size(), 2u);
}

TEST(CrateEvent, EmptyCompletionEventWarnsAndTheFlowGoesOn) {
    CrateRig rig;
    // Assigning an empty event drops both the configured call and the rig's listener, which is why
    // the journal holds controller entries alone.
    rig.event->completionEvent = {};
    rig.a->CompletedModule();
    rig.b->CompletedModule();
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"controller A", "controller B"}));
    // This has to stop the test on a wrong count: with no warning logged, the loop below would
    // check nothing and still pass.
    ASSERT_EQ(rig.scene.log.Count(LogLevel::Warning), 1);
    for (const LogEntry& e : rig.scene.log.entries)
        if (e.level == LogLevel::Warning) {
            EXPECT_EQ(e.text, "[ModuleCompletionSpecialEvent] Completion event is null");
            EXPECT_EQ(e.context, "Bomb/Event");
        }
}

TEST(CrateEvent, SpecialEventModuleOpensItsCrateWithoutReporting) {
    CrateRig rig;
    bool reported = false;
    // The rig hooks journal handlers to A and B alone, so Inside gets its own flag here.
    rig.inside->OnCompleted.push_back([&](ModuleClass&) { reported = true; });
    rig.inside->CompletedModule();
    EXPECT_EQ(rig.crate->TriggersSent(), (std::vector<std::string>{"Crate_Open"}));
    // The module counts as completed and its crate opens, yet OnCompleted is skipped, so a
    // controller listening there hears nothing.
    EXPECT_FALSE(reported);
    EXPECT_TRUE(rig.inside->IsCompleted());
    EXPECT_TRUE(rig.scene.log.Contains("Module Completed: Inside"));
    EXPECT_EQ(rig.scene.log.Count(LogLevel::Warning), 0);
}

TEST(CrateEvent, SpecialEventObjectWithoutHelperIsAnErrorAndStaysSilent) {
    CrateRig rig;
    bool reported = false;
    // A carries just a ModuleClass, so the helper lookup fails. Swapping the object after loading
    // works because it is read when the module completes.
    rig.inside->specialEventObject = rig.scene.Find("Bomb/A");
    rig.inside->OnCompleted.push_back([&](ModuleClass&) { reported = true; });
    rig.inside->CompletedModule();
    EXPECT_TRUE(rig.inside->IsCompleted());
    // The failed lookup does not fall back to an ordinary report: the module is completed, but
    // OnCompleted still does not run.
    EXPECT_FALSE(reported);
    EXPECT_EQ(rig.scene.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(rig.scene.log.Contains("has no ModuleSpecialEventHelper"));
}

}  // namespace
}  // namespace fb::test
