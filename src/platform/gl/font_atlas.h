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

    // The glyph for a code point, or nullptr when it was not baked.
    const Glyph* Find(uint32_t codepoint) const;
    // The glyph drawn for a code point: its own, else the fallback, else nullptr.
    const Glyph* FindOrFallback(uint32_t codepoint) const;
    // Distance between two baselines at the bake size.
    float LineHeight() const { return ascent - descent + lineGap; }
};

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
// pixels. With `wrap`, lines break at spaces to fit the box width (a word wider
// than the box keeps a line of its own); '\n' always breaks. Text that does not
// fit the box height overflows it, placed by the anchor.
TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, float fontSize, Vec2 box,
                      TextAnchor anchor, bool wrap = true);

// Code points of a UTF-8 string; each malformed byte sequence becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

}  // namespace fb
