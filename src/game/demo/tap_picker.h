#pragma once
// Demo: a short touch or click on a box names the box it hit, through the same
// ray cast from the main camera and the same tap rule (engine/tap_tracker.h)
// that the game's modules use.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tap_tracker.h"
#include "engine/ui/graphic.h"

namespace fb {

class TapPicker : public Component {
    FB_COMPONENT(TapPicker, Component)
public:
    Ref<UIText> label;
    float tapMaxTime = 0.2f;
    float tapMaxDistance = 25;
    std::string lastHit;
    static void Describe(Describer<TapPicker>& d);

protected:
    void OnFrame() override;

private:
    void Pick(Vec2 screenPoint);
    TapTracker taps;
};

}  // namespace fb
