#pragma once
// Demo: a UI button's listener that counts presses and shows the count.
#include "engine/component.h"
#include "engine/ui/graphic.h"

namespace fb {

class ClickCounter : public Component {
    FB_COMPONENT(ClickCounter, Component)
public:
    Ref<UIText> label;
    int count = 0;
    static void Describe(Describer<ClickCounter>& d);
    void Count();
};

}  // namespace fb
