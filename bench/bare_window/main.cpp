// The yardstick for the game's start-up and frame times: a bare SDL2 window
// with an OpenGL 3.3 core context that clears and swaps, nothing else. It
// prints the same "frame-stats:" line as `fusebox --frame-stats`, so that
// bench/startup_and_frames.sh can put the two side by side.
//
//   fusebox_bare_window [--window WxH] [--frames N]
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gl/gl_functions.h"
#include "platform/loop/frame_stats.h"
#include "platform/sdl/gl_context.h"

int main(int argc, char** argv) {
    using namespace fb;
    ProgramStart();
    int width = 540, height = 960, frames = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--window") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    }
    GlWindow window;
    std::string error;
    if (!OpenGlWindow("bare", width, height, SDL_WINDOW_ALLOW_HIGHDPI, &window, &error)) {
        std::fprintf(stderr, "bare window: %s\n", error.c_str());
        return 2;
    }
    // Timed until the GPU finished, as the game's frames are.
    using Finish = void (*)();
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    FrameStats stats(ProgramStart());
    for (int i = 0; i < frames; ++i) {
        stats.FrameBegins();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.15f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window.window);
        if (finish) finish();
        stats.FrameShown();
    }
    std::fprintf(stderr, "frame-stats: %s\n", stats.Report().c_str());
    CloseGlWindow(&window);
    return 0;
}
