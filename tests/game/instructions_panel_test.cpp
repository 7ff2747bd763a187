/*
 * Fills an InstructionsPanel with copies of step templates in a small scene and checks which steps
 * end up shown, current, covered or checked. The fixture wires the panel to a layout parent that
 * carries an Animator; tests then call the panel by module or step index and read the markers back
 * as lists of indices. Delayed shows and hides are watched by running frames, animations by the
 * triggers sent. Two counters on the panel keep step numbers in line when modules share a step, so
 * tests check those as well.
 */
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/animation/animator.h"
#include "game/instructions/instructions_panel.h"

namespace fb::test {
namespace {

class InstructionsPanelTest : public SceneTest {
protected:
    InstructionsPanelTest() {
        Object& root = scene.CreateObject("Instructions");
        panel = &root.AddComponent<InstructionsPanel>();
        Object& layout = scene.CreateObject("Steps", &root);
        animator = &layout.AddComponent<Animator>();
        panel->instructionsStepsPanel = layout;
        panel->stepInstruction = MakeTemplate("Step");
        panel->crateInstruction = MakeTemplate("CrateStep");
    }

    // A step template with its three markers, all off.
    Object& MakeTemplate(const std::string& name) {
        Object& t = scene.CreatePrefab(name);
        auto& step = t.AddComponent<InstructionUIHelper>();
        step.currentStepElement = scene.CreateObject("Current", &t);
        step.hideElement = scene.CreateObject("Cover", &t);
        step.checkMark = scene.CreateObject("Check", &t);
        // Markers start off, so an index that the helpers below report was switched on by a panel
        // call.
        for (auto& child : t.Children())
            child->SetActive(false);
        return t;
    }
    // n normal steps laid out left to right, 120 apart.
    void MakeSteps(int n) {
        // Positions run 0, 120, 240 and so on. Five steps end at 480, below the 500 at which a
        // reveal scrolls the panel, so only tests that move a step see scrolling.
        for (int i = 0; i < n; ++i)
            panel->InstantiateInstruction()->Owner().transform.localPosition.x = 120.0f * i;
    }
    // The index is not checked: i must be below the number of steps made.
    InstructionUIHelper& Step(int i) { return *panel->instructionSteps[i]; }

    // Index of every normal step whose marker is on.
    std::vector<int> With(ObjectRef InstructionUIHelper::*marker) {
        // A pointer to member lets one loop serve all three markers. Indices come out in ascending
        // order, so expected lists must be sorted too.
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(panel->instructionSteps.size()); ++i)
            if ((Step(i).*marker)->ActiveSelf()) out.push_back(i);
        return out;
    }
    std::vector<int> Current() { return With(&InstructionUIHelper::currentStepElement); }
    std::vector<int> Covered() { return With(&InstructionUIHelper::hideElement); }
    std::vector<int> Checked() { return With(&InstructionUIHelper::checkMark); }
    bool AllShown(const std::vector<Ref<InstructionUIHelper>>& steps, bool shown) {
        for (auto& s : steps)
            if (s->Owner().ActiveSelf() != shown) return false;
        // An empty list gives false for either value of shown, so a check cannot pass merely
        // because no steps exist.
        return !steps.empty();
    }

    InstructionsPanel* panel = nullptr;
    // Belongs to the scene, not to the fixture: a test that destroys it must not read it
    // afterwards.
    Animator* animator = nullptr;
};

using V = std::vector<int>;

TEST_F(InstructionsPanelTest, StepsAreCopiesOfTheTemplateUnderTheLayoutParent) {
    // The counter is static and outlives a test, so it is reset to make the counts below
    // independent of tests run earlier.
    InstructionUIHelper::ResetInstructionsCounter();
    InstructionUIHelper* step = panel->InstantiateInstruction();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Owner().Parent(), panel->instructionsStepsPanel.Get());
    EXPECT_EQ(panel->instructionSteps.size(), 1u);
    EXPECT_EQ(InstructionUIHelper::instanciatedInstructions, 1);
    // No crate window: crate steps share the layout parent.
    InstructionUIHelper* crate = panel->InstantiateCrateInstruction();
    EXPECT_EQ(crate->Owner().Parent(), panel->instructionsStepsPanel.Get());
    // Normal and crate steps raise the same counter.
    EXPECT_EQ(InstructionUIHelper::instanciatedInstructions, 2);
}

TEST_F(InstructionsPanelTest, AllStepsAtOnceWithDifferentKindsMapsModuleToStep) {
    MakeSteps(4);
    // Marks step 0 before any module is done; from then on module k checks step k and moves the
    // marker to k + 1. After module 1, steps 0 and 1 are checked and step 2 is current.
    panel->SetActiveInstruction();
    EXPECT_EQ(Current(), V{0});
    for (int module = 0; module < 4; ++module) {
        SCOPED_TRACE(module);
        panel->ShowInstructionCheckMark(module, false);
        V checked;
        for (int i = 0; i <= module; ++i)
            checked.push_back(i);
        EXPECT_EQ(Checked(), checked);
        // After the last module no step is current.
        EXPECT_EQ(Current(), module < 3 ? V{module + 1} : V{});
    }
    EXPECT_EQ(panel->checkMarksSkipped, 0);
    EXPECT_EQ(panel->instructionsNotShown, 0);
}

