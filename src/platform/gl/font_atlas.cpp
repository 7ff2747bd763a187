#include "platform/gl/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fb {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Beyond Latin-1: the letters French and German need that Latin-1 lacks (the
// oe ligatures, capital y with diaeresis, capital sharp s), the low quote, and
// punctuation that translators use and players expect to see. cmake/web.cmake
// cuts the page's font down to this same list.
constexpr uint32_t kExtraCodepoints[] = {
    0x0152, 0x0153, 0x0178, 0x1E9E, 0x2013, 0x2014, 0x2018, 0x2019,
    0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC, 0x2192, kReplacement,
};

std::vector<int> WantedCodepoints() {
    std::vector<int> codepoints;
    for (int c = 32; c <= 126; ++c)
        codepoints.push_back(c);
    for (int c = 160; c <= 255; ++c)
        codepoints.push_back(c);
    for (uint32_t c : kExtraCodepoints)
        codepoints.push_back(static_cast<int>(c));
    return codepoints;
}

// Packs all glyphs into a square atlas of `size`; false when they do not fit.
bool PackInto(const stbtt_fontinfo& info, const std::vector<uint8_t>& ttf, float pixelHeight,
              std::vector<int>& codepoints, int size, FontAtlas* out) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    // Room between glyphs, so that linear filtering and small mip levels do not
    // bleed one glyph into the next.
    int padding = std::max(2, static_cast<int>(pixelHeight / 16));
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, pixels.data(), size, size, 0, padding, nullptr)) return false;
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    int fitted = stbtt_PackFontRanges(&context, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&context);
    if (!fitted) return false;

    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    out->width = out->height = size;
    out->pixels = std::move(pixels);
    out->pixelHeight = pixelHeight;
    out->ascent = static_cast<float>(ascent) * scale;
    out->descent = static_cast<float>(descent) * scale;
    out->lineGap = static_cast<float>(lineGap) * scale;
    out->glyphs.clear();
    for (size_t i = 0; i < codepoints.size(); ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), size, size, static_cast<int>(i), &x, &y, &q, 0);
        // stb's quads are y down from the baseline; ours are y up.
        Glyph g;
        g.codepoint = static_cast<uint32_t>(codepoints[i]);
        g.min = {q.x0, -q.y1};
        g.max = {q.x1, -q.y0};
        g.uvMin = {q.s0, q.t1};
        g.uvMax = {q.s1, q.t0};
        g.advance = x;
        out->glyphs.push_back(g);
    }
    std::sort(out->glyphs.begin(), out->glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    return true;
}

uint32_t BigEndian32(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) << 24 | static_cast<uint32_t>(d[at + 1]) << 16 |
           static_cast<uint32_t>(d[at + 2]) << 8 | d[at + 3];
}

// stb_truetype trusts the file; a truncated one must not make it read past the
// end. Checks that the table directory and every table lie inside the data.
bool TablesFit(const std::vector<uint8_t>& ttf, size_t offset) {
    if (ttf.size() < offset + 12) return false;
    size_t tables = static_cast<size_t>(ttf[offset + 4]) << 8 | ttf[offset + 5];
    if (ttf.size() < offset + 12 + 16 * tables) return false;
    for (size_t t = 0; t < tables; ++t) {
        size_t entry = offset + 12 + 16 * t;
        uint64_t end = uint64_t{BigEndian32(ttf, entry + 8)} + BigEndian32(ttf, entry + 12);
        if (end > ttf.size()) return false;
    }
    return true;
}

}  // namespace

const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    if (it == glyphs.end() || it->codepoint != codepoint) return nullptr;
    return &*it;
}

const Glyph* FontAtlas::FindOrFallback(uint32_t codepoint) const {
    if (const Glyph* g = Find(codepoint)) return g;
    if (const Glyph* g = Find(kReplacement)) return g;
    return Find('?');
}

bool BakeFontAtlas(const std::string& ttfPath, float pixelHeight, FontAtlas* out,
                   std::string* error) {
    std::ifstream file(ttfPath, std::ios::binary);
    if (!file) {
        if (error) *error = "FONT: cannot open " + ttfPath;
        return false;
    }
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    if (!BakeFontAtlasFromMemory(ttf, pixelHeight, out, error)) {
        if (error) *error += " (" + ttfPath + ")";
        return false;
    }
    return true;
}

