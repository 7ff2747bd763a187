#include "game/instructions/instruction_step.h"

namespace fb {

FB_DEFINE_COMPONENT(InstructionStepItem)
FB_DEFINE_COMPONENT(InstructionStepItemOpenCrate)
FB_DEFINE_COMPONENT(InstructionUIHelper)

int InstructionUIHelper::instanciatedInstructions = 0;

void InstructionStepItem::Describe(Describer<InstructionStepItem>& d) {
    d.Field("moduleType", &InstructionStepItem::moduleType);
    d.Field("image", &InstructionStepItem::image);
    d.Field("normalText", &InstructionStepItem::normalText);
    d.Field("styledText", &InstructionStepItem::styledText);
    d.Field("groupInfo", &InstructionStepItem::groupInfo);
    d.Field("imageToColor", &InstructionStepItem::imageToColor);
}
void InstructionStepItem::AppendText(const std::string&) {}
void InstructionStepItem::ClearText() {}
void InstructionStepItem::ColorImage(Color) {}
void InstructionStepItemOpenCrate::Describe(Describer<InstructionStepItemOpenCrate>& d) {
    d.Field("baseItem", &InstructionStepItemOpenCrate::baseItem);
}
void InstructionUIHelper::Describe(Describer<InstructionUIHelper>& d) {
    d.Field("number", &InstructionUIHelper::number);
    d.Field("itens", &InstructionUIHelper::itens);
    d.Field("currentStepElement", &InstructionUIHelper::currentStepElement);
    d.Field("hideElement", &InstructionUIHelper::hideElement);
    d.Field("checkMark", &InstructionUIHelper::checkMark);
    d.Field("openCrate", &InstructionUIHelper::openCrate);
    d.State("currentItem", &InstructionUIHelper::currentItem);
}
InstructionUIHelper::InstructionUIHelper() { ++instanciatedInstructions; }
void InstructionUIHelper::SetupInfo(ModuleClass*, int) {}
void InstructionUIHelper::AddInfo(const std::string&) {}
void InstructionUIHelper::SetupOpenCrate(ModuleCompletionSpecialEvent&) {}
void InstructionUIHelper::Hide() {}
void InstructionUIHelper::Unhide() {}
void InstructionUIHelper::SetAsCurrent() {}
void InstructionUIHelper::ShowCheckMark() {}
void InstructionUIHelper::LoadItens() {}
void InstructionUIHelper::DisableUIs() {}
void InstructionUIHelper::Show(ModuleType, ModuleClass*) {}

}  // namespace fb
