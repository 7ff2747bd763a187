#include "engine/ui/ui_walk.h"

#include <algorithm>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

namespace {

// A canvas draws when it is active and enabled and no canvas above it is disabled.
bool Shown(const Canvas& canvas) {
    if (!canvas.IsActiveAndEnabled() || canvas.Owner().GetComponent<Canvas>() != &canvas)
        return false;  // only the first Canvas of an object counts
    for (const Object* o = canvas.Owner().Parent(); o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* outer = dynamic_cast<const Canvas*>(c.get()); outer && !outer->Enabled())
                return false;
    return true;
}

void Visit(Object& object, Canvas& canvas, const UIFrame& frame, const UIGroupState& above,
           const std::function<void(const UINode&)>& visit) {
    UINode node{&object, &canvas, frame, above};
    ApplyGroups(object, node.groups);
    visit(node);
    for (auto& child : object.Children()) {
        // Canvases further down are drawn as canvases of their own.
        if (!child->ActiveSelf() || child->IsBeingDestroyed() || child->GetComponent<Canvas>())
            continue;
        Visit(*child, canvas, ChildFrame(frame, *child), node.groups, visit);
    }
}

}  // namespace

void WalkUI(Scene& scene, const std::function<void(const UINode&)>& visit) {
    std::vector<Canvas*> canvases;
    for (auto& root : scene.Roots())
        for (Canvas* c : root->GetComponentsInChildren<Canvas>())
            if (Shown(*c) && !c->Owner().IsBeingDestroyed()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        Object& o = c->Owner();
        const UIGroupState above = o.Parent() ? UIGroupStateOf(*o.Parent()) : UIGroupState{};
        Visit(o, *c, CanvasFrame(*c), above, visit);
    }
}

}  // namespace fb
