#pragma once
// UI pointer events.
//
// Each frame (frame step 2) every touch that began becomes a pointer-down, and
// the mouse's primary button too when no finger touches the screen. The
// pointer-down goes to the top-most raycast target whose touch area (its
// rectangle, grown to its minTouchSize) holds the point (canvases by
// sortOrder, then hierarchy order: later siblings and children draw on top), or
// rather to the first object from that widget up to its canvas that has an
// enabled UIPointerTarget; that object takes the pointer. While the pointer
// moves, the taker gets drags; when it lifts (or is cancelled) the taker gets
// the pointer-up wherever the pointer is, and a click as well when it lifted
// over the taker. Subtrees under a CanvasGroup with blocksRaycasts false are
// invisible to the pointer. The touches stay in scene.input for the game.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"

namespace fb {

class Scene;
class Object;

struct PointerEventData {
    int pointerId = -1;        // the finger id, or -1 for the mouse
    Vec2 position{0, 0};       // pixels, bottom-left origin
    Vec2 pressPosition{0, 0};  // where the pointer went down
};

// Base of components that react to the pointer. Every enabled target on the
// object that takes the pointer gets the events.
class UIPointerTarget : public Component {
    FB_COMPONENT(UIPointerTarget, Component)
public:
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}  // pointer moved while taken
    virtual void OnPointerUp(const PointerEventData&) {}
    // After the pointer-up, when the pointer lifted over this object (not on cancel).
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Frame step 2: turns this frame's touches and mouse presses into UI events.
void DispatchPointerEvents(Scene& scene);

// The top-most raycast target (the widget's object) under a screen point, or nullptr.
Object* UIHitTest(Scene& scene, Vec2 screenPoint);

// The object that would take a pointer going down at a screen point, or nullptr.
Object* UIPointerTakerAt(Scene& scene, Vec2 screenPoint);

// Where a widget takes the pointer: its rectangle on screen grown about its
// centre to at least `minTouchSize` reference units (UIGraphic::minTouchSize).
PixelRect UITouchArea(const UIFrame& frame, Vec2 minTouchSize);

}  // namespace fb
