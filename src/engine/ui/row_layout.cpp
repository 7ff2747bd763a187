#include "engine/ui/row_layout.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/reflect.h"

namespace fb {

FB_DEFINE_COMPONENT(UIRowLayout)

void UIRowLayout::Describe(Describer<UIRowLayout>& d) {
    d.Field("start", &UIRowLayout::start).Field("spacing", &UIRowLayout::spacing);
    d.Field("vertical", &UIRowLayout::vertical).Field("centered", &UIRowLayout::centered);
    d.Operation("Arrange", &UIRowLayout::Arrange);
}

void UIRowLayout::Arrange() {
    auto placed = [](const Object& child) {
        return child.ActiveSelf() && !child.IsBeingDestroyed();
    };
    float first = start;
    if (centered) {
        int count = 0;
        for (auto& child : Owner().Children())
            count += placed(*child);
        first -= spacing * static_cast<float>(std::max(0, count - 1)) / 2;
    }
    int index = 0;
    for (auto& child : Owner().Children()) {
        if (!placed(*child)) continue;
        Vec3& position = child->transform.localPosition;
        (vertical ? position.y : position.x) = first + spacing * static_cast<float>(index++);
    }
}

}  // namespace fb
