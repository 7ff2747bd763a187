#pragma once
// A window with the renderer's GL context: OpenGL 3.3 core, 24-bit depth, double-buffered,
// functions loaded. Works with SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen), which
// tests and screenshots use where there is no display.
#include <SDL.h>

#include <string>

namespace fb {

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;  // this window holds a reference on SDL video
};

// Starts SDL video, opens the window (`flags` are added to SDL_WINDOW_OPENGL),
// makes the context current and loads the GL functions. False with SDL's reason.
bool OpenGlWindow(const char* title, int width, int height, Uint32 flags, GlWindow* out,
                  std::string* error);
// Destroys context and window and stops SDL video again. Safe on an empty GlWindow.
void CloseGlWindow(GlWindow* window);

}  // namespace fb
