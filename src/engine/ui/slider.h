#pragma once
// Sliders: a value between two bounds shown by a fill rectangle whose right
// edge (anchorMax.x) sits at the normalized value. Our progress bars are
// sliders that only the game moves; an interactable slider follows the pointer.
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_events.h"

namespace fb {

class Slider : public UIPointerTarget {
    FB_COMPONENT(Slider, UIPointerTarget)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Ref<UIRect> fillRect;  // its anchorMax.x follows the normalized value
    bool interactable = false;
    static void Describe(Describer<Slider>& d);

    // Sets the value, clamped to the bounds, and moves the fill.
    void SetValue(float newValue);
    // The value as a fraction of the bounds, 0..1 (0 when the bounds are equal).
    float NormalizedValue() const;
    // Clamps the value and moves the fill; runs every frame, so writing `value`
    // directly shows too.
    void Refresh();
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& e) override { Follow(e.position); }
    void OnPointerDrag(const PointerEventData& e) override { Follow(e.position); }

protected:
    void OnEnable() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    void Follow(Vec2 screenPoint);  // sets the value from the pointer's x
};

}  // namespace fb
