/*
 * Keeps a value within its bounds and mirrors it in the fill's right anchor. A press or drag goes
 * through Follow, which turns the pointer's x into a value, then SetValue and Refresh, the same
 * step that runs each frame.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/object.h"

namespace fb {

FB_DEFINE_COMPONENT(Slider)

void Slider::Describe(Describer<Slider>& d) {
    d.Field("minValue", &Slider::minValue);
    d.Field("maxValue", &Slider::maxValue);
    d.Field("value", &Slider::value);
    d.Field("fillRect", &Slider::fillRect);
    d.Field("interactable", &Slider::interactable);
}

void Slider::SetValue(float newValue) {
    value = newValue;
    Refresh();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Refresh() {
    // std::clamp needs the lower bound first, so reversed bounds are put in order here.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (UIRect* fill = fillRect.Get()) fill->anchorMax.x = NormalizedValue();
}

bool Slider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UIGroupStateOf(Owner()).interactable;
}

void Slider::Follow(Vec2 screenPoint) {
    if (!IsInteractable()) return;
    // The fill moves inside its parent (the fill area); without a fill, the slider's own rectangle.
    const Object* area = &Owner();
    if (UIRect* fill = fillRect.Get(); fill && fill->Owner().Parent())
        area = fill->Owner().Parent();
    const auto frame = UIFrameOf(*area);
    if (!frame) return;
    const PixelRect r = frame->Screen();
    const float width = r.Size().x;
    // An area without width gives minValue instead of dividing by zero.
    const float t = width > 0 ? std::clamp((screenPoint.x - r.min.x) / width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace fb
