// The close-up of a module whose parts are smaller than a finger, played on
// the built-in game at the smallest phone's size: the first tap brings the
// module close and presses nothing, the parts then take taps, and the camera
// comes back to exactly where it rested.
#include <gtest/gtest.h>

#include <optional>

#include "built_in_game.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/controller/module_close_up.h"
#include "game/modules/keypad_script.h"

namespace fb {
namespace {

constexpr Vec2 kPhone{1080, 2400};

struct KeypadInPlay {
    test::BuiltInGame game{kPhone};
    KeypadScript* keypad = nullptr;
    ModuleCloseUp* closeUp = nullptr;
    Object* camera = nullptr;
    Vec3 restPosition{0, 0, 0};

    // Starts levels in turn until one's first bomb shows a keypad on its front.
    KeypadInPlay() {
        game.Frames(5);
        game.Tap("MenuCamera/Canvas/Menu/Play");
        game.Frames(10);
        closeUp = ModuleCloseUp::instance.Get();
        for (int level = 0; level < 10 && !keypad; ++level) {
            BombGameManager* g = game.Controller();
            if (!g) return;
            g->StartGame(level);
            game.Frames(60);
            if (g->currentGameState == BombGameManager::GameState::Ready) g->OnInstructionsClick();
            game.Frames(5);
            if (Object* bomb = g->BombObject())
                for (KeypadScript* k : bomb->GetComponentsInChildren<KeypadScript>())
                    if (KeyPoint(*k, "Keys/K1")) keypad = k;
            if (!keypad) {
                game.scene.input.keysDown = {Key::Escape};
                game.Frames(1);
                game.scene.input.keysDown.clear();
                game.Frames(30);
            }
        }
        if (Camera* c = Camera::Main(game.scene)) camera = &c->Owner();
        if (camera) restPosition = camera->Position();
    }

    // Where a key is drawn, when a ray there reaches it.
    std::optional<Vec2> KeyPoint(KeypadScript& k, const std::string& key) {
        Object* o = k.Owner().FindChild(key);
        Camera* c = Camera::Main(game.scene);
        if (!o || !c) return std::nullopt;
        const Vec3 at = c->WorldToScreenPoint(o->Position(), kPhone);
        const Vec2 p(at.x, at.y);
        if (at.z <= 0 || RaycastFromMainCamera(game.scene, p).object != o) return std::nullopt;
        return p;
    }
    bool Tap(const std::string& key) {
        auto p = KeyPoint(*keypad, key);
        if (p) game.TapAt(*p);
        return p.has_value();
    }
};

TEST(ModuleCloseUpTest, FirstTapComesCloseKeysThenTakeTapsAndATapBesideGoesBack) {
    KeypadInPlay play;
    ASSERT_TRUE(play.game.loaded);
    ASSERT_NE(play.closeUp, nullptr);
    ASSERT_NE(play.keypad, nullptr) << "no level shows a keypad on its first bomb";
    ASSERT_FALSE(ModuleCloseUp::TakesFingers(*play.keypad)) << "the keys fit a finger already";

    // The first tap presses no key: the camera moves, and takes no tap meanwhile.
    ASSERT_TRUE(play.Tap("Keys/K1"));
    EXPECT_EQ(play.keypad->input, "");
    EXPECT_EQ(play.closeUp->Module(), play.keypad);
    EXPECT_TRUE(play.closeUp->Moving());
    EXPECT_FALSE(ModuleCloseUp::TakesFingers(*play.keypad));
    play.game.Frames(16);  // 0.25 s
    EXPECT_FALSE(play.closeUp->Moving());
    EXPECT_TRUE(ModuleCloseUp::TakesFingers(*play.keypad));
    EXPECT_GT(glm::distance(play.camera->Position(), play.restPosition), 1.0f);

    ASSERT_TRUE(play.Tap("Keys/K1"));
    ASSERT_TRUE(play.Tap("Keys/K2"));
    EXPECT_EQ(play.keypad->input, "12");
    EXPECT_EQ(play.game.Controller()->currentGameState, BombGameManager::GameState::Play);

    // A tap on the casing at the screen's edge, beside the keypad, goes back.
    play.game.TapAt({20, kPhone.y * 0.4f});
    play.game.Frames(20);
    EXPECT_EQ(play.closeUp->Module(), nullptr);
    EXPECT_FALSE(play.closeUp->Moving());
    EXPECT_EQ(play.camera->Position(), play.restPosition);
    EXPECT_EQ(play.keypad->input, "12");
}

// The fingertip measure is kept between taps: it must follow the module's
// parts when they change size, here written by hand and announced.
TEST(ModuleCloseUpTest, KeptFingertipMeasureFollowsThePartsSize) {
    KeypadInPlay play;
    ASSERT_NE(play.keypad, nullptr);
    Object& keypad = play.keypad->Owner();
    const Vec3 scale = keypad.transform.localScale;
    ASSERT_FALSE(ModuleCloseUp::PartsFitFinger(*play.keypad));
    ASSERT_FALSE(ModuleCloseUp::PartsFitFinger(*play.keypad)) << "asked again, kept";
    keypad.transform.localScale = scale * 4.0f;
    play.game.scene.ObjectsMoved();
    EXPECT_EQ(ModuleCloseUp::PartsFitFinger(*play.keypad), MeasurePartsFitFinger(*play.keypad));
    EXPECT_TRUE(ModuleCloseUp::PartsFitFinger(*play.keypad)) << "keys four times as large";
    keypad.transform.localScale = scale;
    play.game.scene.ObjectsMoved();
    EXPECT_FALSE(ModuleCloseUp::PartsFitFinger(*play.keypad));
    // Through the engine: the camera moved close to the keys.
    const Vec3 rest = play.camera->Position();
    play.camera->SetPosition(glm::mix(rest, keypad.Position(), 0.8f));
    EXPECT_EQ(ModuleCloseUp::PartsFitFinger(*play.keypad), MeasurePartsFitFinger(*play.keypad));
    play.camera->SetPosition(rest);
    EXPECT_FALSE(ModuleCloseUp::PartsFitFinger(*play.keypad));
}

TEST(ModuleCloseUpTest, ASwipeTurnsTheBombAndTheEndOfPlayGoesBack) {
    KeypadInPlay play;
    ASSERT_NE(play.keypad, nullptr);
    BombGameManager* g = play.game.Controller();

    ASSERT_TRUE(play.Tap("Keys/K1"));
    play.game.Frames(20);
    const Quat before = g->targetBombRotation;
    play.game.Swipe({kPhone.x * 0.2f, kPhone.y * 0.5f}, {kPhone.x * 0.8f, kPhone.y * 0.5f});
    EXPECT_GT(AngleBetween(before, g->targetBombRotation), 80.0f);  // the swipe still turns
    play.game.Frames(20);
    EXPECT_EQ(play.closeUp->Module(), nullptr);
    EXPECT_EQ(play.camera->Position(), play.restPosition);

    // Back to the keypad's face, close again, then the bomb is defused.
    play.game.Swipe({kPhone.x * 0.8f, kPhone.y * 0.5f}, {kPhone.x * 0.2f, kPhone.y * 0.5f});
    play.game.Frames(60);
    ASSERT_TRUE(play.Tap("Keys/K1"));
    play.game.Frames(20);
    ASSERT_EQ(play.closeUp->Module(), play.keypad);
    play.game.SolveBomb();
    play.game.Frames(20);
    EXPECT_EQ(play.closeUp->Module(), nullptr);
    EXPECT_EQ(play.camera->Position(), play.restPosition);
}

}  // namespace
}  // namespace fb
