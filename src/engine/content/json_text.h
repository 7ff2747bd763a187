#pragma once
// Parsing a content file's text. Keys keep their order in the file, so the
// first problem reported is the first one a reader meets.
#include <nlohmann/json.hpp>

#include "engine/content/loader.h"

namespace fb {

using OrderedJson = nlohmann::ordered_json;

// Parses the file's text. On a syntax error returns false and fills `problem`
// with the place being read (a JSON pointer) and the line and column.
bool ParseContentText(const ContentFile& file, OrderedJson& out, ContentProblem& problem);

}  // namespace fb
