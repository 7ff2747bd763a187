#pragma once
// The drawn ways to run the game, one set per build: a desktop window, the
// page's canvas in a browser, or none (a build without a renderer). CMake
// links exactly one of windowed_desktop.cpp, windowed_web.cpp and
// windowed_none.cpp into the program, so main() needs no platform checks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fb {

class Scene;
struct Options;

// Loads the content into the scene; false with a message that names the problem.
using ContentLoad = std::function<bool(std::string& message)>;

// Plays the game for a player: gives the scene its devices and its settings
// store, loads the content with `load` and runs until the player leaves.
// The scene is handed over because a browser keeps running the game after
// main() has returned. Returns the exit status.
int PlayWindowed(std::unique_ptr<Scene> scene, const Options& options, const ContentLoad& load);

// The languages the player's device prefers, most wanted first (locale names
// or language tags): the game starts in the first it has, until the player
// chooses one.
std::vector<std::string> DeviceLocales();

// A scripted run (options.script) drawn offscreen at the script's screen size,
// on a scene whose content is loaded. Returns the exit status.
int RunRendered(Scene& scene, const Options& options);

}  // namespace fb
