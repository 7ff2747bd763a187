/*
 * Opens an SDL window with an OpenGL context and takes both down again. OpenGlWindow records each
 * thing in the GlWindow as soon as it has it, so CloseGlWindow can undo a half-finished opening as
 * well as a complete one. Failures after video has started go through CloseGlWindow, which leaves
 * the struct empty.
 */
#include "platform/sdl/gl_context.h"

#include "platform/gl/gl_functions.h"

namespace fb {

bool OpenGlWindow(const char* title, int width, int height, Uint32 flags, GlWindow* out,
                  std::string* error) {
    auto fail = [&](const std::string& what) {
        // SDL's reason is read before the cleanup, whose own SDL calls could replace it.
        if (error) *error = "GL: " + what + ": " + SDL_GetError();
        CloseGlWindow(out);
        return false;
    };
    *out = {};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("GL: SDL video does not start: ") + SDL_GetError();
        return false;
    }
    out->videoStarted = true;
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    out->window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                   height, SDL_WINDOW_OPENGL | flags);
    if (!out->window) return fail("cannot open a window");
    out->context = SDL_GL_CreateContext(out->window);
    if (!out->context) return fail("cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(out->window, out->context) != 0) return fail("cannot use the context");
    std::string missing;
    if (!LoadGlFunctions(SDL_GL_GetProcAddress, &missing)) {
        if (error) *error = missing;
        CloseGlWindow(out);
        return false;
    }
    return true;
}

void CloseGlWindow(GlWindow* window) {
    // Undone in reverse: the context goes before its window, and video stops last because both
    // depend on it.
    if (window->context) ForgetGlFunctions();
    if (window->context) SDL_GL_DeleteContext(window->context);
    if (window->window) SDL_DestroyWindow(window->window);
    if (window->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *window = {};
}

}  // namespace fb
