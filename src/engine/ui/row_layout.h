#pragma once
// Lays the active children of its object out in a row: child i (counting only
// active ones) gets the local x position `start + i * spacing` (the local y
// position when `vertical`: a column, with a negative spacing going down).
// Lists that grow at run time (the instruction steps, a crate step's rows) use it.
// With `centered`, the row is centred on `start` instead of beginning there:
// child i of n goes to `start + (i - (n - 1) / 2) * spacing`, so a row under a
// centred title stays centred however many children are shown.
#include "engine/component.h"

namespace fb {

class UIRowLayout : public Component {
    FB_COMPONENT(UIRowLayout, Component)
public:
    float start = 0;
    float spacing = 190;    // reference units from one child to the next
    bool vertical = false;  // lay the children out along y instead of x
    bool centered = false;  // centre the active children on `start`
    static void Describe(Describer<UIRowLayout>& d);

    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void OnFrame() override { Arrange(); }
};

}  // namespace fb
