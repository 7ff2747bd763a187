/*
 * Flattens the shown canvases into an array of nodes, each with index ranges into shared arrays of
 * groups and widgets, and turns those into a draw list. Refresh rebuilds the plan when a version
 * counter or a canvas's sort order differs from what the last plan recorded; the change
 * notifications raise shownVersion. DrawList then reads colours, texts and frames afresh through
 * the plan and writes them into items kept from the call before, so strings and text fits that did
 * not change are reused.
 */
#include "engine/ui/ui_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_fit.h"

namespace fb {

namespace {

// A canvas draws when it is active and enabled and no canvas above it is disabled.
bool Shown(const Canvas& canvas) {
    if (!canvas.IsActiveAndEnabled() ||
        canvas.Owner().GetComponent(Canvas::StaticClass()) != &canvas)
        return false;  // only the first Canvas of an object counts
    const ClassInfo& canvasClass = Canvas::StaticClass();
    // Starts at the parent, since the canvas's own enabled state was tested above. A disabled
    // canvas anywhere higher up hides this one, even with other objects in between.
    for (const Object* o = canvas.Owner().Parent(); o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->Class().IsA(canvasClass) && !c->Enabled()) return false;
    return true;
}

// Every Canvas component under `object`, in hierarchy order; types are told
// apart through the class records, which is cheaper than dynamic_cast.
void CollectCanvases(Object& object, const ClassInfo& canvasClass, std::vector<Canvas*>& out) {
    // Inactive and disabled canvases are collected too; Plan filters them, so showing or hiding
    // one needs no new collection.
    for (auto& c : object.Components())
        if (c->Class().IsA(canvasClass) && !c->IsBeingDestroyed())
            out.push_back(static_cast<Canvas*>(c.get()));
    for (auto& child : object.Children())
        CollectCanvases(*child, canvasClass, out);
}

// Copies a text only when it differs, so that an unchanged label costs a compare.
void Assign(std::string& to, const std::string& from) {
    if (to != from) to = from;
}

}  // namespace

void UIPlan::Refresh(Scene& scene) {
    // Sort orders are compared by value on each call, so a new sortOrder leads to a new plan even
    // when neither version moved.
    if (planned && plannedVersion == shownVersion && plannedMembersVersion == membersVersion &&
        !SortOrdersChanged())
        return;
    Plan(scene);
}

// Whether a change to the object can alter what is shown: it holds a canvas, or lies above or
// below one. When the list is out of date the answer is true, which costs at most a needless plan.
bool UIPlan::Concerns(const Object& object) const {
    // The list may name canvases gone since: only a list collected at this
    // membership is read.
    if (collectedMembersVersion != membersVersion) return true;
    for (const Canvas* c : allCanvases) {
        const Object& holder = c->Owner();
        if (&holder == &object || holder.IsDescendantOf(object) || object.IsDescendantOf(holder))
            return true;
    }
    return false;
}

void UIPlan::ObjectChanged(const Object& object) {
    if (Concerns(object)) ++shownVersion;
}

// Other component types leave the plan valid: a graphic's enabled state, for one, is tested in
// DrawList, not stored here.
void UIPlan::ComponentChanged(const Component& component) {
    static const ClassInfo& canvasClass = Canvas::StaticClass();
    static const ClassInfo& groupClass = CanvasGroup::StaticClass();
    const ClassInfo& type = component.Class();
    if (type.IsA(canvasClass) || type.IsA(groupClass)) ++shownVersion;
}

bool UIPlan::SortOrdersChanged() const {
    // Nodes without a parent stand for the canvases themselves; the nodes below them carry a
    // placeholder 0 that must not be compared.
    for (const Node& n : nodes)
        if (n.parent < 0 && n.canvas->sortOrder != n.sortOrder) return true;
    return false;
}

void UIPlan::Plan(Scene& scene) {
    nodes.clear();
    groups.clear();
    widgets.clear();
    // Walking the whole scene is needed only when membership changed; a change of visibility just
    // filters the collected list again.
    if (collectedMembersVersion != membersVersion) {
        allCanvases.clear();
        const ClassInfo& canvasClass = Canvas::StaticClass();
        for (auto& root : scene.Roots())
            CollectCanvases(*root, canvasClass, allCanvases);
        collectedMembersVersion = membersVersion;
    }
    std::vector<Canvas*>& canvases = shownCanvases;
    canvases.clear();
    for (Canvas* c : allCanvases)
        if (c->Owner().ActiveInHierarchy() && Shown(*c) && !c->Owner().IsBeingDestroyed())
            canvases.push_back(c);
    // The sort must be stable: canvases with equal sortOrder stay in hierarchy order, and later
    // ones draw on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        Object& o = c->Owner();
        // The group range starts before the loop below adds the groups above the canvas. Those
        // objects are not nodes under this canvas, so their groups would otherwise be lost to it.
        Node n{&o, c, -1, nullptr, c->sortOrder, static_cast<int>(groups.size()), 0, 0, 0};
        for (const Object* above = o.Parent(); above; above = above->Parent())
            AddGroups(*above);
        AddNode(n, o);
        PlanChildren(o, *c, static_cast<int>(nodes.size()) - 1);
    }
    plannedVersion = shownVersion;
    plannedMembersVersion = membersVersion;
    planned = true;
}

