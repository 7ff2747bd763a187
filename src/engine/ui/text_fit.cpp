#include "engine/ui/text_fit.h"

#include <algorithm>

namespace fb {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
// Rounding room when a size is compared with its box, in pixels.
constexpr float kFitSlack = 0.01f;
// Each try of the wrapped search is this much smaller than the one before:
// fine enough that the chosen size is within 3% of the largest that fits.
constexpr float kShrinkStep = 0.97f;
// Below this a text is no longer drawn as glyphs anyone could read; the search ends.
constexpr float kSmallestPixels = 1;

bool Inside(Vec2 size, Vec2 box) {
    return size.x <= box.x + kFitSlack && size.y <= box.y + kFitSlack;
}

// The largest size at which the lines as they are fit the box.
float LargestUnwrapped(const FontMetrics& font, const std::vector<TextLine>& lines, Vec2 box) {
    Vec2 unit = TextBlockSize(font, lines, 1);
    float s = unit.y > 0 ? box.y / unit.y : 0;
    if (unit.x > 0) s = std::min(s, box.x / unit.x);
    return s;
}

struct Wrapped {
    float fontSize = 0;
    Vec2 size{0};
};

// The largest size from `from` down to `to` (tried by kShrinkStep, `to` last)
// at which the text wrapped to the box fits; fontSize 0 when none does.
Wrapped LargestWrapped(const FontMetrics& font, const std::vector<uint32_t>& text, float from,
                       float to, Vec2 box) {
    for (float s = from;; s = std::max(to, s * kShrinkStep)) {
        float scale = s / font.pixelHeight;
        Vec2 size = TextBlockSize(font, BreakLines(font, text, box.x / scale, true), s);
        if (Inside(size, box)) return {s, size};
        if (s <= to) return {};
    }
}

}  // namespace

float FontMetrics::Advance(uint32_t c) const {
    if (c < 32) return 0;
    auto it = std::lower_bound(codepoints.begin(), codepoints.end(), c);
    if (it == codepoints.end() || *it != c) return fallbackAdvance;
    return advances[static_cast<size_t>(it - codepoints.begin())];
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

// Greedy word wrap of one paragraph [begin, end) (no '\n' inside).
void WrapParagraph(const FontMetrics& font, const std::vector<uint32_t>& text, size_t begin,
                   size_t end, float maxWidth, bool wrap, std::vector<TextLine>& lines) {
    TextLine line{begin, begin, 0};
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
            gap += font.Advance(text[k]);
        for (size_t k = wordBegin; k < wordEnd; ++k)
            word += font.Advance(text[k]);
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

std::vector<TextLine> BreakLines(const FontMetrics& font, const std::vector<uint32_t>& text,
                                 float maxWidth, bool wrap) {
    std::vector<TextLine> lines;
    size_t paragraph = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            WrapParagraph(font, text, paragraph, i, maxWidth, wrap && maxWidth > 0, lines);
            paragraph = i + 1;
        }
    }
    return lines;
}

Vec2 TextBlockSize(const FontMetrics& font, const std::vector<TextLine>& lines, float fontSize) {
    if (font.Empty() || lines.empty()) return Vec2(0);
    const float scale = fontSize / font.pixelHeight;
    float widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width * scale);
    return {widest, (font.ascent - font.descent) * scale +
                        static_cast<float>(lines.size() - 1) * font.LineHeight() * scale};
}

Vec2 TextBlockOrigin(Vec2 size, Vec2 box, TextAnchor anchor) {
    int column = static_cast<int>(anchor) % 3;  // left, center, right
    int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    float x = column == 0 ? 0 : column == 1 ? (box.x - size.x) / 2 : box.x - size.x;
    float top = row == 0 ? box.y : row == 1 ? (box.y + size.y) / 2 : size.y;
    return {x, top - size.y};
}

FittedText FitText(const FontMetrics& font, std::string_view utf8, float fontSize,
                   float minFontSize, Vec2 box, bool wrap) {
    FittedText fit{fontSize, wrap, true, Vec2(0)};
    if (font.Empty() || fontSize <= 0) return fit;
    const std::vector<uint32_t> text = DecodeUtf8(utf8);
    const float scale = fontSize / font.pixelHeight;
    const bool boxed = box.x > 0 && box.y > 0;
    fit.size = TextBlockSize(font, BreakLines(font, text, box.x / scale, wrap), fontSize);
    if (!boxed || Inside(fit.size, box)) return fit;  // 1. as written

    const float minimum = std::clamp(minFontSize, 0.0f, fontSize);
    const std::vector<TextLine> ownLines = BreakLines(font, text, 0, false);
    const float unwrapped = std::min(fontSize, LargestUnwrapped(font, ownLines, box));
    if (unwrapped >= minimum) {  // 2. smaller, on its own lines
        return {unwrapped, false, true, TextBlockSize(font, ownLines, unwrapped)};
    }
    if (wrap) {  // 3. wrapped, no smaller than the minimum
        if (Wrapped w = LargestWrapped(font, text, fontSize, minimum, box); w.fontSize > 0)
            return {w.fontSize, true, true, w.size};
    }
    // 4. Below the minimum: whichever of the two keeps it larger.
    FittedText below{unwrapped, false, false, TextBlockSize(font, ownLines, unwrapped)};
    if (wrap && minimum > kSmallestPixels) {
        Wrapped w = LargestWrapped(font, text, minimum, kSmallestPixels, box);
        if (w.fontSize > below.fontSize) below = {w.fontSize, true, false, w.size};
    }
    return below;
}

}  // namespace fb
