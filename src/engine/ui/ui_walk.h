#pragma once
// Walks the shown UI in draw order; the hit test and the draw list share it.
#include <functional>

#include "engine/ui/canvas.h"

namespace fb {

class Scene;
class Object;

struct UINode {
    Object* object = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose tree holds the object
    UIFrame frame;
    UIGroupState groups;  // CanvasGroups on the object and above
};

// Calls `visit` for every active object shown by an enabled canvas, in draw
// order: canvases by sortOrder (ties: hierarchy order), then depth first with
// parents before children and earlier siblings first. A canvas inside another
// canvas's tree is drawn as a canvas of its own, by its own sortOrder; a
// disabled canvas hides its tree, canvases inside it included.
void WalkUI(Scene& scene, const std::function<void(const UINode&)>& visit);

}  // namespace fb
