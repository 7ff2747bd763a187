#pragma once
// Parsing a content file's text. Keys keep their order in the file, so the
// first problem reported is the first one a reader meets.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/loader.h"

namespace fb {

using OrderedJson = nlohmann::ordered_json;

// Parses the file's text. On a syntax error returns false and fills `problem`
// with the place being read (a JSON pointer) and the line and column.
// Text nested deeper than kMaxContentDepth is refused: the parse stops at that depth.
bool ParseContentText(const ContentFile& file, OrderedJson& out, ContentProblem& problem);

// The deepest nesting of lists and objects a content file may use. The game's
// own files nest about 22 levels; the bound keeps every pass that walks a
// parsed value by recursion (copying it, printing it for a message) far from
// the end of the stack, whatever a file holds.
constexpr size_t kMaxContentDepth = 256;

// The byte offset of the first "[" or "{" in `text` that opens a level deeper
// than `limit`, or npos. Brackets inside strings do not count. Works on any
// text, valid JSON or not, without recursion.
size_t FindNestingBeyond(std::string_view text, size_t limit);

// The name a scene file gives its scene, read from the text without parsing
// its objects: set when the text is one JSON object whose keys are "scene" (a
// string without escapes) and "objects" alone, each once, with brackets and
// strings that close. Anything else gives nothing, and the file is parsed.
// Lets a load leave the files of other scenes unparsed. A name equal to
// `known` is given as soon as it is read, the rest unchecked: that file is
// parsed whole.
std::optional<std::string> PeekSceneName(std::string_view text, std::string_view known = {});

// "line L, column C" of a byte offset, both counted from 1.
std::string LineAndColumn(std::string_view text, size_t offset);

}  // namespace fb
