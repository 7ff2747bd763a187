#pragma once
// What the UI looks like this frame, as a flat list the backend draws in order
// (later items on top). Building it changes nothing in the scene.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace fb {

class Scene;
class Object;

enum class UIDrawKind { Image, Text };

struct FontMetrics;

// The inputs of a text's fit, kept so that an unchanged text is not fitted again.
struct TextFitKey {
    const FontMetrics* metrics = nullptr;
    float fontSize = 0, minFontSize = 0;  // pixels, as asked for
    Vec2 box{0};
    bool wrap = true;
    bool operator==(const TextFitKey&) const = default;
};

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Image;
    const Object* source = nullptr;  // the widget's object, valid until the scene changes
    PixelRect rect;                  // pixels, bottom-left origin
    Color color;                     // alpha includes the CanvasGroups above
    // Images.
    std::string sprite;  // empty: a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    bool preserveAspect = false;
    // Text.
    std::string text;
    // Pixels, as fitted to the rectangle (text_fit.h) when the scene has font
    // metrics; else the reference size x canvas scale x the rectangle's scale.
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // as fitted: whether lines break at spaces
    bool fits = true;      // false: the text fits its rectangle only below its minimum size
    PixelRect extent;      // the laid-out lines' block on screen (the rectangle without metrics)
    Vec2 extentOffset{0};  // the block's bottom-left from the rectangle's
    TextFitKey fitKey;     // what the fit above was computed from
};

// Every enabled widget on an active object under an enabled canvas, in draw
// order: canvases by sortOrder, then hierarchy order (depth first, later
// siblings on top); widgets on one object in component order. The list is the
// scene's (ui_plan.h), valid until the next call or until the scene changes.
const std::vector<UIDrawItem>& CollectUIDrawList(Scene& scene);

}  // namespace fb
