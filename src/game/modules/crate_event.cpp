/*
 * Turns the completion of single modules into one event for the group. At creation the component
 * adds a handler to each module it lists; every completion then rescans the whole list, and once
 * no module is left open it invokes completionEvent and reports the group's size to the
 * controller. The helper component is separate and holds no link to the group: it only sets a
 * trigger on the animator of its own object.
 */
#include "game/modules/crate_event.h"

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleCompletionSpecialEvent)
FB_DEFINE_COMPONENT(ModuleSpecialEventHelper)

void ModuleCompletionSpecialEvent::Describe(Describer<ModuleCompletionSpecialEvent>& d) {
    d.Field("modules", &ModuleCompletionSpecialEvent::modules);
    d.Field("completionEvent", &ModuleCompletionSpecialEvent::completionEvent);
    d.State("usedInstructions", &ModuleCompletionSpecialEvent::usedInstructions);
}

void ModuleCompletionSpecialEvent::OnCreate() {
    SetupModules();
}

void ModuleCompletionSpecialEvent::SetupModules() {
    // Added when the bomb's objects are created, before the bomb wires the
    // controller's handlers: the group check runs before the controller hears.
    Ref<ModuleCompletionSpecialEvent> self(this);
    // With an empty list no handler is added, so the event never fires.
    for (size_t i = 0; i < modules.size(); ++i) {
        ModuleClass* module = modules[i].Get();
        if (!module) {
            EmptyReference(*this, "ModuleCompletionSpecialEvent.SetupModules",
                           "modules entry " + std::to_string(i));
            continue;
        }
        // The handler holds a Ref instead of a bare this, so that a module completing after this
        // component is gone finds nothing to call.
        module->OnCompleted.push_back([self](ModuleClass&) {
            if (ModuleCompletionSpecialEvent* event = self.Get()) event->OnModuleCompletion();
        });
    }
}

void ModuleCompletionSpecialEvent::OnModuleCompletion() {
    CheckForCompletion();
}

void ModuleCompletionSpecialEvent::CheckForCompletion() {
    for (size_t i = 0; i < modules.size(); ++i) {
        ModuleClass* module = modules[i].Get();
        if (!module) {
            EmptyReference(*this, "ModuleCompletionSpecialEvent.CheckForCompletion",
                           "modules entry " + std::to_string(i));
            // An entry without a module blocks the group: it cannot be known to be complete, so
            // the event does not fire.
            return;
        }
        // Relies on a module already answering IsCompleted with true while its OnCompleted
        // handlers run. In a group of three, the first two completions end here and the third gets
        // past the loop.
        if (!module->IsCompleted()) return;
    }
    // This class's own virtual method, not a module's handler list. It runs before the controller
    // is looked up, so the event fires even when there is no controller.
    OnCompleted();
    BombGameManager* gm = ReachController(*this, reportedNoController,
                                          "ModuleCompletionSpecialEvent.CheckForCompletion");
    if (!gm) return;
    gm->BoxOpened(static_cast<int>(modules.size()));
}

void ModuleCompletionSpecialEvent::OnCompleted() {
    if (completionEvent.Empty()) {
        // An empty event is only a warning, and CheckForCompletion still goes on to report the
        // opened box.
        GetScene().log.Warning("[ModuleCompletionSpecialEvent] Completion event is null",
                               Owner().Path());
        return;
    }
    completionEvent.Invoke(GetScene(), "ModuleCompletionSpecialEvent: completionEvent call",
                           Owner().Path());
}

void ModuleSpecialEventHelper::Describe(Describer<ModuleSpecialEventHelper>& d) {
    d.Field("eventType", &ModuleSpecialEventHelper::eventType);
    d.Operation("ActivateSpecialEvent", &ModuleSpecialEventHelper::ActivateSpecialEvent);
}

void ModuleSpecialEventHelper::ActivateSpecialEvent() {
    if (eventType == EventType::OpenCrate) OpenCrate();
}

void ModuleSpecialEventHelper::OpenCrate() {
    // The crate's own animation does the opening.
    Animator* animator = Owner().GetComponent<Animator>();
    if (!animator) {
        GetScene().log.Error("ModuleSpecialEventHelper.OpenCrate: no Animator on this object",
                             Owner().Path());
        return;
    }
    // The name has to match a trigger in the crate's animator.
    animator->SetTrigger("Crate_Open");
}

}  // namespace fb
