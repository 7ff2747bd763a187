/*
 * Arrange goes over the children twice: the first pass counts the lines, the second writes the
 * positions. Both take their line breaks from LineEnd, which measures with Advance, so the count
 * and the placing agree. Each pass goes on from the index LineEnd returned.
 */
#include "engine/ui/row_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui/canvas.h"

namespace fb {

FB_DEFINE_COMPONENT(UIRowLayout)

void UIRowLayout::Describe(Describer<UIRowLayout>& d) {
    d.Field("start", &UIRowLayout::start).Field("spacing", &UIRowLayout::spacing);
    d.Field("vertical", &UIRowLayout::vertical).Field("centered", &UIRowLayout::centered);
    d.Field("gap", &UIRowLayout::gap).Field("wrapLength", &UIRowLayout::wrapLength);
    d.Field("lineSpacing", &UIRowLayout::lineSpacing);
    d.Operation("Arrange", &UIRowLayout::Arrange);
}

namespace {

bool Placed(const Object& child) {
    return child.ActiveSelf() && !child.IsBeingDestroyed();
}

}  // namespace

// How far the next child starts after this one, signed like `spacing`.
float UIRowLayout::Advance(const Object& child) const {
    if (gap < 0) return spacing;
    // A child without a UIRect counts as size 0 and moves the row on by the gap alone.
    const auto* rect = child.GetComponent<UIRect>();
    float size = rect ? (vertical ? rect->sizeDelta.y : rect->sizeDelta.x) : 0;
    return std::copysign(size + gap, spacing);
}

// The end of the line that begins at child `begin`, with how many children it
// places and how far they reach along the row.
size_t UIRowLayout::LineEnd(size_t begin, int& count, float& reach) const {
    const auto& children = Owner().Children();
    count = 0;
    reach = 0;
    size_t end = begin;
    for (; end < children.size(); ++end) {
        if (!Placed(*children[end])) continue;
        float next = reach + Advance(*children[end]);
        // The gap after the last child does not count: three children of 100 with gap 10 reach
        // 330, less 10 is 320, which still fits a wrapLength of 320. The count > 0 test gives an
        // oversized child its own line; without it LineEnd would return `begin` and Arrange would
        // never finish.
        if (wrapLength > 0 && count > 0 && std::abs(next - TrailingGap()) > wrapLength) break;
        reach = next;
        ++count;
    }
    return end;
}

void UIRowLayout::Arrange() {
    const auto& children = Owner().Children();
    int lines = 0, count = 0;
    float reach = 0;
    for (size_t begin = 0; begin < children.size(); ++lines)
        begin = LineEnd(begin, count, reach);
    // A centred row of several lines is centred across too.
    float across = centered ? -lineSpacing * static_cast<float>(std::max(0, lines - 1)) / 2 : 0;
    // Three centred lines with lineSpacing -260 sit at 260, 0 and -260.
    for (size_t begin = 0; begin < children.size(); across += lineSpacing) {
        size_t end = LineEnd(begin, count, reach);
        float along = start;
        // With gap 10 and sizes 100 and 60, reach is 180 and the extent 170, so the children go to
        // start - 85 and start + 25.
        if (centered && count > 0)
            along -=
                (gap < 0 ? spacing * static_cast<float>(count - 1) : reach - TrailingGap()) / 2;
        for (size_t i = begin; i < end; ++i) {
            Object& child = *children[i];
            if (!Placed(child)) continue;
            Vec3& position = child.transform.localPosition;
            (vertical ? position.y : position.x) = along;
            // Without wrapping, the children keep their own position across the row.
            if (wrapLength > 0) (vertical ? position.x : position.y) = across;
            along += Advance(child);
        }
        begin = end;
    }
}

}  // namespace fb
