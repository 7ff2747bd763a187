#pragma once
// The on-screen list of steps for the current bomb: normal steps in solving
// order and crate steps. It creates, shows, hides, marks and scrolls steps;
// the controller fills them.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/instructions/instruction_step.h"

namespace fb {

class PointerHandler;
class LocalizedText;

class InstructionsPanel : public Component {
    FB_COMPONENT(InstructionsPanel, Component)
public:
    Ref<PointerHandler> instructionsTouchScreen;
    ObjectRef stepInstruction;   // template of a normal step
    ObjectRef crateInstruction;  // template of a crate step
    ObjectRef instructionStepsParent;
    ObjectRef instructionsStepsPanel;        // layout parent; its animator gets "Intro" / "End"
    ObjectRef crateInstructionsWindowPanel;  // optional
    // Optional: the window's line that says what a tap does. Before play it
    // starts the bomb; reopened during play the clock runs on and a tap goes
    // back to the bomb, so the line must not promise a start.
    Ref<LocalizedText> readyHint;
    std::string startHintTerm = "Tap to start";
    std::string resumeHintTerm = "Tap to continue";
    std::vector<Ref<InstructionUIHelper>> instructionSteps;
    std::vector<Ref<InstructionUIHelper>> openCrateInstructions;
    int instructionsNotShown = 0;
    int checkMarksSkipped = 0;
    static void Describe(Describer<InstructionsPanel>& d);

    InstructionUIHelper* InstantiateInstruction();
    InstructionUIHelper* InstantiateCrateInstruction();
    void ClearInstructions();
    void ToggleShowInstructionSteps(bool show, bool animate, float delayToAnimate);
    void ToggleShowOpenCrateInstructions(bool show, bool animate, float delayToAnimate);
    void ShowNextInstructionStep(int completedModule, bool isSameStep);
    void ShowInstructionCheckMark(int completedModule, bool isSameStep);
    void InstructionAfterOpening(int modules);
    void HideNextSteps(int stepToShow);
    void SetActiveInstruction();
    // The ready window's line: the start term, or the resume term while a bomb is in play.
    void SetReadyHint(bool resuming);

    // Delayed-call targets.
    void ShowNormalInstructions();
    void ShowOpenCrateInstructions();
    void HideOpenCrateInstructions();
};

}  // namespace fb
