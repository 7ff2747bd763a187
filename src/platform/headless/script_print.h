#pragma once
// What the script's `print` command prints, and the object lookup it shares
// with `tap`. Every printed value is compact JSON written by the field's
// declaration (FieldInfo::write): enums by name, references as paths.
#include <optional>
#include <string>

#include "platform/headless/script.h"

namespace fb {

class Object;
class Scene;

// The object at a scene path ("Name[N]" picks the Nth of same-named siblings), or nullptr with
// `why` naming the first part of the path that leads nowhere and what is there instead.
Object* FindObject(const Scene& scene, const std::string& path, std::string& why);

// "hash = {"frame":120,"hash":"0123456789abcdef"}": the frame count and the
// scene's StateHash, for `print hash` and --hash-every.
std::string HashPrint(const Scene& scene);

// The line a print command prints, without a line break:
//   PATH COMPONENT.FIELD = <json>        PATH COMPONENT = {"field":<json>,...}
//   settings = {"key":1,...}             settings KEY = 1   (null when absent)
//   time = {"frame":30,"time":0.500}    PATH active = true
//   PATH transform = {"position":[x,y,z],"rotation":[x,y,z],"scale":[x,y,z]}
// Nothing, with `why` filled in, for an unknown object, component or field.
std::optional<std::string> PrintLine(Scene& scene, const ScriptCommand& command, std::string& why);

}  // namespace fb
