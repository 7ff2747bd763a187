/*
 * Builds the shared wording of messages: quoted names and the "is empty" error line, which goes to
 * a log with the object's path as context.
 */
#include "engine/errors.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

void EmptyReference(Log& log, std::string_view where, std::string_view what, std::string context,
                    std::string_view consequence) {
    std::string line(where);
    line += ": ";
    line += what;
    line += " is empty";
    // Without a consequence the line ends at "is empty", with no stray semicolon.
    if (!consequence.empty()) {
        line += "; ";
        line += consequence;
    }
    log.Error(std::move(line), std::move(context));
}

// Takes the log from the component's scene and the context from its owner's path.
void EmptyReference(const Component& component, std::string_view where, std::string_view what,
                    std::string_view consequence) {
    EmptyReference(component.GetScene().log, where, what, component.Owner().Path(), consequence);
}

}  // namespace fb
