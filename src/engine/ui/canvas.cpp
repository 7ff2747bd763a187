/*
 * Works out where UI objects land on the screen and what the groups above them add up to. A frame
 * starts at a Canvas as the whole screen and is handed down one object at a time: ChildFrame
 * places the rectangle in layout pixels and carries localScale separately, as a scale and offset
 * that Screen applies last. UIFrameOf climbs to the nearest Canvas and builds the frames on the
 * way back. Nothing is cached here, so each call repeats the walk.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(Canvas)
FB_DEFINE_COMPONENT(UIRect)
FB_DEFINE_COMPONENT(CanvasGroup)

void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("referenceResolution", &Canvas::referenceResolution);
    d.Field("screenMatchMode", &Canvas::screenMatchMode);
    d.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    d.Field("sortOrder", &Canvas::sortOrder);
}

void UIRect::Describe(Describer<UIRect>& d) {
    d.Field("anchorMin", &UIRect::anchorMin);
    d.Field("anchorMax", &UIRect::anchorMax);
    d.Field("pivot", &UIRect::pivot);
    d.Field("anchoredPosition", &UIRect::anchoredPosition);
    d.Field("sizeDelta", &UIRect::sizeDelta);
}

void CanvasGroup::Describe(Describer<CanvasGroup>& d) {
    d.Field("alpha", &CanvasGroup::alpha);
    d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    d.Field("interactable", &CanvasGroup::interactable);
}

float Canvas::ScaleFactor() const {
    Vec2 screen = GetScene().input.screenSize;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return ExpandScaleFactorFor(screen, referenceResolution);
    return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

float Canvas::ExpandScaleFactorFor(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // A 1080 x 2400 screen with a 1080 x 1920 reference has the ratios 1 and 1.25, so the factor
    // is 1 and the width still fits.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // A degenerate screen or reference would give log(0): draw at one pixel per unit.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 with
    // t = 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

PixelRect UIFrame::Screen() const {
    const Vec2 a = offset + scale * layout.min;
    const Vec2 b = offset + scale * layout.max;
    return {glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors the rectangle
}

UIFrame CanvasFrame(const Canvas& canvas) {
    UIFrame f;
    f.layout = {{0, 0}, canvas.GetScene().input.screenSize};
    f.canvasScale = canvas.ScaleFactor();
    return f;
}

UIFrame ChildFrame(const UIFrame& parent, const Object& child) {
    const UIRect* r = child.GetComponent<UIRect>();
    return r ? ChildFrame(parent, child, *r) : parent;
}

UIFrame ChildFrame(const UIFrame& parent, const Object& child, const UIRect& rect) {
    const UIRect* r = &rect;
    const float s = parent.canvasScale;
    const PixelRect& p = parent.layout;
    const Vec2 span = p.Size();
    const Vec2 anchorLow = p.min + span * r->anchorMin;
    const Vec2 anchorHigh = p.min + span * r->anchorMax;
    // Equal anchors span nothing, so sizeDelta alone is the size. Anchors 0 and 1 in a parent 1000
    // pixels wide, with sizeDelta -40 and s = 0.5, give 1000 - 20 = 980.
    const Vec2 size = (anchorHigh - anchorLow) + r->sizeDelta * s;
    // The transform's local x and y move the rectangle too, in reference units
    // (row layouts and scrolling lists move children that way).
    const Vec2 moved = r->anchoredPosition + Vec2(child.transform.localPosition);
    // The pivot is used twice: here it picks the point within the anchors' span, and below it
    // picks the point of the rectangle that is laid on it.
    const Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * r->pivot + moved * s;

    UIFrame f;
    f.canvasScale = s;
    // The layout leaves localScale out, so children measure their anchors against the unscaled
    // rectangle. Scaling it here as well would apply the scale twice.
    f.layout.min = pivotAt - size * r->pivot;
    f.layout.max = f.layout.min + size;
    // localScale scales about the pivot: screen(p) = parent(pivotAt + k * (p - pivotAt)).
    const Vec2 k(child.transform.localScale.x, child.transform.localScale.y);
    f.scale = parent.scale * k;
    // This keeps the pivot in place. With an unscaled parent, pivotAt 100 and k = 2, the offset is
    // -100: 100 maps to -100 + 200 = 100, and 150 maps to 200.
    f.offset = parent.offset + parent.scale * pivotAt * (Vec2(1, 1) - k);
    return f;
}

std::optional<UIFrame> UIFrameOf(const Object& object) {
    // Tested first, so a Canvas restarts at the whole screen: its own UIRect, its localScale and
    // any parents do not affect the frame.
    if (const Canvas* c = object.GetComponent<Canvas>()) return CanvasFrame(*c);
    if (!object.Parent()) return std::nullopt;
    auto parent = UIFrameOf(*object.Parent());
    if (!parent) return std::nullopt;
    return ChildFrame(*parent, object);
}

std::optional<PixelRect> UIRect::ScreenRect() const {
    auto frame = UIFrameOf(Owner());
    if (!frame) return std::nullopt;
    return frame->Screen();
}

Canvas* UICanvasOf(const Object& object) {
    return object.GetComponentInParent<Canvas>();
}

void ApplyGroups(const Object& object, UIGroupState& state) {
    for (auto& c : object.Components()) {
        // An object may carry several groups; each enabled one is applied.
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (g && g->Enabled() && !g->IsBeingDestroyed()) ApplyGroup(*g, state);
    }
}

void ApplyGroup(const CanvasGroup& g, UIGroupState& state) {
    state.alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts;
    state.interactable = state.interactable && g.interactable;
}

UIGroupState UIGroupStateOf(const Object& object) {
    UIGroupState state;
    // Starts at the object itself and runs to the root without stopping at a Canvas. The order
    // does not matter, as the state is a product and two logical ands.
    for (const Object* o = &object; o; o = o->Parent())
        ApplyGroups(*o, state);
    return state;
}

}  // namespace fb
