#include "engine/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace fb {

namespace {

// Bytes a word keeps of its start and of its end when it is cut.
constexpr size_t kCutWordKeeps = 60;
constexpr size_t kCutWordEndKeeps = 8;

// Length of the valid UTF-8 sequence at `i` (1 to 4), or 0 when it is not one.
// Overlong forms and surrogates are refused, as decoders must.
size_t Utf8Length(std::string_view s, size_t i, uint32_t& code) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = b(0);
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
    if (n == 0 || i + n > s.size()) return 0;
    code = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b(k) & 0x3F);
    }
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// Code points that move or recolour what a terminal shows, or reorder text.
bool IsControl(uint32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F) ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void AppendEscape(std::string& out, uint32_t code, bool rawByte) {
    char buffer[16];
    if (!rawByte && code == '\n') {
        out += "\\n";
    } else if (!rawByte && code == '\t') {
        out += "\\t";
    } else if (!rawByte && code == '\r') {
        out += "\\r";
    } else if (rawByte || code < 0x100) {
        std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(code));
        out += buffer;
    } else {
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(code));
        out += buffer;
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        const size_t n = Utf8Length(text, i, code);
        if (n == 0) {
            AppendEscape(out, static_cast<unsigned char>(text[i]), true);
            ++i;
            continue;
        }
        if (IsControl(code))
            AppendEscape(out, code, false);
        else
            out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

// A word longer than kMaxShownWord keeps its start and its end (often a closing
// quote and a semicolon), cut between characters.
std::string ShownWord(std::string_view word) {
    if (word.size() <= kMaxShownWord) return Escaped(word);
    const auto continuation = [&](size_t i) {
        return (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80;
    };
    size_t head = kCutWordKeeps, tail = word.size() - kCutWordEndKeeps;
    while (head > 0 && continuation(head))
        --head;
    while (tail < word.size() && continuation(tail))
        ++tail;
    return Escaped(word.substr(0, head)) + "...(" + std::to_string(tail - head) + " bytes cut)..." +
           Escaped(word.substr(tail));
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            out += ' ';
            ++i;
            continue;
        }
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        out += ShownWord(text.substr(i, end - i));
        i = end;
    }
    if (out.size() <= kMaxShownText) return out;
    // Keep the start (what is wrong) and the end (what was expected), cut
    // between characters.
    const auto continuation = [&](size_t i) {
        return (static_cast<unsigned char>(out[i]) & 0xC0) == 0x80;
    };
    size_t head = kMaxShownText * 3 / 4, tail = out.size() - kMaxShownText / 4;
    while (head > 0 && continuation(head))
        --head;
    while (tail < out.size() && continuation(tail))
        ++tail;
    return out.substr(0, head) + "...(" + std::to_string(tail - head) + " bytes not shown)..." +
           out.substr(tail);
}

}  // namespace fb
