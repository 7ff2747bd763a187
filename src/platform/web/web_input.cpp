/*
 * Turns page touch and mouse events into InputBuilder calls, mapping each point through FromCanvas
 * and choosing the call by the event's kind.
 */
#include "platform/web/web_input.h"

#include "engine/input.h"

namespace fb {

Vec2 FromCanvas(const CanvasMapping& m, double x, double y) {
    float px = static_cast<float>(x * m.width / m.cssWidth);
    // CSS y grows downwards, so it is scaled and then flipped. With a 400 pixel high CSS box, an
    // 800 pixel buffer and viewport.y 50, y = 100 gives 800 - 200 = 600, then 550 in the viewport.
    float py = static_cast<float>(m.height - y * m.height / m.cssHeight);
    return Vec2(px, py) - Vec2(m.viewport.x, m.viewport.y);
}

void FeedPageTouch(InputBuilder& input, const CanvasMapping& mapping, PageTouchKind kind, int id,
                   double x, double y, double timeStampMs) {
    const Vec2 p = FromCanvas(mapping, x, y);
    const double time = PageEventSeconds(timeStampMs);
    switch (kind) {
        case PageTouchKind::Start:
            input.FingerDown(id, p, time);
            break;
        case PageTouchKind::Move:
            input.FingerMove(id, p);
            break;
        case PageTouchKind::End:
            input.FingerUp(id, p, time);
            break;
        case PageTouchKind::Cancel:
            input.FingerCancel(id, time);
            // A cancel passes no point on, only the id and time.
            break;
    }
}

void FeedPageMouse(InputBuilder& input, const CanvasMapping& mapping, PageMouseKind kind, double x,
                   double y, double timeStampMs) {
    const Vec2 p = FromCanvas(mapping, x, y);
    if (kind == PageMouseKind::Move)
        input.MouseMove(p);
    else
        input.MouseButton(kind == PageMouseKind::Down, p, PageEventSeconds(timeStampMs));
}

}  // namespace fb
