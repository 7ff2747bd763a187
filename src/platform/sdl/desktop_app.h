#pragma once
// The desktop backend: an SDL2 window with the OpenGL renderer, mouse, touch and
// keyboard input, and the frame loop. The same RunFrame() is what a browser
// build calls once per animation frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"

namespace fb {

class FrameStats;
class RunRecorder;
class Scene;

struct DesktopOptions {
    int windowWidth = 540;  // portrait by default; the window is resizable
    int windowHeight = 960;
    int frames = 0;          // > 0: stop after that many frames (fixed 1/60 s steps)
    std::string screenshot;  // with frames: write the last frame here as PNG
    std::string fontPath;    // the UI font (DejaVu Sans, copied at build time)
    // Draw without a visible window, on SDL's offscreen driver unless
    // SDL_VIDEODRIVER names another: rendered scripted runs and tests.
    bool offscreen = false;
    // A window much wider than a phone shows the game in a centred portrait
    // column. Rendered scripted runs turn it off: their screen is the script's.
    bool letterbox = true;
    FrameStats* stats = nullptr;      // when set, every shown frame is timed
    RunRecorder* recorder = nullptr;  // when set, every stepped frame is written down
};

// Gives the scene the desktop's devices: the OpenAL player as its audio
// backend (when no audio device opens, the scene keeps its null backend and a
// warning says the game plays silently) and a vibrator that does nothing. Call
// it before content is loaded, so that sounds started by creation steps (the
// music) play on the device.
void InstallDesktopDevices(Scene& scene);

// Loads the content into the scene; false with a message that names the problem.
using ContentLoad = std::function<bool(std::string& message)>;

// Opens the window while `load` fills the scene on a worker thread (both take
// tens of milliseconds and share nothing: the window code does not touch the
// scene), then runs until the window closes (or for `frames` frames). Nothing
// touches the scene from two threads: the frame loop starts after the load
// has finished. Returns the exit status: 0, or 2 when the content is broken
// or no window could be opened (the message says what to do).
int RunDesktop(Scene& scene, const DesktopOptions& options, const ContentLoad& load);

struct Desktop;

// One open window driving a scene, frame by frame (RunDesktop's loop; tests
// drive it directly with SDL_PushEvent).
class DesktopSession {
public:
    DesktopSession(Scene& scene, const DesktopOptions& options);
    ~DesktopSession();
    // Opens the window and the renderer; false with a message that says what to do.
    bool Open(std::string& error);
    // Events, input snapshot, one step of the scene (unless paused), drawing.
    void RunFrame();
    // Draws the scene as it stands, without events or a step: a rendered
    // scripted run steps the scene itself and draws each frame here. The frame
    // stays in the back buffer for SaveScreenshot.
    void Draw();
    bool QuitRequested() const;
    bool Paused() const;
    int FramesStepped() const;
    // Writes the frame drawn last (the back buffer, before Present) as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);
    void Present();  // swaps the window's buffers
    // Sets the window's size, as a player dragging its border would (tests).
    void Resize(int width, int height);
    // The drawable's size in pixels (larger than the window's on high-DPI screens).
    Vec2 DrawableSize() const;

private:
    std::unique_ptr<Desktop> d;
};

}  // namespace fb
