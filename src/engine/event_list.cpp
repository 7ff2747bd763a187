/*
 * Runs the listeners of an event: first the calls described by data, which RunCall resolves to a
 * component and an operation by name, then the functions added from code. A data call that cannot
 * be resolved logs an error and the rest still run.
 */
#include "engine/event_list.h"

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

void UICall::Describe(Describer<UICall>& d) {
    d.Field("target", &UICall::target);
    d.Field("component", &UICall::component);
    d.Field("operation", &UICall::operation);
}

// An empty function is dropped here because calling one in Invoke would throw.
void EventList::AddListener(std::function<void()> listener) {
    if (listener) listeners.push_back(std::move(listener));
}

namespace {

// Base classes count, so a call that names a base class also matches components derived from it.
bool NamedClass(const ClassInfo& type, const std::string& name) {
    for (const ClassInfo* c = &type; c; c = c->base)
        if (c->name == name) return true;
    return false;
}

// Runs one persistent listener; an empty or wrong target is an error line, not a stop.
void RunCall(Scene& scene, const UICall& call, size_t index, const std::string& what,
             const std::string& where) {
    // For `what` "onClick", index 0, component "Door" and operation "Open" this gives "onClick 0
    // (Door.Open)".
    const std::string which =
        what + " " + std::to_string(index) + " (" +
        (call.component.empty() ? call.operation : call.component + "." + call.operation) + ")";
    Object* target = call.target.Get();
    if (!target) {
        return EmptyReference(scene.log, which, "its target object", where);
    }
    for (auto& c : target->Components()) {
        if (c->IsBeingDestroyed()) continue;
        // Without a component name, the first component offering the operation is taken; with one,
        // the class alone decides.
        const bool match = call.component.empty()
                               ? c->Class().FindOperation(call.operation) != nullptr
                               : NamedClass(c->Class(), call.component);
        if (!match) continue;
        c->CallOperation(call.operation);
        // Only the first match runs, and leaving now avoids iterating a component list the
        // operation may have changed.
        return;
    }
    scene.log.Error(which + ": \"" + target->Path() + "\" has no component " +
                        (call.component.empty() ? "offering the operation" : call.component),
                    where);
}

}  // namespace

void EventList::Invoke(Scene& scene, const std::string& what, const std::string& where) const {
    // Both lists are copied before anything runs, so a listener may change them safely; one added
    // meanwhile waits for the next Invoke.
    const std::vector<UICall> fixedCalls = calls;
    const std::vector<std::function<void()>> fixedListeners = listeners;
    for (size_t i = 0; i < fixedCalls.size(); ++i)
        RunCall(scene, fixedCalls[i], i, what, where);
    for (auto& listener : fixedListeners)
        listener();
}

}  // namespace fb
