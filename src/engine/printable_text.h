#pragma once
// Messages that quote what they were given (a word of a script, a key of a
// settings file, a value in a content file) pass through PrintableText before
// they reach a terminal, so that hostile input can neither flood it nor drive it:
//   - control bytes (NUL, escape, newline, DEL, C1 controls) and the Unicode
//     direction overrides are written as escapes: "\x1b", "\n", "\u202e";
//   - bytes that are not valid UTF-8 are written as "\xff";
//   - a word (a run without spaces) longer than kMaxShownWord bytes keeps its
//     start and its end and says how much was cut: "\"aaaa...(1048506 bytes cut)...aaaa\";";
//   - a message longer than kMaxShownText keeps its start and its end.
// Valid UTF-8 text, quotes and backslashes are left as they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace fb {

constexpr size_t kMaxShownWord = 200;
constexpr size_t kMaxShownText = 2000;

std::string PrintableText(std::string_view text);

}  // namespace fb