bool BakeFontAtlasFromMemory(const std::vector<uint8_t>& ttf, float pixelHeight, FontAtlas* out,
                             std::string* error) {
    stbtt_fontinfo info;
    int offset = ttf.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !TablesFit(ttf, static_cast<size_t>(offset)) ||
        !stbtt_InitFont(&info, ttf.data(), offset)) {
        if (error) *error = "FONT: not a TrueType font";
        return false;
    }
    if (!(pixelHeight >= 1 && pixelHeight <= 512)) {
        if (error) *error = "FONT: pixel height must be between 1 and 512";
        return false;
    }
    // Only code points the font has, so that missing ones use the fallback glyph.
    std::vector<int> codepoints;
    for (int c : WantedCodepoints()) {
        if (stbtt_FindGlyphIndex(&info, c) != 0 || c == ' ') codepoints.push_back(c);
    }
    for (int size = 256; size <= 4096; size *= 2) {
        if (PackInto(info, ttf, pixelHeight, codepoints, size, out)) return true;
    }
    if (error) *error = "FONT: glyphs do not fit a 4096 x 4096 atlas";
    return false;
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
        uint8_t lead = byte(i);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        uint32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool valid = length > 0 && i + length <= s.size();
        for (int k = 1; valid && k < length; ++k) {
            uint8_t next = byte(i + k);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Reject overlong forms, surrogates and values past U+10FFFF.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

namespace {

struct Line {
    size_t begin, end;  // code point range, without the spaces it broke at
    float width;
};

// Control characters (a stray '\r' or tab) take no room and draw nothing.
const Glyph* GlyphFor(const FontAtlas& font, uint32_t c) {
    return c < 32 ? nullptr : font.FindOrFallback(c);
}

float Advance(const FontAtlas& font, uint32_t c) {
    const Glyph* g = GlyphFor(font, c);
    return g ? g->advance : 0;
}

// Greedy word wrap of one paragraph [begin, end) (no '\n' inside).
void WrapParagraph(const FontAtlas& font, const std::vector<uint32_t>& text, size_t begin,
                   size_t end, float maxWidth, bool wrap, std::vector<Line>& lines) {
    Line line{begin, begin, 0};
    size_t i = begin;
    while (i < end) {
        size_t wordBegin = i;
        while (wordBegin < end && text[wordBegin] == ' ')
            ++wordBegin;
        if (wordBegin == end) break;  // trailing spaces do not count
        size_t wordEnd = wordBegin;
        while (wordEnd < end && text[wordEnd] != ' ')
            ++wordEnd;

        float gap = 0, word = 0;
        for (size_t k = line.end; k < wordBegin; ++k)
            gap += Advance(font, text[k]);
        for (size_t k = wordBegin; k < wordEnd; ++k)
            word += Advance(font, text[k]);
        bool empty = line.end == line.begin;
        if (!wrap || empty || line.width + gap + word <= maxWidth + 1e-3f) {
            line.end = wordEnd;
            line.width += gap + word;
        } else {
            lines.push_back(line);
            line = {wordBegin, wordEnd, word};
        }
        i = wordEnd;
    }
    lines.push_back(line);
}

}  // namespace

TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, float fontSize, Vec2 box,
                      TextAnchor anchor, bool wrap) {
    TextLayout layout;
    if (font.pixelHeight <= 0 || fontSize <= 0) return layout;
    const float scale = fontSize / font.pixelHeight;
    std::vector<uint32_t> text = DecodeUtf8(utf8);

    // Wrap in bake-size units, then scale once.
    std::vector<Line> lines;
    size_t paragraph = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            WrapParagraph(font, text, paragraph, i, box.x / scale, wrap && box.x > 0, lines);
            paragraph = i + 1;
        }
    }

    const float ascent = font.ascent * scale;
    const float lineHeight = font.LineHeight() * scale;
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width * scale);
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {widest, (font.ascent - font.descent) * scale +
                               static_cast<float>(lines.size() - 1) * lineHeight};

    int column = static_cast<int>(anchor) % 3;  // left, center, right
    int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    float top = row == 0 ? box.y : row == 1 ? (box.y + layout.size.y) / 2 : layout.size.y;

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float width = line.width * scale;
        float x = column == 0 ? 0 : column == 1 ? (box.x - width) / 2 : box.x - width;
        Vec2 pen(x, top - ascent - static_cast<float>(l) * lineHeight);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph* g = GlyphFor(font, text[k]);
            if (!g) continue;
            if (g->max.x > g->min.x && g->max.y > g->min.y) {
                layout.quads.push_back(
                    {pen + g->min * scale, pen + g->max * scale, g->uvMin, g->uvMax});
            }
            pen.x += g->advance * scale;
        }
    }
    return layout;
}

}  // namespace fb
