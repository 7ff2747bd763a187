#pragma once
// Text for the UI and 3D labels: a TrueType font baked into one single-channel
// atlas, and a pure layout step that turns a UTF-8 string into glyph quads.
// No GL here: the drawers upload FontAtlas::pixels as a texture.
//
// Coverage: printable ASCII, Latin-1 (so Portuguese, Spanish, French and German
// texts render), the French oe ligatures, capital y diaeresis and capital sharp
// s, and a few punctuation marks common in translated text (dashes, curly
// quotes, ellipsis, euro sign). A code point outside that set draws as U+FFFD, or as '?'
// when the font has no U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/text_anchor.h"
#include "engine/ui/text_fit.h"

namespace fb {

// One baked glyph. Positions are in pixels at the bake size, relative to the pen
// on the baseline, y up. uvMin belongs to the quad's min (bottom-left) corner.
struct Glyph {
    uint32_t codepoint = 0;
    Vec2 min{0}, max{0};
    Vec2 uvMin{0}, uvMax{0};
    float advance = 0;
};

struct FontAtlas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // coverage 0..255, first row is v = 0
    float pixelHeight = 0;        // bake size: ascent - descent, in pixels
    float ascent = 0;             // above the baseline, > 0
    float descent = 0;            // below the baseline, < 0
    float lineGap = 0;
    std::vector<Glyph> glyphs;  // sorted by code point
    // The same font as measurements only: what the scene fits UI texts with,
    // and what LayoutText breaks lines by, so that both agree.
    FontMetrics metrics;

    // The glyph for a code point, or nullptr when it was not baked.
    const Glyph* Find(uint32_t codepoint) const;
    // The glyph drawn for a code point: its own, else the fallback, else nullptr.
    const Glyph* FindOrFallback(uint32_t codepoint) const;
    // Distance between two baselines at the bake size.
    float LineHeight() const { return ascent - descent + lineGap; }
};

// The size the game's font is baked at. Glyphs are sharp up to it and drawn
// from averaged mip levels below it; a title on a phone of device pixel ratio
// 3 (about 150 px) must not be magnified from a small bake, which blurs it.
constexpr float kUIFontBakePixels = 160;

// Bakes a font file at `pixelHeight` (ascent - descent). False with a message
// when the file cannot be read or is not a font.
bool BakeFontAtlas(const std::string& ttfPath, float pixelHeight, FontAtlas* out,
                   std::string* error);
// Same from font bytes already in memory.
bool BakeFontAtlasFromMemory(const std::vector<uint8_t>& ttf, float pixelHeight, FontAtlas* out,
                             std::string* error);

// A glyph placed in the text box: pixel corners (box's bottom-left is the
// origin, y up) and the atlas UVs of those corners.
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0};       // width of the widest line, height from top to bottom line
    int lineCount = 0;  // lines after wrapping
};

// Lays out `utf8` at `fontSize` pixels (ascent - descent) in a box of `box`
// pixels, with the lines of BreakLines (engine/ui/text_fit.h): with `wrap`,
// lines break at spaces to fit the box width (a word wider than the box keeps
// a line of its own); '\n' always breaks. The block is placed by the anchor
// (TextBlockOrigin); UI texts come already fitted (FitText), so they fit.
TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, float fontSize, Vec2 box,
                      TextAnchor anchor, bool wrap = true);

}  // namespace fb
