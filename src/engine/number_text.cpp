#include "engine/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fb {

namespace {

size_t SkipDigits(std::string_view text, size_t i) {
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// True when `text` is one number in the grammar above.
bool IsDecimal(std::string_view text) {
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    size_t integerEnd = SkipDigits(text, i);
    size_t digits = integerEnd - i;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        size_t fractionEnd = SkipDigits(text, i + 1);
        digits += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd == j) return false;
        i = exponentEnd;
    }
    return i == text.size();
}

}  // namespace

bool ParseDecimal(std::string_view text, float& out) {
    if (!IsDecimal(text)) return false;
    // The game never changes the C locale, so strtof reads '.' as the point;
    // it rounds correctly, as from_chars does.
    std::string copy(text);
    out = std::strtof(copy.c_str(), nullptr);
    return true;
}

std::string ShortestDecimal(float value) {
    if (!std::isfinite(value)) return "0";
    char digits[64];
    for (int precision = 0; precision <= 60; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*f", precision, static_cast<double>(value));
        if (std::strtof(digits, nullptr) == value) break;
    }
    return digits;
}

}  // namespace fb
