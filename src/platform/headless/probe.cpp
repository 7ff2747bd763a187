/*
 * Answers one question line: a `point ` line goes through FindObject and TapPoint, and any other
 * line is parsed as a one-line script whose print goes to PrintLine. The helpers share `why`,
 * which becomes the text after "error: ".
 */
#include "platform/headless/probe.h"

#include <cstdio>

#include "engine/number_text.h"
#include "platform/headless/script_print.h"

namespace fb {

std::string AnswerProbe(Scene& scene, const std::string& line, const HeadlessOptions& options) {
    std::string why;
    // Everything after the six characters is the path, so spaces need no quotes here.
    if (line.rfind("point ", 0) == 0) {
        Object* object = FindObject(scene, line.substr(6), why);
        if (!object) return "error: " + why;
        std::optional<Vec2> p = TapPoint(scene, *object, options, why);
        if (!p) return "error: " + why;
        return "[" + ShortestDecimal(p->x) + "," + ShortestDecimal(p->y) + "]";
    }
    std::optional<Script> script = ParseScript(line, "probe", why);
    if (!script) return "error: " + why;
    // A blank or comment-only line parses to zero commands and is refused here too.
    if (script->commands.size() != 1 || script->commands[0].kind != CommandKind::Print)
        return "error: ask one print or point question";
    std::optional<std::string> answer = PrintLine(scene, script->commands[0], why);
    return answer ? *answer : "error: " + why;
}

}  // namespace fb
