#pragma once
// Where the game is drawn inside a window. The game's screens are laid out for
// portrait phones; a window much wider than that (a landscape desktop window)
// shows the game in a centred portrait column with plain bars at its sides, so
// that no button lands on the title. Taller and narrower windows use the whole
// drawable: the canvases scale to them.
namespace fb {

struct Viewport {
    int x = 0, y = 0;  // pixels from the drawable's bottom-left corner
    int width = 0, height = 0;
};

constexpr float kPortraitAspect = 9.0f / 16.0f;  // width / height of the column
constexpr float kWidestAspect = 3.0f / 4.0f;     // wider than this is letterboxed

Viewport GameViewport(int drawableWidth, int drawableHeight);

}  // namespace fb
