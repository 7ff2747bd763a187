#pragma once
// The browser backend: the game drawn on the page's canvas with WebGL2, fed by
// the page's touch, mouse, key and visibility events, one frame per animation
// frame of the browser. The drawing buffer follows the canvas's CSS box and
// the device pixel ratio (at most two, lower while frames run long:
// draw_ratio.h), so it stays sharp through rotations and zooms.
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"

namespace fb {

class RunRecorder;
class Scene;

struct WebOptions {
    std::string canvas = "#canvas";
    std::string fontPath;  // the UI font inside the content package
    // The code of the game's current language ("pt"), given to the page
    // whenever it changes (its own texts follow it); empty: the page keeps
    // the browser's language.
    std::function<std::string(const Scene&)> languageCode;
    // The session's record, kept in memory for "save the last run".
    std::shared_ptr<RunRecorder> recorder;
    // Runs after every stepped frame, when the scene stands between frames.
    std::function<void(Scene&)> afterStep;
};

// Gives the scene the page's devices: OpenAL (emscripten's, on Web Audio) as
// its audio, or the null backend with a warning, and the page's vibrator.
void InstallWebDevices(Scene& scene);

// Opens WebGL2 on the canvas, installs the event handlers and hands the
// frame loop to the browser; returns at once. False with why when the page
// cannot draw the game. The scene lives as long as the page.
bool StartWebGame(std::unique_ptr<Scene> scene, const WebOptions& options, std::string& error);

// The running game's scene and the size of its viewport in pixels, for the
// page's test probe; null before StartWebGame.
Scene* RunningWebScene();
Vec2 RunningWebScreen();

}  // namespace fb
