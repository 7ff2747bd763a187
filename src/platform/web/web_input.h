#pragma once
// The page's touch and mouse events as the game's input, in plain C++ (no
// emscripten header), so that the translation is tested natively with
// crafted events. The page's handlers (web_game.cpp) copy each event's
// fields here. Each press and release keeps the event's timeStamp, so that
// a press's length does not depend on how long the frames around it took:
// under load a browser delivers events late and steps long frames, but the
// timeStamp says when the finger really went down and up.
#include "engine/math.h"
#include "platform/loop/game_viewport.h"

namespace fb {

class InputBuilder;

// How the canvas's CSS pixels land in the game: the canvas's CSS box, its
// drawing buffer in pixels, and the game's viewport inside the buffer.
struct CanvasMapping {
    double cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;
    Viewport viewport{};
};

// A point in CSS pixels from the canvas's top-left corner in the game's
// screen pixels: bottom-left origin, y up, inside the game's viewport.
Vec2 FromCanvas(const CanvasMapping& mapping, double x, double y);

// The page's input clock in seconds from an event's timeStamp (milliseconds
// on the clock of performance.now()).
inline double PageEventSeconds(double timeStampMs) {
    return timeStampMs / 1000.0;
}

enum class PageTouchKind { Start, Move, End, Cancel };

// One changed touch point of a touch event.
void FeedPageTouch(InputBuilder& input, const CanvasMapping& mapping, PageTouchKind kind, int id,
                   double x, double y, double timeStampMs);

enum class PageMouseKind { Down, Move, Up };

// A mouse event of the primary button (or a move).
void FeedPageMouse(InputBuilder& input, const CanvasMapping& mapping, PageMouseKind kind, double x,
                   double y, double timeStampMs);

}  // namespace fb
