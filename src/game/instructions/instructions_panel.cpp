/*
 * Copies step objects from two templates into a normal and a crate list, then shows, hides and
 * marks them by index as modules are solved. The normal list must be filled in solving order
 * before the other calls have an effect, because an index without a step is skipped. Advancing
 * either ticks steps or reveals hidden ones, and each way keeps its own count of modules that
 * shared a step with the next one, which turns a module number into a step index. Animated shows
 * run later through named operations, and clearing the panel resets lists, counts and scroll
 * together.
 */
#include "game/instructions/instructions_panel.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/feedback/localized_text.h"
#include "game/screens/screens.h"

namespace fb {

FB_DEFINE_COMPONENT(InstructionsPanel)

namespace {

// A revealed step this far right (local x inside the layout parent) scrolls
// the whole panel one step width to the left.
constexpr float kScrollThresholdX = 500;
constexpr float kScrollStepX = 120;

// Step i of a list, or nullptr when i falls outside it (the caller skips it).
InstructionUIHelper* StepAt(const std::vector<Ref<InstructionUIHelper>>& steps, int i) {
    // Solving the last step asks for k + 1, which equals size() and gives nullptr, so callers need
    // no special case for the end. The sign test keeps a negative i from becoming a huge index in
    // the cast below.
    if (i < 0 || i >= static_cast<int>(steps.size())) return nullptr;
    return steps[static_cast<size_t>(i)].Get();
}

void SetAllActive(const std::vector<Ref<InstructionUIHelper>>& steps, bool active) {
    for (auto& step : steps)
        if (step) step->Owner().SetActive(active);
}

// Sends a trigger to the animator on the panel's instructionsStepsPanel (a
// layout parent without an animator is simply not animated); false, with an
// error line naming the operation, when instructionsStepsPanel is empty.
bool SendTrigger(InstructionsPanel& panel, const std::string& trigger, const char* operation) {
    if (!panel.instructionsStepsPanel) {
        EmptyReference(panel, std::string("InstructionsPanel.") + operation,
                       "instructionsStepsPanel");
        return false;
    }
    if (auto* animator = panel.instructionsStepsPanel->GetComponent<Animator>())
        animator->SetTrigger(trigger);
    // Also true when there was no animator to trigger, so the caller still goes on to show or hide
    // its steps.
    return true;
}

// Scroll rule: revealing a step that stands far right in its layout parent
// moves the whole panel one step width to the left.
void ScrollTo(InstructionsPanel& panel, int stepIndex) {
    auto* step = StepAt(panel.instructionSteps, stepIndex);
    // The step's x is relative to its layout parent and does not change when the panel moves, so
    // each reveal past the threshold scrolls once more: steps at 520 and 640 move the panel by
    // -120 and then to -240. A step at exactly 500 scrolls too.
    if (step && step->Owner().transform.localPosition.x >= kScrollThresholdX)
        panel.Owner().transform.localPosition.x -= kScrollStepX;
}

}  // namespace

void InstructionsPanel::Describe(Describer<InstructionsPanel>& d) {
    d.Field("instructionsTouchScreen", &InstructionsPanel::instructionsTouchScreen);
    d.Field("stepInstruction", &InstructionsPanel::stepInstruction);
    d.Field("crateInstruction", &InstructionsPanel::crateInstruction);
    d.Field("instructionStepsParent", &InstructionsPanel::instructionStepsParent);
    d.Field("instructionsStepsPanel", &InstructionsPanel::instructionsStepsPanel);
    d.Field("crateInstructionsWindowPanel", &InstructionsPanel::crateInstructionsWindowPanel);
    d.Field("readyHint", &InstructionsPanel::readyHint);
    d.Field("startHintTerm", &InstructionsPanel::startHintTerm);
    d.Field("resumeHintTerm", &InstructionsPanel::resumeHintTerm);
    d.State("instructionSteps", &InstructionsPanel::instructionSteps);
    d.State("openCrateInstructions", &InstructionsPanel::openCrateInstructions);
    d.State("instructionsNotShown", &InstructionsPanel::instructionsNotShown);
    d.State("checkMarksSkipped", &InstructionsPanel::checkMarksSkipped);
    // The delayed calls below find these operations by name, so the strings must stay equal to the
    // ones passed to CallLater.
    d.Operation("ShowNormalInstructions", &InstructionsPanel::ShowNormalInstructions);
    d.Operation("ShowOpenCrateInstructions", &InstructionsPanel::ShowOpenCrateInstructions);
    d.Operation("HideOpenCrateInstructions", &InstructionsPanel::HideOpenCrateInstructions);
}

// ---- Creating and clearing steps --------------------------------------------------

InstructionUIHelper* InstructionsPanel::InstantiateInstruction() {
    if (!stepInstruction || !instructionsStepsPanel) {
        EmptyReference(*this, "InstructionsPanel.InstantiateInstruction",
                       stepInstruction ? "instructionsStepsPanel" : "stepInstruction");
        return nullptr;
    }
    Object* copy = GetScene().Instantiate(*stepInstruction, instructionsStepsPanel.Get());
    auto* step = copy->GetComponent<InstructionUIHelper>();
    if (!step) {
        GetScene().log.Error(
            "InstructionsPanel.InstantiateInstruction: stepInstruction has no InstructionUIHelper",
            Owner().Path());
        // The copy already hangs under the layout parent, so without this an unusable step would
        // stay there, in no list, and ClearInstructions could not remove it.
        GetScene().Destroy(copy);
        return nullptr;
    }
    instructionSteps.push_back(step);
    return step;
}

InstructionUIHelper* InstructionsPanel::InstantiateCrateInstruction() {
    Object* parent = instructionsStepsPanel.Get();
    // The window is the preferred parent and is switched on here, since crate steps under an
    // inactive object would not show. Without a window the crate steps join the normal ones in
    // their layout parent.
    if (crateInstructionsWindowPanel) {
        crateInstructionsWindowPanel->SetActive(true);
        parent = crateInstructionsWindowPanel.Get();
    }
    if (!crateInstruction || !parent) {
        EmptyReference(*this, "InstructionsPanel.InstantiateCrateInstruction",
                       crateInstruction ? "instructionsStepsPanel" : "crateInstruction");
        return nullptr;
    }
    Object* copy = GetScene().Instantiate(*crateInstruction, parent);
    auto* step = copy->GetComponent<InstructionUIHelper>();
    if (!step) {
        GetScene().log.Error(
            "InstructionsPanel.InstantiateCrateInstruction: crateInstruction has no "
            "InstructionUIHelper",
            Owner().Path());
        GetScene().Destroy(copy);
        return nullptr;
    }
    openCrateInstructions.push_back(step);
    return step;
}

// Destroys the steps through the lists before emptying them, as the lists are how the panel finds
// its copies. The counts go back to 0 with them: a leftover count would shift the first lookups of
// the next bomb to the wrong step.
void InstructionsPanel::ClearInstructions() {
    for (auto& step : instructionSteps)
        if (step) GetScene().Destroy(&step->Owner());
    for (auto& step : openCrateInstructions)
        if (step) GetScene().Destroy(&step->Owner());
    if (crateInstructionsWindowPanel) crateInstructionsWindowPanel->SetActive(false);
    instructionSteps.clear();
    openCrateInstructions.clear();
    instructionsNotShown = 0;
    checkMarksSkipped = 0;
    Owner().transform.localPosition.x = 0;  // undoes every scroll
}

// ---- Showing and hiding -----------------------------------------------------------

void InstructionsPanel::ToggleShowInstructionSteps(bool show, bool animate, float delayToAnimate) {
    // Nothing becomes active yet; ShowNormalInstructions does that once the delay is over,
    // together with the "Intro" trigger.
    if (animate && show) {
        CallLater("ShowNormalInstructions", delayToAnimate);
        return;
    }
    SetAllActive(instructionSteps, show);  // a hide is never delayed
}

void InstructionsPanel::ShowNormalInstructions() {
    // Without the layout parent the steps stay as they were, and the error line is the only
    // result.
    if (!SendTrigger(*this, "Intro", "ShowNormalInstructions")) return;
    SetAllActive(instructionSteps, true);
}

void InstructionsPanel::ToggleShowOpenCrateInstructions(bool show, bool animate,
                                                        float delayToAnimate) {
    // Three paths: an animated show is put off, an animated hide ticks the first crate step and
    // plays "End", and a call without animation switches the objects at once.
    if (animate && show) {
        CallLater("ShowOpenCrateInstructions", delayToAnimate);
    } else if (animate) {
        // The crate has opened: its step is done and leaves shortly after.
        if (auto* first = StepAt(openCrateInstructions, 0)) first->ShowCheckMark();
        if (!SendTrigger(*this, "End", "ToggleShowOpenCrateInstructions")) return;
        // The objects stay active for this half second so that the check mark and the "End"
        // animation can be seen before they go.
        CallLater("HideOpenCrateInstructions", 0.5f);
    } else {
        SetAllActive(openCrateInstructions, show);
    }
}

void InstructionsPanel::ShowOpenCrateInstructions() {
    SetAllActive(openCrateInstructions, true);
}

void InstructionsPanel::HideOpenCrateInstructions() {
    SetAllActive(openCrateInstructions, false);
}

// ---- Advancing through the steps --------------------------------------------------

void InstructionsPanel::ShowInstructionCheckMark(int completedModule, bool isSameStep) {
    if (isSameStep) {
        ++checkMarksSkipped;  // the next module shares this step
        return;
    }
    // Example: modules 0 and 1 share step 0. Module 0 arrives with isSameStep and only raises the
    // count to 1; module 1 then gives k = 1 - 1 = 0, so step 0 is ticked and step 1 becomes
    // current. Module 2 gives k = 1.
    int k = completedModule - checkMarksSkipped;
    if (auto* step = StepAt(instructionSteps, k)) step->ShowCheckMark();
    if (auto* next = StepAt(instructionSteps, k + 1)) next->SetAsCurrent();
}

void InstructionsPanel::ShowNextInstructionStep(int completedModule, bool isSameStep) {
    GetScene().log.Line("Completed: " + std::to_string(completedModule));
    if (isSameStep) {
        ++instructionsNotShown;
        return;
    }
    // Same arithmetic as for the check marks but with a separate count, so using one way of
    // advancing does not disturb the other. A count of -1, left by InstructionAfterOpening, makes
    // module 1 reveal step 2.
    int k = completedModule - instructionsNotShown;
    if (auto* step = StepAt(instructionSteps, k)) step->Unhide();
    if (auto* next = StepAt(instructionSteps, k + 1)) next->SetAsCurrent();
    ScrollTo(*this, k);
}

void InstructionsPanel::InstructionAfterOpening(int /*modules*/) {
    // Step 1 is revealed here without a completed module, so later completions must reveal one
    // step further on than their number says.
    --instructionsNotShown;  // may go below 0
    if (auto* second = StepAt(instructionSteps, 1)) second->Unhide();
    ScrollTo(*this, 1);
}

// Steps up to stepToShow are left as they are, not unhidden. With 0 the first step remains, and
// with -1 the whole list is hidden.
void InstructionsPanel::HideNextSteps(int stepToShow) {
    for (int i = 0; i < static_cast<int>(instructionSteps.size()); ++i)
        if (auto* step = StepAt(instructionSteps, i); step && i > stepToShow) step->Hide();
}

// The first step of both lists is marked, so a bomb with a crate starts with two current steps; an
// empty list is skipped.
void InstructionsPanel::SetActiveInstruction() {
    if (auto* crate = StepAt(openCrateInstructions, 0)) crate->SetAsCurrent();
    if (auto* first = StepAt(instructionSteps, 0)) first->SetAsCurrent();
}

void InstructionsPanel::SetReadyHint(bool resuming) {
    if (!readyHint) return;  // a panel without the line (the one kept on screen in play)
    // The term has to be in place before Apply, which puts it to use.
    readyHint->term = resuming ? resumeHintTerm : startHintTerm;
    readyHint->Apply();
}

}  // namespace fb
