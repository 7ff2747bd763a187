#pragma once
// What every way of running the game shares: the registry of component types
// and loading the content folder into a scene.
#include <string>

#include "engine/reflect.h"

namespace fb {

class Scene;

// Engine and game component types, by name.
TypeRegistry AllTypes();

// Loads every content file below `assetsDir` into the scene. False with one
// message (file, place, what was expected and found); the scene must then be
// thrown away.
bool LoadContentFolder(Scene& scene, const TypeRegistry& types, const std::string& assetsDir,
                       std::string& message);

}  // namespace fb
