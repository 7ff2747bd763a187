#pragma once
// The on-screen list of steps for the current bomb: normal steps in solving
// order and crate steps. It creates, shows, hides, marks and scrolls steps;
// the controller fills them.
#include <vector>

#include "engine/component.h"
#include "game/instructions/instruction_step.h"

namespace fb {

class PointerHandler;

class InstructionsPanel : public Component {
    FB_COMPONENT(InstructionsPanel, Component)
public:
    Ref<PointerHandler> instructionsTouchScreen;
    ObjectRef stepInstruction;   // template of a normal step
    ObjectRef crateInstruction;  // template of a crate step
    ObjectRef instructionStepsParent;
    ObjectRef instructionsStepsPanel;        // layout parent; its animator gets "Intro" / "End"
    ObjectRef crateInstructionsWindowPanel;  // optional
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

    // Delayed-call targets.
    void ShowNormalInstructions();
    void ShowOpenCrateInstructions();
    void HideOpenCrateInstructions();
};

}  // namespace fb
