#include "game/modules/crate_event.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleCompletionSpecialEvent)
FB_DEFINE_COMPONENT(ModuleSpecialEventHelper)

void ModuleCompletionSpecialEvent::Describe(Describer<ModuleCompletionSpecialEvent>& d) {
    d.Field("modules", &ModuleCompletionSpecialEvent::modules);
    d.Field("completionEvent", &ModuleCompletionSpecialEvent::completionEvent);
    d.State("usedInstructions", &ModuleCompletionSpecialEvent::usedInstructions);
}
void ModuleCompletionSpecialEvent::SetupModules() {}
void ModuleCompletionSpecialEvent::OnModuleCompletion() {}
void ModuleCompletionSpecialEvent::OnCompleted() {}
void ModuleCompletionSpecialEvent::OnCreate() {}
void ModuleCompletionSpecialEvent::CheckForCompletion() {}
void ModuleSpecialEventHelper::Describe(Describer<ModuleSpecialEventHelper>& d) {
    d.Field("eventType", &ModuleSpecialEventHelper::eventType);
}
void ModuleSpecialEventHelper::ActivateSpecialEvent() {}
void ModuleSpecialEventHelper::OpenCrate() {}

}  // namespace fb