TEST_F(InstructionsPanelTest, RevealOneAtATimeWithDifferentKindsMapsModuleToStep) {
    MakeSteps(4);
    panel->HideNextSteps(0);
    EXPECT_EQ(Covered(), (V{1, 2, 3}));
    // The argument is the step to reveal, one past the module just done, so the loop starts at 1.
    for (int next = 1; next < 4; ++next)
        panel->ShowNextInstructionStep(next, false);
    EXPECT_EQ(Covered(), V{});
    // Revealing 1 marks step 2, revealing 2 marks step 3, and revealing 3 finds no step 4 to mark.
    EXPECT_EQ(Current(), (V{2, 3}));  // step k + 1 is marked as each step k is revealed
    EXPECT_EQ(panel->instructionsNotShown, 0);
    // The number in the log is the index passed to the last reveal.
    EXPECT_TRUE(scene.log.Contains("Completed: 3"));
}

// Modules wire, button, switch, switch, keypad, pull pin: the two switches share
// step 2, so there are five steps.
TEST_F(InstructionsPanelTest, TwoSwitchesSharingAStep) {
    struct Case {
        bool allTogether;
        V afterFirstSwitch;   // checked (all at once) or uncovered (one at a time)
        V afterSecondSwitch;  // the same
        V currentAfterSecond;
    };
    const Case cases[] = {
        {true, V{0, 1}, V{0, 1, 2}, V{3}},
        {false, V{0, 1, 2}, V{0, 1, 2, 3}, V{2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allTogether);
        // Both cases use the same panel, so the first one's steps and counters have to go before
        // five new steps are made.
        panel->ClearInstructions();
        scene.FlushDestroyed();
        MakeSteps(5);
        // The two modes count differently: a check mark takes the module's own index, a reveal
        // takes the index after it.
        auto advance = [&](int module, bool sameStep) {
            if (c.allTogether)
                panel->ShowInstructionCheckMark(module, sameStep);
            else
                panel->ShowNextInstructionStep(module + 1, sameStep);
        };
        // Step 0 has no cover from the start, so the uncovered list runs one step ahead of the
        // checked list.
        auto done = [&] {
            if (c.allTogether) return Checked();
            V uncovered;
            for (int i = 0; i < 5; ++i)
                if (!Step(i).hideElement->ActiveSelf()) uncovered.push_back(i);
            return uncovered;
        };
        if (!c.allTogether) panel->HideNextSteps(0);
        advance(0, false);
        advance(1, false);
        // With sameStep true nothing is checked or revealed; only the mode's counter goes from 0
        // to 1.
        advance(2, true);  // first switch
        EXPECT_EQ(done(), c.afterFirstSwitch);
        EXPECT_EQ(c.allTogether ? panel->checkMarksSkipped : panel->instructionsNotShown, 1);
        // The counter makes up for the shared step: module 3 less 1 checks step 2, and reveal
        // index 4 less 1 uncovers step 3.
        advance(3, false);  // second switch
        EXPECT_EQ(done(), c.afterSecondSwitch);
        EXPECT_EQ(Current(), c.currentAfterSecond);
    }
}

TEST_F(InstructionsPanelTest, RevealingAStepFarRightScrollsThePanel) {
    struct Case {
        float stepX;
        float panelX;
    };
    // The limit itself counts: a step at 500 moves the panel from 30 to -90, while one at 499.9
    // leaves it at 30.
    const Case cases[] = {{500, 30 - 120}, {499.9f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepX);
        MakeSteps(2);
        Step(1).Owner().transform.localPosition.x = c.stepX;
        Vec3& at = panel->Owner().transform.localPosition;
        // Values other than zero show that scrolling is relative to the current x, and that
        // scrolling and clearing both leave y and z alone.
        at = {30, 7, 2};
        panel->ShowNextInstructionStep(1, false);
        EXPECT_EQ(at, Vec3(c.panelX, 7, 2));
        panel->ClearInstructions();
        EXPECT_EQ(at, Vec3(0, 7, 2));
    }
}

TEST_F(InstructionsPanelTest, AfterACrateOpensTheSecondStepIsRevealed) {
    MakeSteps(3);
    // Past the scroll limit, so the final x of -120 shows that this path scrolls like a normal
    // reveal.
    Step(1).Owner().transform.localPosition.x = 600;
    panel->HideNextSteps(0);
    panel->InstructionAfterOpening(2);
    EXPECT_EQ(Covered(), V{2});
    // The count ends below zero here, so code that reads it must allow negative values.
    EXPECT_EQ(panel->instructionsNotShown, -1);
    EXPECT_EQ(panel->Owner().transform.localPosition.x, -120);
}

TEST_F(InstructionsPanelTest, ShowingStepsWithAnimationWaitsAndSendsIntro) {
    MakeSteps(3);
    panel->ToggleShowInstructionSteps(false, true, 2);  // a hide is never delayed
    EXPECT_TRUE(AllShown(panel->instructionSteps, false));
    EXPECT_EQ(scene.PendingCallCount(), 0);

    panel->ToggleShowInstructionSteps(true, true, 0.5f);
    // Frames run at 60 a second: 29 stop just short of the 0.5 s delay, and two more pass it at
    // about 0.52 s.
    Frames(29);  // 0.48 s
    EXPECT_TRUE(AllShown(panel->instructionSteps, false));
    EXPECT_TRUE(animator->TriggersSent().empty());
    Frames(2);
    EXPECT_TRUE(AllShown(panel->instructionSteps, true));
    // The trigger goes out with the delayed show, not when the show is requested.
    EXPECT_EQ(animator->TriggersSent(), std::vector<std::string>{"Intro"});

    // Without animation both calls act at once, so no frames are run before the check.
    panel->ToggleShowInstructionSteps(false, false, 0);
    panel->ToggleShowInstructionSteps(true, false, 0);
    EXPECT_TRUE(AllShown(panel->instructionSteps, true));
}

TEST_F(InstructionsPanelTest, LayoutParentWithoutAnimatorStillShowsSteps) {
    scene.Destroy(animator);
    scene.FlushDestroyed();
    MakeSteps(1);
    Step(0).Owner().SetActive(false);
    panel->ToggleShowInstructionSteps(true, true, 0);
    Frames(1);
    EXPECT_TRUE(AllShown(panel->instructionSteps, true));
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

TEST_F(InstructionsPanelTest, CrateStepsOpenInTheirWindowAndCloseWithACheckMark) {
    Object& window = scene.CreateObject("CrateWindow");
    // Starts off, so finding it active below shows that making the steps opened it.
    window.SetActive(false);
    panel->crateInstructionsWindowPanel = window;
    InstructionUIHelper* crate = panel->InstantiateCrateInstruction();
    MakeSteps(2);
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_EQ(crate->Owner().Parent(), &window);

    panel->ToggleShowOpenCrateInstructions(false, false, 0);
    panel->ToggleShowOpenCrateInstructions(true, true, 0);
    EXPECT_TRUE(AllShown(panel->openCrateInstructions, false));
    // An animated show waits for the next frame even when its delay is 0.
    Frames(1);
    EXPECT_TRUE(AllShown(panel->openCrateInstructions, true));

    panel->SetActiveInstruction();
    EXPECT_TRUE(crate->currentStepElement->ActiveSelf());
    EXPECT_EQ(Current(), V{0});

    // The crate opened; the delay argument does not apply on this path.
    panel->ToggleShowOpenCrateInstructions(false, true, 3);
    // The marker changes and the trigger happen inside the call. Only the hiding waits, about half
    // a second: the steps are still there after 29 frames and gone after 31.
    EXPECT_TRUE(crate->checkMark->ActiveSelf());
    EXPECT_FALSE(crate->currentStepElement->ActiveSelf());
    EXPECT_EQ(animator->TriggersSent(), std::vector<std::string>{"End"});
    Frames(29);
    EXPECT_TRUE(AllShown(panel->openCrateInstructions, true));
    Frames(2);
    EXPECT_TRUE(AllShown(panel->openCrateInstructions, false));

    panel->ClearInstructions();
    // Flushed before counting, so that steps being destroyed no longer count as children.
    scene.FlushDestroyed();
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_EQ(window.ChildCount(), 0);
    EXPECT_EQ(panel->instructionsStepsPanel->ChildCount(), 0);
    EXPECT_TRUE(panel->instructionSteps.empty());
    EXPECT_TRUE(panel->openCrateInstructions.empty());
}

TEST_F(InstructionsPanelTest, ClearInstructionsResetsTheCounters) {
    MakeSteps(2);
    // Passing sameStep raises each counter to 1 first; otherwise the zeros below would prove
    // nothing.
    panel->ShowInstructionCheckMark(0, true);
    panel->ShowNextInstructionStep(1, true);
    panel->ClearInstructions();
    EXPECT_EQ(panel->checkMarksSkipped, 0);
    EXPECT_EQ(panel->instructionsNotShown, 0);
}

TEST_F(InstructionsPanelTest, IndicesOutsideTheListsAreSkipped) {
    panel->SetActiveInstruction();  // no steps at all
    panel->ToggleShowOpenCrateInstructions(false, true, 0);
    EXPECT_EQ(animator->TriggersSent(), std::vector<std::string>{"End"});  // the rest ran

    MakeSteps(1);
    panel->HideNextSteps(0);
    EXPECT_EQ(Covered(), V{});
    panel->SetActiveInstruction();  // no crate step: only normal step 0
    EXPECT_EQ(Current(), V{0});

    // Only step 0 exists, so all three calls aim past the end and must leave its markers as they
    // are.
    panel->ShowInstructionCheckMark(5, false);
    panel->ShowNextInstructionStep(4, false);
    panel->InstructionAfterOpening(1);
    EXPECT_EQ(Checked(), V{});
    EXPECT_EQ(Current(), V{0});
    // The line is logged even though there was no step 4 to reveal.
    EXPECT_TRUE(scene.log.Contains("Completed: 4"));
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fb::test
