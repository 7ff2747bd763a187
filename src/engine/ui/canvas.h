#pragma once
// Screen-space UI layout: canvases, anchored rectangles and group opacity.
//
// A Canvas is the root of a UI tree and covers the whole screen. Its scale
// factor maps reference units (the resolution the UI was designed for, portrait
// 1080 x 1920) to pixels. Below it, every object with a UIRect is placed inside
// its parent's rectangle by anchors, pivot, position and size in reference
// units; an object without a UIRect covers its parent's rectangle. The object's
// transform localScale scales its rectangle (and its subtree) about the pivot;
// the transform's position and rotation play no part in UI layout.
//
// Rectangles on screen are pixels with the origin at the bottom-left, y up.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace fb {

// A rectangle on screen in pixels, bottom-left origin.
struct PixelRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {  // edges count as inside
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A pointer taken by a widget of a canvas, kept by the event dispatcher.
struct UIPointerHold {
    int pointerId = 0;
    ObjectRef taker;     // the object that took the pointer-down
    Vec2 pressPosition;  // where the pointer went down
    Vec2 lastPosition;   // where it was last seen
};

// How a canvas scales its reference resolution to the screen.
//   MatchWidthOrHeight: the width and height ratios blended by matchWidthOrHeight;
//   Expand: the smaller ratio, so the whole reference area fits on any screen
//   (a phone narrower than the reference keeps every row inside its width).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
inline std::span<const EnumEntry<ScreenMatchMode>> EnumEntries(ScreenMatchMode) {
    static const EnumEntry<ScreenMatchMode> entries[] = {
        {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", ScreenMatchMode::Expand},
    };
    return entries;
}

class Canvas : public Component {
    FB_COMPONENT(Canvas, Component)
public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height, between: log-blend
    int sortOrder = 0;                // higher draws on top and gets pointer events first
    static void Describe(Describer<Canvas>& d);

    // Pixels per reference unit for the scene's current screen size.
    float ScaleFactor() const;
    // Pixels per reference unit: the width and height ratios blended in log space.
    static float ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float match);
    // Pixels per reference unit: the smaller of the width and height ratios.
    static float ExpandScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution);

    // Runtime: pointers currently taken by widgets of this canvas (not configured).
    std::vector<UIPointerHold> pointerHolds;
};

// Layout rectangle of a UI object, placed inside its parent's rectangle.
class UIRect : public Component {
    FB_COMPONENT(UIRect, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // fraction of this rectangle that sits at the anchor point
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor point, reference units
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span, reference units
    // The object's transform localPosition (x, y) also moves the rectangle, in
    // reference units, on top of anchoredPosition.
    static void Describe(Describer<UIRect>& d);

    // The rectangle on screen in pixels; empty when no Canvas is above.
    std::optional<PixelRect> ScreenRect() const;
};

// Opacity and pointer blocking for a whole subtree.
class CanvasGroup : public Component {
    FB_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;             // multiplies the opacity of everything below
    bool blocksRaycasts = true;  // false: the subtree lets pointer events through
    bool interactable = true;    // false: buttons and sliders below ignore the pointer
    static void Describe(Describer<CanvasGroup>& d);
};

// Placement of a UI object: its layout rectangle in local pixels and the map
// from local pixels to the screen (scale about pivots accumulated from above).
struct UIFrame {
    PixelRect layout;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    float canvasScale = 1;     // pixels per reference unit of the owning canvas
    PixelRect Screen() const;  // the layout rectangle mapped to the screen
};

// Frame of a canvas object: the whole screen.
UIFrame CanvasFrame(const Canvas& canvas);
// Frame of `child` given its parent's frame (the parent's frame when it has no UIRect).
UIFrame ChildFrame(const UIFrame& parent, const Object& child);
// The same, with the child's UIRect already at hand.
UIFrame ChildFrame(const UIFrame& parent, const Object& child, const UIRect& rect);
// Frame of any object, walking up to the nearest Canvas; empty without one.
std::optional<UIFrame> UIFrameOf(const Object& object);
// The nearest Canvas on the object or above it, or nullptr.
Canvas* UICanvasOf(const Object& object);

// What the CanvasGroups (enabled ones) on an object and its ancestors add up to.
struct UIGroupState {
    float alpha = 1;  // product of the alphas
    bool blocksRaycasts = true;
    bool interactable = true;
};
UIGroupState UIGroupStateOf(const Object& object);
// Adds the enabled groups on one object to a state.
void ApplyGroups(const Object& object, UIGroupState& state);
// Adds one group to a state, enabled or not.
void ApplyGroup(const CanvasGroup& group, UIGroupState& state);

}  // namespace fb
