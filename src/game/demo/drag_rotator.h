#pragma once
// Demo: turns its object while a finger or the mouse drags across the screen.
#include "engine/component.h"
#include "engine/math.h"

namespace fb {

class DragRotator : public Component {
    FB_COMPONENT(DragRotator, Component)
public:
    float degreesPerPixel = 0.3f;
    int drags = 0;  // drags seen, for scripted checks
    static void Describe(Describer<DragRotator>& d);

protected:
    void OnFrame() override;

private:
    bool dragging = false;
};

}  // namespace fb
