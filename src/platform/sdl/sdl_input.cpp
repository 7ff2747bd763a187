/*
 * Translates SDL events into calls on an InputBuilder, with positions in the game viewport's
 * pixels and times in seconds. FeedSdlEvent is the entry: it sends mouse and finger positions
 * through FromWindow and key codes through MapKey, and drops whatever it has no case for. Button
 * and finger presses and releases carry a time on the same scale as SdlInputClock, so the two can
 * be compared.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "engine/input.h"

namespace fb {

namespace {

bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        // The back button of a phone acts as Escape.
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_RETURN:
            key = Key::Enter;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        default:
            return false;
    }
}

}  // namespace

Vec2 FromWindow(const WindowMapping& m, float x, float y) {
    // At least one point each way, so a window of size zero does not divide by zero below.
    Vec2 points = glm::max(m.windowPoints, Vec2(1, 1));
    // Window points have y down from the top, the result has y up from the viewport's lower left
    // corner. With a 540x960 window, a 1080x1920 drawable and a viewport at (60, 0), the point
    // (270, 240) becomes (540, 1440) in the drawable and (480, 1440) in the viewport.
    Vec2 drawable{x * m.drawablePixels.x / points.x,
                  m.drawablePixels.y - y * m.drawablePixels.y / points.y};
    return drawable - Vec2(m.viewport.x, m.viewport.y);
}

double SdlEventSeconds(const SDL_Event& e) {
    return e.common.timestamp / 1000.0;
}

double SdlInputClock() {
    return SDL_GetTicks() / 1000.0;
}

void FeedSdlEvent(const SDL_Event& e, const WindowMapping& m, InputBuilder& input) {
    const double time = SdlEventSeconds(e);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.MouseButton(
                e.type == SDL_MOUSEBUTTONDOWN,
                FromWindow(m, static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                time);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.MouseMove(
                FromWindow(m, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = FromWindow(m, e.tfinger.x * m.windowPoints.x, e.tfinger.y * m.windowPoints.y);
            int id = static_cast<int>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                input.FingerDown(id, p, time);
            else if (e.type == SDL_FINGERMOTION)
                input.FingerMove(id, p);
            else
                input.FingerUp(id, p, time);
            break;
        }
        case SDL_KEYDOWN: {
            Key key;
            // Repeats are skipped, so a held key counts as one press. MapKey sets `key` only when
            // it returns true, so the order of this test matters.
            if (!e.key.repeat && MapKey(e.key.keysym.sym, key)) input.KeyPressed(key);
            break;
        }
        default:
            break;
    }
}

}  // namespace fb
