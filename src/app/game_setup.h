#pragma once
// What every way of running the game shares: the registry of component types,
// the built-in clips, and loading the content folder into a scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/loader.h"
#include "engine/reflect.h"

namespace fb {

class Scene;
class Object;

// Engine and game component types, by name.
TypeRegistry AllTypes();

// Tells the scene's audio backend the name and length of every built-in clip,
// so that the null backend's voices sound as long as on the desktop.
void RegisterBuiltInClips(Scene& scene);

// Loads the content below `assetsDir` into the scene: the scene named
// `sceneName` (empty: the folder's first scene) with every prefab, data asset
// and localization table, and installs the scene's `sceneLoader` so that
// content can switch to another scene of the same folder. False with one
// message (file, place, what was expected and found); the scene must then be
// thrown away.
bool LoadContentFolder(Scene& scene, const TypeRegistry& types, const std::string& assetsDir,
                       std::string& message, const std::string& sceneName = {});

// Loads the folder as a player's game starts: LoadContentFolder, then the
// language the device asks for (`deviceLocales`, most wanted first; none: the
// stored or default one) and the player's stored settings. Every way of
// playing (the desktop, the page, scripted runs, replays) starts through it,
// so they all start the same game.
bool LoadPlayersGame(Scene& scene, const TypeRegistry& types, const std::string& assetsDir,
                     const std::string& sceneName, const std::vector<std::string>& deviceLocales,
                     std::string& message);

// Lets content switch between the scenes of `files` (Scene::RequestScene).
void InstallSceneSwitching(Scene& scene, const TypeRegistry& types, std::vector<ContentFile> files);

// Where a scripted tap lands on a UI widget: the centre of its rectangle.
// Nothing for objects that are not UI widgets (they are tapped where drawn).
std::optional<Vec2> UIScreenPoint(Object& object);

}  // namespace fb
