#pragma once
// Measuring UI text and fitting it to its box, without the font file or GL.
//
// The platform bakes the font and hands the scene its metrics (the advance of
// every code point, ascent, descent and line gap at the bake size); the draw
// list fits every text with them, and the renderer draws exactly the lines the
// fit chose, with the same line breaking (BreakLines). So what a test measures
// is what a player sees.
//
// The fitting rule, in order (FitText):
//   1. A text that fits its box as written (wrapping at spaces when its `wrap`
//      is on) keeps its size.
//   2. Else it shrinks, on its own lines, down to its minimum size.
//   3. Else, when it may wrap, it wraps at the largest size from its own down
//      to the minimum that fits.
//   4. Else it shrinks further (wrapped when it may) until it fits: a text
//      never leaves its box, and the fit says it went below its minimum.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/text_anchor.h"
#include "engine/ui/canvas.h"

namespace fb {

// Advances and vertical metrics of a font, in pixels at `pixelHeight`.
struct FontMetrics {
    float pixelHeight = 0;  // ascent - descent at which the numbers below hold
    float ascent = 0;       // > 0
    float descent = 0;      // < 0
    float lineGap = 0;
    std::vector<uint32_t> codepoints;  // sorted
    std::vector<float> advances;       // one per code point
    float fallbackAdvance = 0;         // a code point the font lacks (drawn as U+FFFD)

    // How far the pen moves for a code point; control characters take no room.
    float Advance(uint32_t codepoint) const;
    float LineHeight() const { return ascent - descent + lineGap; }
    bool Empty() const { return pixelHeight <= 0; }
};

// One line of laid-out text: a code point range (without the spaces it broke
// at) and its width at the metrics' size.
struct TextLine {
    size_t begin = 0, end = 0;
    float width = 0;
};

// Code points of a UTF-8 string; each malformed byte sequence becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

// Breaks text into lines at '\n' and, with `wrap`, greedily at spaces so that
// each line is at most `maxWidth` (at the metrics' size); a word wider than
// that keeps a line of its own.
std::vector<TextLine> BreakLines(const FontMetrics& font, const std::vector<uint32_t>& text,
                                 float maxWidth, bool wrap);

// Width of the widest line and height from the first line's top to the last
// line's bottom, at `fontSize` pixels.
Vec2 TextBlockSize(const FontMetrics& font, const std::vector<TextLine>& lines, float fontSize);

// Where a block of `size` sits in a box of `box` by the anchor: its bottom-left
// corner relative to the box's bottom-left.
Vec2 TextBlockOrigin(Vec2 size, Vec2 box, TextAnchor anchor);

struct FittedText {
    float fontSize = 0;  // pixels
    bool wrap = false;   // whether the lines break at spaces as well as at '\n'
    bool fits = true;    // false: it fits only below its minimum size
    Vec2 size{0};        // the block's extent in pixels
};

// Fits `utf8` at `fontSize` pixels (no smaller than `minFontSize`, see the
// rule above) into a box of `box` pixels.
FittedText FitText(const FontMetrics& font, std::string_view utf8, float fontSize,
                   float minFontSize, Vec2 box, bool wrap);

// The minimum size of a text whose own says none: this share of its size.
constexpr float kDefaultMinFontFraction = 0.6f;

}  // namespace fb
