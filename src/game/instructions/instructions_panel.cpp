#include "game/instructions/instructions_panel.h"

#include "game/screens/screens.h"

namespace fb {

FB_DEFINE_COMPONENT(InstructionsPanel)

void InstructionsPanel::Describe(Describer<InstructionsPanel>& d) {
    d.Field("instructionsTouchScreen", &InstructionsPanel::instructionsTouchScreen);
    d.Field("stepInstruction", &InstructionsPanel::stepInstruction);
    d.Field("crateInstruction", &InstructionsPanel::crateInstruction);
    d.Field("instructionStepsParent", &InstructionsPanel::instructionStepsParent);
    d.Field("instructionsStepsPanel", &InstructionsPanel::instructionsStepsPanel);
    d.Field("crateInstructionsWindowPanel", &InstructionsPanel::crateInstructionsWindowPanel);
    d.State("instructionSteps", &InstructionsPanel::instructionSteps);
    d.State("openCrateInstructions", &InstructionsPanel::openCrateInstructions);
    d.State("instructionsNotShown", &InstructionsPanel::instructionsNotShown);
    d.State("checkMarksSkipped", &InstructionsPanel::checkMarksSkipped);
}
InstructionUIHelper* InstructionsPanel::InstantiateInstruction() { return nullptr; }
InstructionUIHelper* InstructionsPanel::InstantiateCrateInstruction() { return nullptr; }
void InstructionsPanel::ClearInstructions() {}
void InstructionsPanel::ToggleShowInstructionSteps(bool, bool, float) {}
void InstructionsPanel::ToggleShowOpenCrateInstructions(bool, bool, float) {}
void InstructionsPanel::ShowNextInstructionStep(int, bool) {}
void InstructionsPanel::ShowInstructionCheckMark(int, bool) {}
void InstructionsPanel::InstructionAfterOpening(int) {}
void InstructionsPanel::HideNextSteps(int) {}
void InstructionsPanel::SetActiveInstruction() {}
void InstructionsPanel::ShowNormalInstructions() {}
void InstructionsPanel::ShowOpenCrateInstructions() {}
void InstructionsPanel::HideOpenCrateInstructions() {}

}  // namespace fb
