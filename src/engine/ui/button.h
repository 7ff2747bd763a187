#pragma once
// Buttons: a click (pointer-down and pointer-up on the same button) runs the
// listeners configured in content, in order, then the ones added at runtime.
#include <functional>
#include <string>
#include <vector>

#include "engine/event_list.h"
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/ui_events.h"

namespace fb {

class Button : public UIPointerTarget {
    FB_COMPONENT(Button, UIPointerTarget)
public:
    bool interactable = true;
    EventList onClick;  // configured calls, then runtime listeners
    static void Describe(Describer<Button>& d);

    // Runtime listeners, called after the persistent ones in the order added.
    void AddListener(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }
    // Removes the runtime listeners; the persistent ones stay.
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }
    int RuntimeListenerCount() const { return static_cast<int>(onClick.listeners.size()); }

    // Enabled, active, interactable, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    // Runs every listener as a click does; nothing when not interactable. A
    // listener may destroy the button or change the listeners: the calls of this
    // click were fixed when it began.
    void Click();

    // A tap: reported to Scene::onControlTapped (taken or refused), then Click().
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace fb
