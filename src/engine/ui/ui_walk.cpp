/*
 * Forwards to the scene's own UIPlan, dropping the node index that its visitor also receives.
 */
#include "engine/ui/ui_walk.h"

#include "engine/scene.h"
#include "engine/ui/ui_plan.h"

namespace fb {

void WalkUI(Scene& scene, const std::function<void(const UINode&)>& visit) {
    scene.ShownUI().Walk(scene, [&](const UINode& node, size_t) { visit(node); });
}

}  // namespace fb
