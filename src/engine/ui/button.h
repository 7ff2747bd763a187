#pragma once
// Buttons: a click (pointer-down and pointer-up on the same button) runs the
// listeners configured in content, in order, then the ones added at runtime.
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/ui_events.h"

namespace fb {

// A listener configured in content: runs a named operation of a component.
struct UICall {
    ObjectRef target;
    std::string component;  // class name (or a base's); empty: the first that offers the operation
    std::string operation;  // registered with d.Operation in that class
    static void Describe(Describer<UICall>& d);
};

class Button : public UIPointerTarget {
    FB_COMPONENT(Button, UIPointerTarget)
public:
    bool interactable = true;
    std::vector<UICall> onClick;  // persistent listeners
    static void Describe(Describer<Button>& d);

    // Runtime listeners, called after the persistent ones in the order added.
    void AddListener(std::function<void()> listener);
    // Removes the runtime listeners; the persistent ones stay.
    void RemoveAllListeners();
    int RuntimeListenerCount() const { return static_cast<int>(listeners.size()); }

    // Enabled, active, interactable, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    // Runs every listener as a click does; nothing when not interactable. A
    // listener may destroy the button or change the listeners: the calls of this
    // click were fixed when it began.
    void Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace fb
