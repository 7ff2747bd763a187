#include "platform/sdl/desktop_app.h"

#include <SDL.h>

#include <cstdio>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/vibrator.h"
#include "platform/audio/openal_audio.h"
#include "platform/sdl/gl_capture.h"
#include "platform/sdl/gl_context.h"
#include "platform/sdl/scene_renderer.h"

namespace fb {

namespace {
// A stall (a debugger, a dragged window) must not turn into one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kFixedFrameSeconds = 1.0f / 60;
}  // namespace

struct Desktop {
    Scene& scene;
    const DesktopOptions& options;
    GlWindow window;
    SceneRenderer renderer;
    InputBuilder input;
    Uint64 lastCounter = 0;
    bool quit = false;
    int framesRun = 0;
    // While the window is in the background the game does not advance: no
    // frames run and game time stands still, and a pause panel covers the bomb
    // so that nobody studies it with the clock stopped. The press that resumes
    // is the player's "I'm back", not a move in the game: it and its release
    // are not passed on.
    bool paused = false;
    bool swallowPointer = false;
};

namespace {

Vec2 DrawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Window coordinates (top-left origin, points) to screen pixels (bottom-left).
Vec2 FromWindow(SDL_Window* window, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    Vec2 px = DrawableSize(window);
    return {x * px.x / ww, px.y - y * px.y / wh};
}

bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;
        case SDLK_RETURN: key = Key::Enter; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_BACKSPACE: key = Key::Backspace; return true;
        default: return false;
    }
}

bool IsPointerDown(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN ||
           (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID);
}
bool IsPointerUp(const SDL_Event& e) {
    return e.type == SDL_FINGERUP ||
           (e.type == SDL_MOUSEBUTTONUP && e.button.which != SDL_TOUCH_MOUSEID);
}
bool IsPointerEvent(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP ||
           e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
}

// Focus and the pause panel. True when the event was used up here.
bool HandlePause(Desktop& d, const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        Uint8 w = e.window.event;
        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED ||
            w == SDL_WINDOWEVENT_HIDDEN) {
            d.paused = true;
            // Releases that happen in the background are never seen: play
            // resumes with no pointer held.
            d.input.ReleaseAll();
        }
        return false;
    }
    if (d.paused) {
        if (IsPointerDown(e)) {
            d.paused = false;
            d.swallowPointer = true;
            d.lastCounter = 0;  // the time away is not a frame step
        }
        return IsPointerEvent(e) || e.type == SDL_KEYDOWN;
    }
    if (d.swallowPointer && IsPointerEvent(e)) {
        if (IsPointerUp(e)) d.swallowPointer = false;
        return true;
    }
    return false;
}

void HandleEvent(Desktop& d, const SDL_Event& e) {
    SDL_Window* w = d.window.window;
    Vec2 size = DrawableSize(w);
    if (e.type == SDL_QUIT) {
        d.quit = true;
        return;
    }
    if (HandlePause(d, e)) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            d.input.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, FromWindow(w, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            d.input.MouseMove(FromWindow(w, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p{e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y};
            int id = static_cast<int>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) d.input.FingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) d.input.FingerMove(id, p);
            else d.input.FingerUp(id, p);
            break;
        }
        case SDL_KEYDOWN: {
            Key key;
            if (!e.key.repeat && MapKey(e.key.keysym.sym, key)) d.input.KeyPressed(key);
            break;
        }
        default: break;
    }
}

// One frame: events, input snapshot, the scene's step, drawing.
void RunFrame(Desktop& d) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(d, e);
    Vec2 size = DrawableSize(d.window.window);
    if (d.paused) {
        d.renderer.Draw(d.scene, static_cast<int>(size.x), static_cast<int>(size.y));
        d.renderer.DrawPausePanel(static_cast<int>(size.x), static_cast<int>(size.y));
        SDL_Delay(30);  // nothing moves; no need to spin
        return;
    }

    float dt = kFixedFrameSeconds;
    if (d.options.frames <= 0) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (d.lastCounter)
            dt = static_cast<float>(now - d.lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency());
        d.lastCounter = now;
        dt = glm::clamp(dt, 0.0f, kMaxFrameSeconds);
    }
    d.input.SetScreenSize(size);
    d.scene.input = d.input.NextFrame();
    d.scene.Step(dt);
    d.renderer.Draw(d.scene, static_cast<int>(size.x), static_cast<int>(size.y));
    ++d.framesRun;
}

}  // namespace

void InstallDesktopDevices(Scene& scene) {
    std::string error;
    if (std::shared_ptr<AudioBackend> audio = OpenAlAudioBackend::Open(&scene.log, error))
        scene.audio = std::move(audio);
    else
        scene.log.Warning("AUDIO: " + error + "; the game plays without sound");
    scene.vibrator = std::make_shared<NullVibrator>();
}

DesktopSession::DesktopSession(Scene& scene, const DesktopOptions& options)
    : d(new Desktop{scene, options, {}, {}, {}}) {}

DesktopSession::~DesktopSession() {
    d->renderer.Shutdown();
    CloseGlWindow(&d->window);
}

bool DesktopSession::Open(std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    bool opened = OpenGlWindow("fusebox", d->options.windowWidth, d->options.windowHeight, flags,
                               &d->window, &error);
    // Without a display SDL may fall back to a driver that shows nothing; an
    // interactive game must not run invisibly. Offscreen drivers are fine when
    // asked for by name or for a fixed number of frames (screenshots).
    const char* driver = opened ? SDL_GetCurrentVideoDriver() : nullptr;
    bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (opened && invisible && d->options.frames <= 0 && !SDL_getenv("SDL_VIDEODRIVER")) {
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

void DesktopSession::RunFrame() { fb::RunFrame(*d); }
bool DesktopSession::QuitRequested() const { return d->quit; }
bool DesktopSession::Paused() const { return d->paused; }
int DesktopSession::FramesStepped() const { return d->framesRun; }
void DesktopSession::Present() { SDL_GL_SwapWindow(d->window.window); }

bool DesktopSession::SaveScreenshot(const std::string& path, std::string& error) {
    Vec2 size = DrawableSize(d->window.window);
    return SaveFramebufferPng(path, static_cast<int>(size.x), static_cast<int>(size.y), &error);
}

int RunDesktop(Scene& scene, const DesktopOptions& options) {
    DesktopSession session(scene, options);
    std::string error;
    if (!session.Open(error)) {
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
        if (options.frames > 0 && session.FramesStepped() >= options.frames) {
            if (!options.screenshot.empty() && !session.SaveScreenshot(options.screenshot, error)) {
                std::fprintf(stderr, "fusebox: %s\n", error.c_str());
                status = 2;
            }
            break;
        }
        session.Present();
    }
    return status;
}

}  // namespace fb