// Enabled is tested while planning, so toggling a group has to raise shownVersion, as
// ComponentChanged does.
void UIPlan::AddGroups(const Object& object) {
    const ClassInfo& groupClass = CanvasGroup::StaticClass();
    for (auto& c : object.Components())
        if (c->Class().IsA(groupClass) && c->Enabled() && !c->IsBeingDestroyed())
            groups.push_back(static_cast<const CanvasGroup*>(c.get()));
}

// The caller has already set where the node's group range starts; this adds the object's own
// groups and closes the range. Nothing else may append to `groups` or `widgets` in between, as
// each range must stay contiguous.
void UIPlan::AddNode(Node n, const Object& object) {
    AddGroups(object);
    n.groupsEnd = static_cast<int>(groups.size());
    n.widgetsBegin = static_cast<int>(widgets.size());
    static const ClassInfo& graphicClass = UIGraphic::StaticClass();
    static const ClassInfo& imageClass = UIImage::StaticClass();
    static const ClassInfo& textClass = UIText::StaticClass();
    for (auto& c : object.Components()) {
        const ClassInfo& type = c->Class();
        if (!type.IsA(graphicClass)) continue;
        WidgetKind kind = type.IsA(imageClass)  ? WidgetKind::Image
                          : type.IsA(textClass) ? WidgetKind::Text
                                                : WidgetKind::Other;
        // Disabled graphics are recorded as well, so enabling one shows it without a new plan.
        widgets.push_back({static_cast<const UIGraphic*>(c.get()), kind});
    }
    n.widgetsEnd = static_cast<int>(widgets.size());
    nodes.push_back(n);
}

void UIPlan::PlanChildren(Object& object, Canvas& canvas, int parent) {
    static const ClassInfo& canvasClass = Canvas::StaticClass();
    static const ClassInfo& rectClass = UIRect::StaticClass();
    // Depth first, each parent ahead of its children, so a node's parent index is lower than its
    // own. Skipping an inactive child drops its whole subtree.
    for (auto& child : object.Children()) {
        // Canvases further down are drawn as canvases of their own.
        if (!child->ActiveSelf() || child->IsBeingDestroyed() || child->GetComponent(canvasClass))
            continue;
        Node n{child.get(),
               &canvas,
               parent,
               static_cast<const UIRect*>(child->GetComponent(rectClass)),
               0,
               static_cast<int>(groups.size()),
               0,
               0,
               0};
        AddNode(n, *child);
        PlanChildren(*child, canvas, static_cast<int>(nodes.size()) - 1);
    }
}

// Refreshes first, so the list matches the current membership. It includes hidden canvases.
const std::vector<Canvas*>& UIPlan::AllCanvases(Scene& scene) {
    Refresh(scene);
    return allCanvases;
}

