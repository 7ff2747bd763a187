#include "platform/web/web_game.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input.h"
#include "engine/scene.h"
#include "platform/audio/openal_audio.h"
#include "platform/gl/scene_renderer.h"
#include "platform/loop/frame_step.h"
#include "platform/loop/game_viewport.h"
#include "platform/loop/pause_gate.h"
#include "platform/web/canvas_box.h"
#include "platform/web/draw_ratio.h"
#include "platform/web/page_services.h"
#include "platform/web/web_gl.h"
#include "platform/web/web_input.h"

namespace fb {

namespace {

struct WebGame {
    std::unique_ptr<Scene> scene;
    WebOptions options;
    SceneRenderer renderer;
    InputBuilder input;
    FrameClock clock{false};
    PauseGate pause;
    Viewport viewport{};
    int width = 0, height = 0;           // the drawing buffer, in pixels
    double cssWidth = 1, cssHeight = 1;  // the canvas's box, in CSS pixels
    bool started = false;
    bool sideways = false;     // the page covers the game (a phone held sideways)
    std::string pageLanguage;  // the language code the page was last given
    DrawRatio drawRatio;
    double lastFrameMs = 0;  // performance.now() at the frame before
};

WebGame* game = nullptr;  // the page's one game, alive as long as the page

// Matches the drawing buffer to the canvas's box times the drawing ratio.
// The box comes from the page's ResizeObserver (reading it every frame would
// lay the page out again each frame); the device's ratio is cheap to ask and
// changes with a zoom or another screen.
void FitCanvas(WebGame& g) {
    CanvasBox box;
    if (TakeCanvasBoxChange(g.options.canvas.c_str(), box)) {
        g.cssWidth = std::max(box.width, 1.0);
        g.cssHeight = std::max(box.height, 1.0);
    }
    double ratio = g.drawRatio.For(emscripten_get_device_pixel_ratio());
    int w = std::max(1, static_cast<int>(std::lround(g.cssWidth * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(g.cssHeight * ratio)));
    if (w != g.width || h != g.height) {
        emscripten_set_canvas_element_size(g.options.canvas.c_str(), w, h);
        g.width = w;
        g.height = h;
        g.viewport = GameViewport(w, h);
    }
}

// Frames that run long lower the drawing ratio (fewer pixels to fill) and
// short ones bring it back; a paused game draws nothing new and is not judged.
void JudgeFrame(WebGame& g, double now, bool stepped) {
    const double interval = (now - g.lastFrameMs) / 1000.0;
    g.lastFrameMs = now;
    if (stepped) g.drawRatio.Frame(interval, emscripten_get_device_pixel_ratio());
}

CanvasMapping MappingOf(const WebGame& g) {
    return {g.cssWidth, g.cssHeight, g.width, g.height, g.viewport};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebGame& g = *static_cast<WebGame*>(data);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) ResumeAudio();
    PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                         : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                              : PointerPhase::Up;
    PageTouchKind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PageTouchKind::Start
                         : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PageTouchKind::Move
                         : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PageTouchKind::End
                                                              : PageTouchKind::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged || g.pause.SwallowPointer(phase)) continue;
        FeedPageTouch(g.input, MappingOf(g), kind, static_cast<int>(t.identifier),
                      static_cast<double>(t.targetX), static_cast<double>(t.targetY), e->timestamp);
    }
    return EM_TRUE;  // no scrolling, zooming, or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebGame& g = *static_cast<WebGame*>(data);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) ResumeAudio();
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                         : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
    if (g.pause.SwallowPointer(phase)) return EM_TRUE;
    PageMouseKind kind = phase == PointerPhase::Down ? PageMouseKind::Down
                         : phase == PointerPhase::Up ? PageMouseKind::Up
                                                     : PageMouseKind::Move;
    FeedPageMouse(g.input, MappingOf(g), kind, static_cast<double>(e->targetX),
                  static_cast<double>(e->targetY), e->timestamp);
    return EM_TRUE;
}

