/*
 * Returns by reference the draw list of the scene's shown UI.
 */
#include "engine/ui/draw_list.h"

#include "engine/scene.h"
#include "engine/ui/ui_plan.h"

namespace fb {

const std::vector<UIDrawItem>& CollectUIDrawList(Scene& scene) {
    return scene.ShownUI().DrawList(scene);
}

}  // namespace fb
