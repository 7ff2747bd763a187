#pragma once
// The built-in content (assets/) in a headless scene of a chosen screen size
// and language, with the UI font's real metrics, and the few moves the screen
// tests make: taps on UI widgets, frames, the controller's bomb solved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_setup.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/text_fit.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_class.h"
#include "platform/gl/font_atlas.h"

namespace fb::test {

// The metrics of the font the renderer draws UI text with, at its bake size.
inline std::shared_ptr<const FontMetrics> UIFontMetrics() {
    static const std::shared_ptr<const FontMetrics> metrics = [] {
        FontAtlas atlas;
        std::string error;
        EXPECT_TRUE(BakeFontAtlas(FUSEBOX_FONT_PATH, kUIFontBakePixels, &atlas, &error)) << error;
        return std::make_shared<const FontMetrics>(atlas.metrics);
    }();
    return metrics;
}

class BuiltInGame {
public:
    // Loads the built-in game; `everyFrame` runs after each frame stepped.
    explicit BuiltInGame(Vec2 screen, std::function<void()> everyFrame = {})
        : afterFrame(std::move(everyFrame)) {
        std::string message;
        loaded = LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message);
        EXPECT_TRUE(loaded) << message;
        scene.input.screenSize = screen;
        scene.fontMetrics = UIFontMetrics();
        scene.SeedAll(7);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(1.0f / 60);
            scene.input.touches.clear();
            if (afterFrame) afterFrame();
        }
    }

    // A finger down and up at a point, one frame each.
    void TapAt(Vec2 at) {
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
        Frames(1);
    }

    // Taps the centre of a UI widget found by its path; false when it is not shown.
    bool Tap(const std::string& path) {
        Object* o = scene.Find(path);
        if (!o || !o->ActiveInHierarchy()) {
            ADD_FAILURE() << "no shown object " << path;
            return false;
        }
        auto at = UIScreenPoint(*o);
        if (!at) {
            ADD_FAILURE() << path << " is not a UI widget";
            return false;
        }
        TapAt(*at);
        return true;
    }

    bool Shown(const std::string& path) {
        Object* o = scene.Find(path);
        return o && o->ActiveInHierarchy();
    }

    BombGameManager* Controller() { return BombGameManager::instance.Get(); }

    // Solves every module of the bomb in play.
    void SolveBomb() {
        BombGameManager* g = Controller();
        if (!g) return;
        for (int k = 0; k < g->modulesToSolve; ++k)
            if (ModuleClass* m = g->ModuleAt(k)) m->CompletedModule();
    }

    Scene scene;
    bool loaded = false;

private:
    std::function<void()> afterFrame;
};

}  // namespace fb::test
