#pragma once
// SDL's input events as the game's input: window points to the game's screen
// pixels, and each press and release stamped with SDL's own event time, so
// that a press's length does not depend on how long the frames around it
// took. Apart from the window, so that tests can hand it crafted events.
#include <SDL.h>

#include "engine/math.h"
#include "platform/loop/game_viewport.h"

namespace fb {

class InputBuilder;

// How the window's points land in the game: the window's size in points, its
// drawable's size in pixels (larger on high-DPI screens), and the game's
// viewport inside the drawable.
struct WindowMapping {
    Vec2 windowPoints{1, 1};
    Vec2 drawablePixels{1, 1};
    Viewport viewport{};
};

// A window point (top-left origin) in the game's screen pixels (bottom-left
// of its viewport, y up).
Vec2 FromWindow(const WindowMapping& mapping, float x, float y);

// SDL's time of an event, in seconds: the desktop's input clock.
double SdlEventSeconds(const SDL_Event& e);

// The desktop's input clock now (the clock SDL stamps its events with).
double SdlInputClock();

// Hands one mouse, finger or key event to `input`. SDL's mouse copies of
// touches and buttons other than the left one are left out; other events
// are ignored.
void FeedSdlEvent(const SDL_Event& e, const WindowMapping& mapping, InputBuilder& input);

}  // namespace fb
