#include "platform/sdl/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/vibrator.h"
#include "platform/audio/openal_audio.h"
#include "platform/gl/gl_capture.h"
#include "platform/gl/scene_renderer.h"
#include "platform/loop/frame_stats.h"
#include "platform/loop/frame_step.h"
#include "platform/loop/pause_gate.h"
#include "platform/sdl/gl_context.h"
#include "platform/sdl/sdl_input.h"
#include "platform/storage/stored_settings.h"

namespace fb {

struct Desktop {
    Desktop(Scene& scene, const DesktopOptions& options)
        : scene(scene), options(options), clock(options.frames > 0) {}
    Scene& scene;
    const DesktopOptions& options;
    GlWindow window;
    SceneRenderer renderer;
    InputBuilder input;
    FrameClock clock;
    PauseGate pause;
    bool quit = false;
    int framesRun = 0;
    // Where the game is drawn in the window this frame; input is given to the
    // game in the pixels of this rectangle.
    Viewport viewport{};
};

namespace {

Vec2 DrawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// How window points land in the game's viewport this frame.
WindowMapping MappingOf(const Desktop& d) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(d.window.window, &ww, &wh);
    return {Vec2(std::max(ww, 1), std::max(wh, 1)), DrawableSize(d.window.window), d.viewport};
}

Viewport ViewportFor(const Desktop& d, Vec2 drawable) {
    int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    return d.options.letterbox ? GameViewport(w, h) : Viewport{0, 0, w, h};
}

// The pointer phase of a mouse or finger event; false for other events.
// SDL's mouse copies of touches are not pointer events here: touches arrive
// as finger events.
bool PointerPhaseOf(const SDL_Event& e, PointerPhase& phase) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            phase = PointerPhase::Down;
            return true;
        case SDL_FINGERMOTION:
            phase = PointerPhase::Move;
            return true;
        case SDL_FINGERUP:
            phase = PointerPhase::Up;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            phase = e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            phase = PointerPhase::Move;
            return true;
        default:
            return false;
    }
}

// Focus and the pause panel. True when the event was used up here.
bool HandlePause(Desktop& d, const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        Uint8 w = e.window.event;
        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED ||
            w == SDL_WINDOWEVENT_HIDDEN) {
            d.pause.Hide(d.input);
            if (auto* stored = dynamic_cast<StoredSettings*>(d.scene.settings.get()))
                stored->Flush();  // the player may close the game from here
        }
        return false;
    }
    if (e.type == SDL_KEYDOWN) return d.pause.SwallowKey();
    PointerPhase phase;
    return PointerPhaseOf(e, phase) && d.pause.SwallowPointer(phase);
}

void HandleEvent(Desktop& d, const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        d.quit = true;
        return;
    }
    if (HandlePause(d, e)) return;
    FeedSdlEvent(e, MappingOf(d), d.input);
}

// Waits until the GPU has finished what was submitted, so that a timed frame
// is a render time and not only the time to hand the commands over.
void FinishFrame() {
    using Finish = void (*)();
    static const Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) finish();
}

// One frame: events, input snapshot, the scene's step, drawing.
void RunFrame(Desktop& d) {
    if (d.options.stats) d.options.stats->FrameBegins();
    Vec2 size = DrawableSize(d.window.window);
    d.viewport = ViewportFor(d, size);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(d, e);
    if (auto* stored = dynamic_cast<StoredSettings*>(d.scene.settings.get())) stored->Tick();
    // A resize among the events: this frame lays out and draws at the new size.
    size = DrawableSize(d.window.window);
    d.viewport = ViewportFor(d, size);
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
    if (!StepUnlessPaused(d.scene, d.input, d.viewport, d.pause, d.clock, now, SdlInputClock(),
                          d.options.recorder)) {
        d.renderer.Draw(d.scene, d.viewport, size);
        d.renderer.DrawPausePanel(d.scene, static_cast<int>(size.x), static_cast<int>(size.y));
        SDL_Delay(30);  // nothing moves; no need to spin
        return;
    }
    d.renderer.Draw(d.scene, d.viewport, size);
    ++d.framesRun;
}

}  // namespace

