#pragma once
// Lays the active children of its object out in a row: child i (counting only
// active ones) gets the local x position `start + i * spacing` (the local y
// position when `vertical`: a column, with a negative spacing going down).
// Lists that grow at run time (the instruction steps, a crate step's rows) use it.
// With `centered`, the row is centred on `start` instead of beginning there:
// child i of n goes to `start + (i - (n - 1) / 2) * spacing`, so a row under a
// centred title stays centred however many children are shown.
//
// With a `gap` of 0 or more, children of different sizes share a row: each one
// advances by its own UIRect size along the row plus `gap` (in the direction
// of spacing's sign), and a centred row centres the children's whole extent,
// each child sitting on its leading edge (its pivot on the side the row starts).
// With a `wrapLength`, a row that would grow longer than that goes on in a new
// line, `lineSpacing` across the row (local y for a row, x for a column), so
// a long list stays whole on a narrow screen; a centred row of several lines
// is centred across as well.
#include "engine/component.h"

namespace fb {

class UIRowLayout : public Component {
    FB_COMPONENT(UIRowLayout, Component)
public:
    float start = 0;
    float spacing = 190;       // reference units from one child to the next
    bool vertical = false;     // lay the children out along y instead of x
    bool centered = false;     // centre the active children on `start`
    float gap = -1;            // >= 0: advance by each child's own size plus this
    float wrapLength = 0;      // > 0: start a new line past this length
    float lineSpacing = -260;  // from one line to the next, across the row
    static void Describe(Describer<UIRowLayout>& d);

    void Arrange();

private:
    float Advance(const Object& child) const;
    float TrailingGap() const { return gap < 0 ? 0 : gap * (spacing < 0 ? -1.0f : 1.0f); }
    size_t LineEnd(size_t begin, int& count, float& reach) const;

protected:
    void OnEnable() override { Arrange(); }
    void OnFrame() override { Arrange(); }
};

}  // namespace fb
