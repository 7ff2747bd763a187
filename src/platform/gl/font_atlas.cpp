#include "platform/gl/font_atlas.h"

// The rectangle packer first: with it, the font baker packs glyphs by height.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>

namespace fb {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

FontMetrics MetricsOf(const FontAtlas& font);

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

// Packs all glyphs into an atlas `size` pixels wide and at most as tall; false
// when they do not fit. The atlas is cut to the rows the glyphs use, so that
// no texture memory holds empty rows.
bool PackInto(const stbtt_fontinfo& info, float pixelHeight, std::vector<int>& codepoints, int size,
              FontAtlas* out) {
    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<stbrp_rect> rects(codepoints.size());
    // Room between glyphs, so that linear filtering and small mip levels do not
    // bleed one glyph into the next.
    int padding = std::max(2, static_cast<int>(pixelHeight / 16));
    stbtt_pack_context context;
    // Places the glyphs first, without pixels; they are drawn once the height is known.
    if (!stbtt_PackBegin(&context, nullptr, size, size, 0, padding, nullptr)) return false;
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    int count = stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&context, rects.data(), count);
    int used = 1;
    for (int i = 0; i < count; ++i) {
        if (!rects[i].was_packed) {
            stbtt_PackEnd(&context);
            return false;
        }
        used = std::max(used, rects[i].y + rects[i].h + padding);
    }
    // Whole blocks of four rows keep every mip level's rows aligned to the ones above.
    int height = std::min(size, (used + 3) / 4 * 4);
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * height);
    context.pixels = pixels.data();
    context.height = height;
    int drawn = stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects.data());
    stbtt_PackEnd(&context);
    if (!drawn) return false;

    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    out->width = size;
    out->height = height;
    out->pixels = std::move(pixels);
    out->pixelHeight = pixelHeight;
    out->ascent = static_cast<float>(ascent) * scale;
    out->descent = static_cast<float>(descent) * scale;
    out->lineGap = static_cast<float>(lineGap) * scale;
    out->glyphs.clear();
    for (size_t i = 0; i < codepoints.size(); ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), size, height, static_cast<int>(i), &x, &y, &q, 0);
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
    // Plain stdio: a file stream would bring the locale machinery into the
    // browser's download for this one read.
    std::FILE* file = std::fopen(ttfPath.c_str(), "rb");
    if (!file) {
        if (error) *error = "FONT: cannot open " + ttfPath;
        return false;
    }
    std::vector<uint8_t> ttf;
    uint8_t chunk[1 << 14];
    while (size_t got = std::fread(chunk, 1, sizeof chunk, file))
        ttf.insert(ttf.end(), chunk, chunk + got);
    std::fclose(file);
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
        if (PackInto(info, pixelHeight, codepoints, size, out)) {
            out->metrics = MetricsOf(*out);
            return true;
        }
    }
    if (error) *error = "FONT: glyphs do not fit a 4096 x 4096 atlas";
    return false;
}

namespace {

// Control characters (a stray '\r' or tab) take no room and draw nothing.
const Glyph* GlyphFor(const FontAtlas& font, uint32_t c) {
    return c < 32 ? nullptr : font.FindOrFallback(c);
}

// The advances of every baked glyph, for measuring without the atlas.
FontMetrics MetricsOf(const FontAtlas& font) {
    FontMetrics m;
    m.pixelHeight = font.pixelHeight;
    m.ascent = font.ascent;
    m.descent = font.descent;
    m.lineGap = font.lineGap;
    for (const Glyph& g : font.glyphs) {
        m.codepoints.push_back(g.codepoint);
        m.advances.push_back(g.advance);
    }
    const Glyph* fallback = font.FindOrFallback(kReplacement);
    m.fallbackAdvance = fallback ? fallback->advance : 0;
    return m;
}

}  // namespace

TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, float fontSize, Vec2 box,
                      TextAnchor anchor, bool wrap) {
    TextLayout layout;
    if (font.pixelHeight <= 0 || fontSize <= 0) return layout;
    const float scale = fontSize / font.pixelHeight;
    const std::vector<uint32_t> text = DecodeUtf8(utf8);
    // Wrap in bake-size units, then scale once.
    const std::vector<TextLine> lines = BreakLines(font.metrics, text, box.x / scale, wrap);
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = TextBlockSize(font.metrics, lines, fontSize);
    const Vec2 origin = TextBlockOrigin(layout.size, box, anchor);
    const float top = origin.y + layout.size.y;
    const float ascent = font.ascent * scale;
    const float lineHeight = font.LineHeight() * scale;
    int column = static_cast<int>(anchor) % 3;  // left, center, right
    for (size_t l = 0; l < lines.size(); ++l) {
        const TextLine& line = lines[l];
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