void InstallDesktopDevices(Scene& scene) {
    InstallOpenAlAudio(scene);
    scene.vibrator = std::make_shared<NullVibrator>();
}

DesktopSession::DesktopSession(Scene& scene, const DesktopOptions& options)
    : d(new Desktop{scene, options}) {}

DesktopSession::~DesktopSession() {
    d->renderer.Shutdown();
    CloseGlWindow(&d->window);
}

bool DesktopSession::Open(std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (d->options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // an explicit SDL_VIDEODRIVER still wins
        flags = SDL_WINDOW_HIDDEN;
    }
    bool opened = OpenGlWindow("fusebox", d->options.windowWidth, d->options.windowHeight, flags,
                               &d->window, &error);
    // Without a display SDL may fall back to a driver that shows nothing; an
    // interactive game must not run invisibly. Offscreen drivers are fine when
    // asked for by name or for a fixed number of frames (screenshots).
    const char* driver = opened ? SDL_GetCurrentVideoDriver() : nullptr;
    bool invisible =
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (opened && invisible && d->options.frames <= 0 && !d->options.offscreen &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        CloseGlWindow(&d->window);
        error = "no display was found";
        return false;
    }
    if (!opened) return false;
    if (!d->renderer.Init(d->options.fontPath, &error)) {
        error = "the renderer could not start: " + error;
        CloseGlWindow(&d->window);
        return false;
    }
    return true;
}

void DesktopSession::RunFrame() {
    fb::RunFrame(*d);
}

void DesktopSession::Draw() {
    if (d->options.stats) d->options.stats->FrameBegins();
    Vec2 size = DrawableSize();
    d->viewport = ViewportFor(*d, size);
    d->renderer.Draw(d->scene, d->viewport, size);
    if (d->options.stats) {
        FinishFrame();
        d->options.stats->FrameShown();
    }
}

bool DesktopSession::QuitRequested() const {
    return d->quit || d->scene.quitRequested;
}
bool DesktopSession::Paused() const {
    return d->pause.Paused();
}
int DesktopSession::FramesStepped() const {
    return d->framesRun;
}
void DesktopSession::Resize(int width, int height) {
    SDL_SetWindowSize(d->window.window, width, height);
}

Vec2 DesktopSession::DrawableSize() const {
    return fb::DrawableSize(d->window.window);
}

void DesktopSession::Present() {
    SDL_GL_SwapWindow(d->window.window);
    if (d->options.stats) {
        FinishFrame();
        d->options.stats->FrameShown();
    }
}

bool DesktopSession::SaveScreenshot(const std::string& path, std::string& error) {
    Vec2 size = DrawableSize();
    return SaveFramebufferPng(path, static_cast<int>(size.x), static_cast<int>(size.y), &error);
}

int RunDesktop(Scene& scene, const DesktopOptions& options, const ContentLoad& load) {
    DesktopSession session(scene, options);
    std::string error, loadMessage;
    bool loaded = false;
    std::thread loader([&] { loaded = load(loadMessage); });
    bool opened = session.Open(error);
    loader.join();
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loadMessage.c_str());
        return 2;
    }
    if (!opened) {
        std::fprintf(stderr,
                     "fusebox: cannot open a window: %s\n"
                     "  Is a display available? Without one, play a scripted run with\n"
                     "  `fusebox --headless --script FILE`, or render offscreen with\n"
                     "  `SDL_VIDEODRIVER=offscreen fusebox --frames 60 --screenshot shot.png`.\n",
                     error.c_str());
        return 2;
    }
    int status = 0;
    while (!session.QuitRequested()) {
        session.RunFrame();
        bool last = options.frames > 0 && session.FramesStepped() >= options.frames;
        if (last && !options.screenshot.empty() &&
            !session.SaveScreenshot(options.screenshot, error)) {
            std::fprintf(stderr, "fusebox: %s\n", error.c_str());
            status = 2;
        }
        session.Present();
        if (last) break;
    }
    return status;
}

}  // namespace fb
