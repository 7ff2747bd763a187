#include "engine/ui/button.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"

namespace fb {

FB_DEFINE_COMPONENT(Button)

void UICall::Describe(Describer<UICall>& d) {
    d.Field("target", &UICall::target);
    d.Field("component", &UICall::component);
    d.Field("operation", &UICall::operation);
}

void Button::Describe(Describer<Button>& d) {
    d.Field("interactable", &Button::interactable);
    d.Field("onClick", &Button::onClick);
    d.Operation("Click", &Button::Click);
}

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    listeners.clear();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UIGroupStateOf(Owner()).interactable;
}

namespace {

bool NamedClass(const ClassInfo& type, const std::string& name) {
    for (const ClassInfo* c = &type; c; c = c->base)
        if (c->name == name) return true;
    return false;
}

// Runs one persistent listener; an empty or wrong target is an error line, not a stop.
void RunCall(Scene& scene, const UICall& call, size_t index, const std::string& where) {
    const std::string which =
        "UI: click listener " + std::to_string(index) + " (" +
        (call.component.empty() ? call.operation : call.component + "." + call.operation) + ")";
    Object* target = call.target.Get();
    if (!target) {
        scene.log.Error(which + " has no target object; set its target", where);
        return;
    }
    for (auto& c : target->Components()) {
        if (c->IsBeingDestroyed()) continue;
        const bool match = call.component.empty()
                               ? c->Class().FindOperation(call.operation) != nullptr
                               : NamedClass(c->Class(), call.component);
        if (!match) continue;
        c->CallOperation(call.operation);
        return;
    }
    scene.log.Error(which + ": \"" + target->Path() + "\" has no component " +
                        (call.component.empty() ? "offering the operation" : call.component),
                    where);
}

}  // namespace

void Button::Click() {
    if (!IsInteractable()) return;
    // Copies: a listener may destroy the button or change its listeners.
    const std::vector<UICall> calls = onClick;
    const std::vector<std::function<void()>> runtime = listeners;
    Scene& scene = GetScene();
    const std::string where = Owner().Path();
    for (size_t i = 0; i < calls.size(); ++i)
        RunCall(scene, calls[i], i, where);
    for (auto& listener : runtime)
        listener();
}

}  // namespace fb
