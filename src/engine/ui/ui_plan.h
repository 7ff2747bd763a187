#pragma once
// The shown UI, kept between frames: which objects the walk visits in draw
// order, with the rectangles, groups and widgets found on them, and the draw
// list built from it last. The scene holds one.
//
// Finding what is shown means searching the canvases' subtrees for widgets;
// that is done again only when a change can alter it: the scene's membership
// changed (MembersChanged), an object holding a canvas, under one or above one
// was made, activated or deactivated (ObjectChanged), a canvas or canvas group
// was enabled or disabled (ComponentChanged), or a canvas's sortOrder changed.
// Changes elsewhere (a module's animator switched on, a bomb part shown) keep
// the plan, so a tap on the bomb does not re-plan the UI. The list of the
// scene's canvases itself is searched for again only when its membership
// changed (MembersChanged), not at every activation. Layout is plain arithmetic on the rectangles'
// fields and is redone every walk, so a field written directly (a scrolled
// list, an animated scale) shows in the same frame; a text or sprite is copied
// into the draw list only when it differs from what is there.
#include <cstdint>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/ui_walk.h"

namespace fb {

class Scene;
class Component;
class Object;
class UIRect;
class CanvasGroup;
class UIGraphic;
class UIText;
struct FontMetrics;

class UIPlan {
public:
    // Calls visit(node, index) for every shown object, in draw order (see WalkUI).
    template <class Visit>
    void Walk(Scene& scene, Visit&& visit);
    // The draw list of this frame (see CollectUIDrawList).
    const std::vector<UIDrawItem>& DrawList(Scene& scene);
    // Every canvas of the scene, shown or not, in hierarchy order.
    const std::vector<Canvas*>& AllCanvases(Scene& scene);
    // The scene's membership changed: a component added or removed, an
    // object made, copied, removed or moved to another parent. Only then is
    // the whole scene searched for canvases again; activation and enabling
    // (the common changes of a frame) re-plan from the canvases known.
    void MembersChanged() { ++membersVersion; }
    // Changes with every MembersChanged: other lists of the scene's
    // components (the colliders a ray cast tries) are kept by it too.
    uint64_t MembersVersion() const { return membersVersion; }
    // An object was made, activated or deactivated: the plan is made again
    // when the object holds a canvas, sits under one or above one.
    void ObjectChanged(const Object& object);
    // A component was enabled or disabled: only canvases and canvas groups
    // change what is shown (widgets are checked at every walk).
    void ComponentChanged(const Component& component);

private:
    enum class WidgetKind { Image, Text, Other };
    struct Widget {
        const UIGraphic* graphic;
        WidgetKind kind;
    };
    struct Node {
        Object* object;
        Canvas* canvas;
        int parent;                    // index of the parent's node; -1 for a canvas's own object
        const UIRect* rect;            // nullptr: the object covers its parent's rectangle
        int sortOrder;                 // the canvas's, when it was planned (canvas nodes only)
        int groupsBegin, groupsEnd;    // CanvasGroups above a canvas, then on the object
        int widgetsBegin, widgetsEnd;  // drawn widgets on the object, in component order
    };

    void Refresh(Scene& scene);
    void Plan(Scene& scene);
    void PlanChildren(Object& object, Canvas& canvas, int parent);
    void AddGroups(const Object& object);
    void AddNode(Node node, const Object& object);
    bool SortOrdersChanged() const;
    static void Fill(UIDrawItem& item, const Widget& widget, const UINode& node,
                     const FontMetrics* metrics);
    static void FitTextItem(UIDrawItem& item, const UIText& text, float pixelsPerUnit,
                            const FontMetrics* metrics, bool textChanged);

    bool Concerns(const Object& object) const;

    uint64_t shownVersion = 0;  // advanced by the changes that alter the plan
    uint64_t plannedVersion = 0;
    uint64_t plannedMembersVersion = 0;
    bool planned = false;
    uint64_t membersVersion = 0;
    uint64_t collectedMembersVersion = ~uint64_t{0};  // of allCanvases
    std::vector<Node> nodes;
    std::vector<Canvas*> allCanvases;
    std::vector<Canvas*> shownCanvases;  // scratch of Plan, kept to reuse its memory
    std::vector<const CanvasGroup*> groups;
    std::vector<Widget> widgets;
    // Scratch of one walk, kept to reuse its memory.
    std::vector<UINode> walked;
    std::vector<UIDrawItem> items;
};

template <class Visit>
void UIPlan::Walk(Scene& scene, Visit&& visit) {
    Refresh(scene);
    walked.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        UINode& w = walked[i];
        w.object = n.object;
        w.canvas = n.canvas;
        if (n.parent < 0) {
            w.frame = CanvasFrame(*n.canvas);
            w.groups = UIGroupState{};
        } else {
            const UINode& p = walked[static_cast<size_t>(n.parent)];
            w.frame = n.rect ? ChildFrame(p.frame, *n.object, *n.rect) : p.frame;
            w.groups = p.groups;
        }
        for (int g = n.groupsBegin; g < n.groupsEnd; ++g)
            ApplyGroup(*groups[static_cast<size_t>(g)], w.groups);
        visit(static_cast<const UINode&>(w), i);
    }
}

}  // namespace fb
