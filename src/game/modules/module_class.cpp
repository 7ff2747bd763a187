#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleClass)

void ModuleClass::Describe(Describer<ModuleClass>& d) {
    d.Field("specialEventModule", &ModuleClass::specialEventModule);
    d.Field("specialEventObject", &ModuleClass::specialEventObject);
    d.State("moduleActive", &ModuleClass::moduleActive);
    d.Field("isBlockedByPanel", &ModuleClass::isBlockedByPanel);
    d.Field("moduleType", &ModuleClass::moduleType);
    d.Field("groupInfo", &ModuleClass::groupInfo);
    d.State("startTouchTime", &ModuleClass::startTouchTime);
    d.State("endTouchTime", &ModuleClass::endTouchTime);
    d.State("touchTime", &ModuleClass::touchTime);
    d.State("touchStartPosition", &ModuleClass::touchStartPosition);
    d.State("touchEndPosition", &ModuleClass::touchEndPosition);
    d.Field("tapMaxDistance", &ModuleClass::tapMaxDistance);
    d.State("clickStartTime", &ModuleClass::clickStartTime);
    d.State("clickEndTime", &ModuleClass::clickEndTime);
    d.State("clickTime", &ModuleClass::clickTime);
    d.State("clickStarted", &ModuleClass::clickStarted);
    d.Field("tapMaxTime", &ModuleClass::tapMaxTime);
    d.State("touchstarted", &ModuleClass::touchstarted);
    d.Field("moduleTime", &ModuleClass::moduleTime);
    d.State("completed", &ModuleClass::completed);
    d.Field("instructionImage", &ModuleClass::instructionImage);
    d.Field("label", &ModuleClass::label);
    d.Field("interactableObjects", &ModuleClass::interactableObjects);
}
std::string ModuleClass::GetLabel() { return label; }
void ModuleClass::Tap(Vec3) {}
void ModuleClass::Interact(Object*) {}
void ModuleClass::SetInteractionArray(std::vector<ObjectRef> newArray) { interactableObjects = std::move(newArray); }
void ModuleClass::CompletedModule() {}
void ModuleClass::FailedModule() {}
void ModuleClass::ShowTip(Tool) {}
void ModuleClass::HideTip() {}
void ModuleClass::HoldModule(bool) {}
void ModuleClass::StartModule() { moduleActive = true; }
void ModuleClass::DeactivateModule() { moduleActive = false; }
void ModuleClass::OnFrame() {}
void ModuleClass::OnFirstFrame() {}
void ModuleClass::TapVerification() {}

}  // namespace fb
