#pragma once
// Decimal numbers to and from text, the same on every platform: scripts,
// options and the values the game prints must read and write alike on the
// desktop and in the browser, whose standard library lacks the floating-point
// std::from_chars and std::to_chars.
#include <string>
#include <string_view>

namespace fb {

// The whole of `text` as a number: an optional '-', digits with an optional
// fraction, an optional exponent ("2", "-0.5", ".5", "1e3"). Nothing else
// ("+1", " 1", "1x", "inf" and "" are not numbers). Too large reads as infinity.
bool ParseDecimal(std::string_view text, float& out);

// The shortest decimal without an exponent that reads back as the same
// value: 20 -> "20", 7.5 -> "7.5", 0.1f -> "0.1".
std::string ShortestDecimal(float value);

}  // namespace fb
