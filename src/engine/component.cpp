/*
 * Keeps a component's own flags and passes work that involves time or lifecycle steps to the scene
 * of its owner. Delayed calls, routines and enabling all go through GetScene, which needs an
 * owner. Some methods test for one first and the others rely on it being set.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/ui/ui_plan.h"

namespace fb {

const ClassInfo& Component::StaticClass() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Component";
        return i;
    }();
    return info;
}

FB_DEFINE_COMPONENT(DataAsset)

Component::Component() : anchor(std::make_shared<ComponentAnchor>()) {
    // The anchor is shared, so a holder can outlive the component; the destructor clears target,
    // and the holder then finds null instead of a dangling pointer.
    anchor->target = this;
}

Component::~Component() {
    anchor->target = nullptr;
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy() && !destroying;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the scene is told, so code that asks Enabled() during the calls below sees the
    // new value.
    enabled = value;
    if (owner) {
        GetScene().StructureChanged();
        GetScene().ShownUI().ComponentChanged(*this);
    }
    // Without an active owner or before OnCreate, only the flag changes and no step is run from
    // here.
    if (!owner || !owner->ActiveInHierarchy() || !created) return;
    if (value)
        GetScene().CreateAndEnable(*this);
    else
        GetScene().DisableComponent(*this);
}

void Component::CallLater(std::string_view operation, float delaySeconds) {
    GetScene().ScheduleCall(*this, operation, delaySeconds);
}

void Component::CancelCalls() {
    GetScene().CancelCalls(*this, {}, true);
}

void Component::CancelCalls(std::string_view operation) {
    GetScene().CancelCalls(*this, operation, false);
}

bool Component::IsCallPending(std::string_view operation) const {
    return owner && GetScene().IsCallPending(*this, operation);
}

bool Component::CallOperation(std::string_view operation) {
    const OperationInfo* op = Class().FindOperation(operation);
    if (!op) {
        GetScene().log.Warning("CALL: " + Class().name + " has no operation \"" +
                                   std::string(operation) + "\"; nothing was called",
                               owner->Path());
        return false;
    }
    op->call(*this);
    return true;
}

void Component::StartRoutine(Routine routine) {
    // Release hands the coroutine handle to this function, which must either destroy it or pass it
    // on to the scene.
    auto handle = routine.Release();
    if (!handle) return;
    // Only the owner's activity and destruction count here: a disabled component on an active
    // object can still start a routine.
    if (!owner || !owner->ActiveInHierarchy() || destroying) {
        handle.destroy();
        if (owner)
            GetScene().log.Warning("ROUTINE: a routine of " + Class().name +
                                       " was not started because its object is inactive",
                                   owner->Path());
        return;
    }
    GetScene().StartRoutine(*this, handle, nullptr);
}

void Component::StopAllRoutines() {
    if (owner) GetScene().StopRoutines(*this);
}

}  // namespace fb