bool MapKey(const char* name, Key& key) {
    static const struct {
        const char* name;
        Key key;
    } kKeys[] = {
        {"Escape", Key::Escape},  {"Enter", Key::Enter},         {" ", Key::Space},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},    {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Backspace", Key::Backspace},
    };
    for (const auto& k : kKeys)
        if (std::strcmp(k.name, name) == 0) return key = k.key, true;
    return false;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    WebGame& g = *static_cast<WebGame*>(data);
    ResumeAudio();
    Key key;
    if (!MapKey(e->key, key)) return EM_FALSE;  // the browser keeps its own keys
    if (!e->repeat && !g.pause.SwallowKey()) g.input.KeyPressed(key);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    WebGame& g = *static_cast<WebGame*>(data);
    if (e->hidden) g.pause.Hide(g.input);
    return EM_FALSE;
}

// The page's own texts (the "turn your phone" screen) follow the game's language.
void TellPageLanguage(WebGame& g) {
    if (!g.options.languageCode) return;
    std::string code = g.options.languageCode(*g.scene);
    if (code.empty() || code == g.pageLanguage) return;
    g.pageLanguage = code;
    SetPageLanguage(code);
}

// Once, after the first frame is drawn: the page hides its loading line.
void NotifyStarted(WebGame& g) {
    if (g.started) return;
    g.started = true;
    NotifyGameStarted();
}

void RunFrame(void* data) {
    WebGame& g = *static_cast<WebGame*>(data);
    FitCanvas(g);
    TellPageLanguage(g);
    Vec2 size(g.width, g.height);
    // A phone turned sideways hides the game behind the page's "turn your
    // phone" screen: the game pauses as in a hidden tab, until a touch.
    const bool sideways = PageSideways();
    if (sideways && !g.sideways) g.pause.Hide(g.input);
    g.sideways = sideways;
    // The browser's back (a phone's back gesture) is the game's back key; a
    // back while paused only puts the page's entry back: the game sees no keys.
    const bool backed = TakeHistoryBacks() > 0;
    if (backed && !g.pause.Paused()) g.input.KeyPressed(Key::Escape);
    // performance.now() is both the frame clock and the clock of the events' timeStamp.
    const double now = emscripten_get_now();
    const bool stepped = !g.pause.Paused();
    JudgeFrame(g, now, stepped);
    if (!StepUnlessPaused(*g.scene, g.input, g.viewport, g.pause, g.clock, now / 1000.0,
                          PageEventSeconds(now), g.options.recorder.get())) {
        if (backed) KeepHistoryEntry();
        g.renderer.Draw(*g.scene, g.viewport, size);
        g.renderer.DrawPausePanel(*g.scene, g.width, g.height);
        // A page opened sideways pauses at once: its loading line must still
        // go, or it would take the touch that resumes.
        return NotifyStarted(g);
    }
    if (g.options.afterStep) g.options.afterStep(*g.scene);
    // A page cannot close its own tab: when the game leaves, the page goes
    // back in the browser's history, past its own entry.
    if (g.scene->quitRequested) {
        g.scene->quitRequested = false;
        LeavePage();
    } else if (backed) {
        KeepHistoryEntry();  // the back was the game's: the next one comes here too
    }
    g.renderer.Draw(*g.scene, g.viewport, size);
    NotifyStarted(g);
}

void InstallHandlers(WebGame& g) {
    const char* canvas = g.options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, &g, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, &g, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, &g, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, &g, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, &g, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, &g, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, &g, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &g, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(&g, EM_TRUE, OnVisibility);
}

}  // namespace

void InstallWebDevices(Scene& scene) {
    InstallOpenAlAudio(scene);
    scene.vibrator = std::make_shared<PageVibrator>();
}

bool StartWebGame(std::unique_ptr<Scene> scene, const WebOptions& options, std::string& error) {
    auto g = std::make_unique<WebGame>();
    g->scene = std::move(scene);
    g->options = options;
    if (!OpenWebGl(options.canvas.c_str(), error)) return false;
    if (!g->renderer.Init(options.fontPath, &error)) {
        error = "the renderer could not start: " + error;
        return false;
    }
    FitCanvas(*g);
    InstallHandlers(*g);
    InstallHistoryEntry();
    game = g.release();
    emscripten_set_main_loop_arg(RunFrame, game, 0, EM_FALSE);
    return true;
}

Scene* RunningWebScene() {
    return game ? game->scene.get() : nullptr;
}

Vec2 RunningWebScreen() {
    return game ? Vec2(game->viewport.width, game->viewport.height) : Vec2(0, 0);
}

}  // namespace fb