const std::vector<UIDrawItem>& UIPlan::DrawList(Scene& scene) {
    size_t count = 0;
    const FontMetrics* metrics = scene.fontMetrics.get();
    Walk(scene, [&](const UINode& node, size_t index) {
        const Node& n = nodes[index];
        for (int k = n.widgetsBegin; k < n.widgetsEnd; ++k) {
            const Widget& w = widgets[static_cast<size_t>(k)];
            if (!w.graphic->IsActiveAndEnabled()) continue;
            // Slots are reused by position and the list grows only when it runs out, so an
            // unchanged scene meets its own previous items again.
            if (count == items.size()) items.emplace_back();
            Fill(items[count++], w, node, metrics);
        }
    });
    // Drops the items left over from a longer list.
    items.resize(count);
    return items;
}

// The item still holds whatever its slot showed last, so each branch must also reset the fields of
// the other kinds.
void UIPlan::Fill(UIDrawItem& item, const Widget& w, const UINode& node,
                  const FontMetrics* metrics) {
    const UIGraphic& g = *w.graphic;
    if (w.kind == WidgetKind::Other) item = UIDrawItem{};
    item.source = node.object;
    item.rect = node.frame.Screen();
    item.color = WithAlpha(g.color, g.color.a * node.groups.alpha);
    if (w.kind == WidgetKind::Image) {
        const auto& image = static_cast<const UIImage&>(g);
        item.kind = UIDrawKind::Image;
        Assign(item.sprite, image.sprite);
        item.fillMethod = image.fillMethod;
        item.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        item.preserveAspect = image.preserveAspect;
        item.text.clear();
        item.fontSize = 0;
        item.alignment = TextAnchor::UpperLeft;
        item.wrap = true;
        item.fits = true;
        item.fitKey = TextFitKey{};
    } else if (w.kind == WidgetKind::Text) {
        const auto& text = static_cast<const UIText&>(g);
        // Must be worked out before the lines below overwrite the kind, text and alignment it
        // compares.
        const bool changed = item.kind != UIDrawKind::Text || item.text != text.text ||
                             item.alignment != text.alignment;
        item.kind = UIDrawKind::Text;
        Assign(item.text, text.text);
        item.alignment = text.alignment;
        FitTextItem(item, text, node.frame.canvasScale * std::abs(node.frame.scale.y), metrics,
                    changed);
        item.sprite.clear();
        item.fillMethod = FillMethod::None;
        item.fillAmount = 1;
        item.preserveAspect = false;
    }
}

// Fits the text to its rectangle, or keeps the last fit when nothing it was
// computed from changed, so that a label that stays the same costs a compare.
void UIPlan::FitTextItem(UIDrawItem& item, const UIText& text, float pixelsPerUnit,
                         const FontMetrics* metrics, bool textChanged) {
    // Fill has to set the item's rect and text first, as the fit reads both. A font size of 40
    // with no minimum of its own gets 24; a minimum of 50 is capped at 40.
    const float minimum = text.minFontSize > 0 ? std::min(text.minFontSize, text.fontSize)
                                               : text.fontSize * kDefaultMinFontFraction;
    // Sizes are in pixels, so a change of canvas scale refits the text; the metrics pointer is
    // part of the key, so a fit made without metrics is redone once they exist.
    const TextFitKey key{metrics, text.fontSize * pixelsPerUnit, minimum * pixelsPerUnit,
                         item.rect.Size(), text.wrap};
    if (!textChanged && key == item.fitKey) {
        // The rectangle may have moved without changing size: the block moves with it.
        item.extent = {item.rect.min + item.extentOffset,
                       item.rect.min + item.extentOffset + item.extent.Size()};
        return;
    }
    // These values stand when there are no metrics: the text's own size, filling its whole
    // rectangle.
    item.fitKey = key;
    item.fontSize = key.fontSize;
    item.wrap = text.wrap;
    item.fits = true;
    item.extentOffset = Vec2(0);
    item.extent = item.rect;
    if (!metrics) return;
    FittedText fit =
        FitText(*metrics, item.text, key.fontSize, key.minFontSize, key.box, text.wrap);
    item.fontSize = fit.fontSize;
    item.wrap = fit.wrap;
    item.fits = fit.fits;
    // The offset is kept relative to the rectangle's corner, which lets the early return above
    // move the block without fitting again.
    item.extentOffset = TextBlockOrigin(fit.size, key.box, text.alignment);
    item.extent = {item.rect.min + item.extentOffset, item.rect.min + item.extentOffset + fit.size};
}

}  // namespace fb
