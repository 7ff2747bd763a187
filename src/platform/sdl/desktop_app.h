#pragma once
// The desktop backend: an SDL2 window with the OpenGL renderer, mouse, touch and
// keyboard input, and the frame loop. The same RunFrame() is what a browser
// build calls once per animation frame.
#include <memory>
#include <string>

namespace fb {

class Scene;

struct DesktopOptions {
    int windowWidth = 540;  // portrait by default; the window is resizable
    int windowHeight = 960;
    int frames = 0;          // > 0: stop after that many frames (fixed 1/60 s steps)
    std::string screenshot;  // with frames: write the last frame here as PNG
    std::string fontPath;    // the UI font (DejaVu Sans, copied at build time)
};

// Runs until the window closes (or for `frames` frames). Returns the exit
// status: 0, or 2 when no window could be opened (the message says what to do).
int RunDesktop(Scene& scene, const DesktopOptions& options);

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
    bool QuitRequested() const;
    bool Paused() const;
    int FramesStepped() const;
    bool SaveScreenshot(const std::string& path, std::string& error);
    void Present();  // swaps the window's buffers

private:
    std::unique_ptr<Desktop> d;
};

}  // namespace fb
