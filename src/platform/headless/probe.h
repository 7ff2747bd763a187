#pragma once
// Questions a test asks of a running game, one line each, answered as text:
// the drawn builds answer them while a player (or a test driving real input)
// plays, where no script runs.
//   print ...   what the script command prints (see script_print.h)
//   point PATH  "[x,y]": where a tap on the object lands, in the game's screen
//               pixels (bottom-left origin, y up)
// Anything else, or a question that cannot be answered, gives "error: why".
#include <string>

#include "platform/headless/headless_runner.h"

namespace fb {

class Scene;

std::string AnswerProbe(Scene& scene, const std::string& line, const HeadlessOptions& options);

}  // namespace fb
