#include "platform/web/canvas_box.h"

#include <emscripten/emscripten.h>

namespace fb {

namespace {

// The body below is JavaScript, left as written.
// clang-format off

// Keeps the canvas's latest CSS size in Module.fuseboxCanvasBox; the
// observer marks it changed, the game takes the change at its next frame.
// Writes the width and height into size[0] and size[1] when changed.
EM_JS(int, fb_take_canvas_box, (const char* selector, double* size), {
    var box = Module.fuseboxCanvasBox;
    if (!box) {
        var canvas = document.querySelector(UTF8ToString(selector));
        box = Module.fuseboxCanvasBox = {width: 0, height: 0, changed: true, observed: false};
        box.measure = function() {
            var r = canvas ? canvas.getBoundingClientRect() : {width: 0, height: 0};
            if (r.width !== box.width || r.height !== box.height) box.changed = true;
            box.width = r.width;
            box.height = r.height;
        };
        box.measure();
        if (canvas && typeof ResizeObserver === 'function') {
            box.observed = true;
            new ResizeObserver(function(entries) {
                var r = entries[entries.length - 1].contentRect;
                if (r.width !== box.width || r.height !== box.height) box.changed = true;
                box.width = r.width;
                box.height = r.height;
            }).observe(canvas);
        }
    }
    if (!box.observed) box.measure();
    if (!box.changed) return 0;
    box.changed = false;
    HEAPF64[size >> 3] = box.width;
    HEAPF64[(size >> 3) + 1] = box.height;
    return 1;
});

// clang-format on

}  // namespace

bool TakeCanvasBoxChange(const char* selector, CanvasBox& box) {
    double size[2] = {0, 0};
    if (!fb_take_canvas_box(selector, size)) return false;
    box.width = size[0];
    box.height = size[1];
    return true;
}

}  // namespace fb
