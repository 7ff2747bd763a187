#pragma once
// The size of the canvas's CSS box, followed with a ResizeObserver: asking
// the page for it every frame would make the browser lay the page out again
// each frame.
namespace fb {

struct CanvasBox {
    double width = 0, height = 0;  // CSS pixels
};

// True, with the box in `box`, at the first call and whenever the canvas
// named by `selector` changed size since the call before; false otherwise.
// A browser without ResizeObserver is measured on every call instead.
bool TakeCanvasBoxChange(const char* selector, CanvasBox& box);

}  // namespace fb
