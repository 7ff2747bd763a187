#include "engine/ui/ui_events.h"

#include <optional>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_plan.h"
#include "engine/ui/ui_walk.h"

namespace fb {

FB_DEFINE_COMPONENT(UIPointerTarget)

namespace {

struct Hit {
    Object* widget = nullptr;
    Canvas* canvas = nullptr;
};

// The largest touch size asked for by the object's raycast targets (reference
// units), or nothing when none catches the pointer.
std::optional<Vec2> TouchSizeOf(const Object& o) {
    static const ClassInfo& graphicClass = UIGraphic::StaticClass();
    std::optional<Vec2> size;
    for (auto& c : o.Components()) {
        if (!c->Class().IsA(graphicClass)) continue;
        const auto* g = static_cast<const UIGraphic*>(c.get());
        if (g->raycastTarget && g->IsActiveAndEnabled())
            size = glm::max(size.value_or(Vec2(0)), g->minTouchSize);
    }
    return size;
}

// The last raycast target in draw order whose touch area contains the point is
// the top-most.
Hit HitAt(Scene& scene, Vec2 point) {
    Hit hit;
    WalkUI(scene, [&](const UINode& n) {
        if (!n.groups.blocksRaycasts) return;
        if (auto touch = TouchSizeOf(*n.object);
            touch && UITouchArea(n.frame, *touch).Contains(point))
            hit = {n.object, n.canvas};
    });
    return hit;
}

bool HasPointerTarget(const Object& o) {
    static const ClassInfo& targetClass = UIPointerTarget::StaticClass();
    for (auto& c : o.Components())
        if (c->Class().IsA(targetClass) && c->IsActiveAndEnabled()) return true;
    return false;
}

// From the widget up to its canvas, the first object with a pointer target.
Object* TakerFor(const Hit& hit) {
    for (Object* o = hit.widget; o; o = o->Parent()) {
        if (HasPointerTarget(*o)) return o;
        if (o == &hit.canvas->Owner()) break;
    }
    return nullptr;
}

// Calls `event` on every enabled pointer target of the object. The targets are
// gathered first: a handler may add, disable or destroy components.
template <class Event>
void Send(const ObjectRef& object, Event&& event) {
    if (!object) return;
    std::vector<Ref<UIPointerTarget>> targets;
    for (auto& c : object->Components())
        if (auto* t = dynamic_cast<UIPointerTarget*>(c.get())) targets.emplace_back(t);
    for (auto& t : targets)
        if (t && t->IsActiveAndEnabled()) event(*t);
}

// Every canvas of the scene, shown or not: a hold outlives hiding its canvas.
const std::vector<Canvas*>& AllCanvases(Scene& scene) {
    return scene.ShownUI().AllCanvases(scene);
}

UIPointerHold* FindHold(Scene& scene, int pointerId) {
    for (Canvas* c : AllCanvases(scene))
        for (auto& h : c->pointerHolds)
            if (h.pointerId == pointerId) return &h;
    return nullptr;
}

std::optional<UIPointerHold> TakeHold(Scene& scene, int pointerId) {
    std::optional<UIPointerHold> found;
    for (Canvas* c : AllCanvases(scene)) {
        auto& holds = c->pointerHolds;
        for (auto it = holds.begin(); it != holds.end();) {
            if (it->pointerId != pointerId) {
                ++it;
                continue;
            }
            if (!found) found = *it;
            it = holds.erase(it);
        }
    }
    return found;
}

void PointerUp(Scene& scene, int pointerId, Vec2 position, bool canceled) {
    const auto hold = TakeHold(scene, pointerId);
    if (!hold || !hold->taker) return;
    // Whether the pointer lifted over the taker is judged before any handler runs.
    const bool over = !canceled && UIPointerTakerAt(scene, position) == hold->taker.Get();
    const PointerEventData data{pointerId, position, hold->pressPosition};
    Send(hold->taker, [&](UIPointerTarget& t) { t.OnPointerUp(data); });
    if (over) Send(hold->taker, [&](UIPointerTarget& t) { t.OnPointerClick(data); });
}

void PointerDown(Scene& scene, int pointerId, Vec2 position) {
    // A pointer still held from before lost its lift: end it without a click.
    PointerUp(scene, pointerId, position, true);
    const Hit hit = HitAt(scene, position);
    if (!hit.widget) return;
    Object* taker = TakerFor(hit);
    if (!taker) return;
    hit.canvas->pointerHolds.push_back({pointerId, ObjectRef(taker), position, position});
    const PointerEventData data{pointerId, position, position};
    Send(ObjectRef(taker), [&](UIPointerTarget& t) { t.OnPointerDown(data); });
}

void PointerMove(Scene& scene, int pointerId, Vec2 position) {
    UIPointerHold* hold = FindHold(scene, pointerId);
    if (!hold || hold->lastPosition == position) return;
    hold->lastPosition = position;
    const ObjectRef taker = hold->taker;  // copies: handlers may end the hold
    const PointerEventData data{pointerId, position, hold->pressPosition};
    Send(taker, [&](UIPointerTarget& t) { t.OnPointerDrag(data); });
}

}  // namespace

void DispatchPointerEvents(Scene& scene) {
    const Input& in = scene.input;
    if (!in.touches.empty()) {
        // A copy: handlers may touch scene.input, and routing must not notice.
        const std::vector<Touch> touches = in.touches;
        for (const Touch& t : touches) {
            switch (t.phase) {
                case TouchPhase::Began:
                    PointerDown(scene, t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                    PointerMove(scene, t.fingerId, t.position);
                    break;
                case TouchPhase::Stationary:
                    break;
                case TouchPhase::Ended:
                    PointerUp(scene, t.fingerId, t.position, false);
                    break;
                case TouchPhase::Canceled:
                    PointerUp(scene, t.fingerId, t.position, true);
                    break;
            }
        }
        return;
    }
    const bool wentDown = in.mouseWentDown, held = in.mouseHeld, wentUp = in.mouseWentUp;
    const Vec2 at = in.mousePosition;
    if (wentDown)
        PointerDown(scene, -1, at);
    else if (held)
        PointerMove(scene, -1, at);
    if (wentUp) PointerUp(scene, -1, at, false);
}

PixelRect UITouchArea(const UIFrame& frame, Vec2 minTouchSize) {
    PixelRect r = frame.Screen();
    const Vec2 least = minTouchSize * frame.canvasScale * glm::abs(frame.scale);
    const Vec2 grow = glm::max(Vec2(0), least - r.Size()) * 0.5f;
    return {r.min - grow, r.max + grow};
}

Object* UIHitTest(Scene& scene, Vec2 screenPoint) {
    return HitAt(scene, screenPoint).widget;
}

Object* UIPointerTakerAt(Scene& scene, Vec2 screenPoint) {
    const Hit hit = HitAt(scene, screenPoint);
    return hit.widget ? TakerFor(hit) : nullptr;
}

}  // namespace fb
