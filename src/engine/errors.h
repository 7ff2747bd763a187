#pragma once
// The wording of error lines and messages, one helper per kind, so that every
// place says the same thing the same way.
#include <string>
#include <string_view>

#include "engine/log.h"

namespace fb {

class Component;

// A text in double quotes, as messages show names and values: "Bomb/Wire1".
std::string Quoted(std::string_view text);

// An operation that cannot go on without a reference ends with one error line:
//   "<where>: <what> is empty"       e.g. "BombGameManager.SetupNextBomb: currentBomb is empty"
// `where` names the class that declares the operation and the operation (not
// the concrete class of the component), `what` the field or the path followed.
// When the game goes on in a reduced way, `consequence` says how, after a
// semicolon: "ClockScript.Start: hourPointer is empty; the hand cannot turn".
// The component's object is the line's context. Write `return EmptyReference(...)`.
void EmptyReference(const Component& component, std::string_view where, std::string_view what,
                    std::string_view consequence = {});
// The same line for code that has no component at hand; `context` is the path
// of the object concerned.
void EmptyReference(Log& log, std::string_view where, std::string_view what,
                    std::string context = {}, std::string_view consequence = {});

}  // namespace fb
