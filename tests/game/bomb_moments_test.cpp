// The moments around a bomb's end that the player sees: the lamp and the
// departure of a defused bomb, the debris of an exploded one, and the menu's
// turning bomb.
#include <gtest/gtest.h>

#include "../app/built_in_game.h"
#include "../engine/scene_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/controller/bomb_moments.h"
#include "game/feedback/debris_burst.h"
#include "game/feedback/turntable.h"

namespace fb::test {
namespace {

// Checks what the player sees by stepping frames and reading objects back. The first test drives
// the whole built-in game by taps from the menu to a solved bomb, while the others put one
// component on an object in a test scene. Frames count as sixtieths of a second, so waits are
// written as frame counts.
TEST(BombMomentsTest, ADefusedBombsLampTurnsGreenAtOnceAndTheBombRisesAway) {
    BuiltInGame game({1080, 1920});
    game.Frames(2);
    game.Tap("MenuCamera/Canvas/Menu/Play");
    game.Tap("LevelsCamera/Canvas/Levels/Pages/Page0/Level1");
    game.Frames(2);
    Object* bomb = game.Controller()->BombObject();
    ASSERT_TRUE(bomb);
    auto* lamp = bomb->GetComponentInChildren<StatusLight>();
    ASSERT_TRUE(lamp) << "every bomb carries its lamp";
    const float restY = bomb->Position().y;
    game.SolveBomb();
    game.Frames(1);
    EXPECT_TRUE(lamp->defused) << "the last module lights it";
    EXPECT_EQ(lamp->Owner().GetComponent<MeshRenderer>()->GetColor().g, lamp->defusedColor.g);
    game.Frames(60);  // the pop-up; the bomb still stands
    EXPECT_NEAR(bomb->Position().y, restY, 1e-4f);
    game.Frames(60);  // the removal has started
    EXPECT_GT(bomb->Position().y, restY + 0.5f) << "the bomb rises away";
}

using DebrisTest = SceneTest;

TEST_F(DebrisTest, PiecesFlyAndAreGoneAfterTheirLifetimeWithoutTouchingTheGamesGenerator) {
    Object& blast = scene.CreateObject("Blast");
    auto& debris = blast.AddComponent<DebrisBurst>();
    debris.count = 100000;  // capped
    debris.lifetime = 0.5f;
    // A copy of the generator's state before the debris has run, to compare with later.
    const Random before = scene.random;
    Frames(2);
    EXPECT_EQ(debris.LivePieces(), DebrisBurst::kMaxCount);
    EXPECT_EQ(blast.ChildCount(), DebrisBurst::kMaxCount);
    // Draws from copies, so the comparison itself does not advance the scene's generator. Equal
    // next values mean that the debris took no numbers from it.
    Random after = scene.random, expected = before;
    EXPECT_EQ(after.Range(0, 1000000), expected.Range(0, 1000000))
        << "what the game deals next is what it would be without the blast";
    // With the 2 frames above this makes 42, past the 30 frames that a lifetime of 0.5 seconds
    // lasts.
    Frames(40);
    EXPECT_EQ(debris.LivePieces(), 0);
    EXPECT_EQ(blast.ChildCount(), 0) << "no piece is left lying in the scene";
}

using TurntableTest = SceneTest;

TEST_F(TurntableTest, TurnsSlowlyAndOpensOnTheSameViewEachTimeItIsShown) {
    Object& menu = scene.CreateObject("Menu");
    Object& bomb = scene.CreateObject("Bomb", &menu);
    bomb.transform.localRotation = Euler(-18, 28, 0);
    auto& turn = bomb.AddComponent<Turntable>();
    turn.degreesPerSecond = 12;
    const Quat first = bomb.transform.localRotation;
    Frames(60);
    const float turned = AngleBetween(first, bomb.transform.localRotation);
    EXPECT_GT(turned, 8.0f) << "about 12 degrees in a second";
    EXPECT_LT(turned, 20.0f) << "slowly";
    // Hiding the parent is enough: the bomb below it must return to its first view when shown
    // again.
    menu.SetActive(false);
    menu.SetActive(true);
    EXPECT_LT(AngleBetween(first, bomb.transform.localRotation), 0.01f);
}

}  // namespace
}  // namespace fb::test
