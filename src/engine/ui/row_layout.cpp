#include "engine/ui/row_layout.h"

#include "engine/object.h"
#include "engine/reflect.h"

namespace fb {

FB_DEFINE_COMPONENT(UIRowLayout)

void UIRowLayout::Describe(Describer<UIRowLayout>& d) {
    d.Field("start", &UIRowLayout::start).Field("spacing", &UIRowLayout::spacing);
    d.Field("vertical", &UIRowLayout::vertical);
    d.Operation("Arrange", &UIRowLayout::Arrange);
}

void UIRowLayout::Arrange() {
    int index = 0;
    for (auto& child : Owner().Children()) {
        if (!child->ActiveSelf() || child->IsBeingDestroyed()) continue;
        Vec3& position = child->transform.localPosition;
        (vertical ? position.y : position.x) = start + spacing * static_cast<float>(index++);
    }
}

}  // namespace fb
