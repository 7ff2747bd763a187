// The success side of the controller: each solved module against the solving
// order, the timed end of a bomb, rank-ups through packages of 3, 4 and 5
// bombs, and the stored progress.
#include "controller_scene.h"
#include "game/controller/saved_progress_loader.h"

namespace fb::test {
namespace {

using State = BombGameManager::GameState;

// Plays a BombGameManager through the outcomes of solved modules and reads the result from its
// state, counters, labels and the stored settings. A typical test builds the scene with MakeGame,
// runs one frame for the first-frame step, calls StartGame, then repeats Play and SolveBomb for
// each bomb. Solving leaves the controller in Transition, and only stepping frames carries it on
// to Ready, RankUp or Menu, so the frame counts are part of what is tested. A rank-up also waits
// for TapRelease before the next bomb can be played.
class CompletionTest : public ControllerScene {
protected:
    // Starts play of the bomb now in the ready window.
    void Play(BombGameManager& g) {
        g.OnInstructionsClick();
        ASSERT_EQ(g.currentGameState, State::Play);
    }
    // Reports every module of the current bomb in the solving order.
    void SolveBomb(BombGameManager& g) {
        // ModuleAt(k) follows the solving order, whereas _modules keeps the order in which the
        // bomb was built; going through _modules here could end the game on a shuffled bomb.
        for (int k = 0; k < g.modulesToSolve; ++k)
            g.ModuleAt(k)->CompletedModule();
    }
    void TapRelease() {
        scene.input.touches = {Touch{0, {50, 50}, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, {50, 50}, {0, 0}, TouchPhase::Ended}};
        Frames(1);
        scene.input.touches.clear();
    }
    int StoredProgress() { return scene.settings->GetInt("PlayerOverallProgressNormal"); }
};

// The bomb has three modules but only two to solve, in fixed order 0, 1. Reporting module 1 first
// is too early, and module 2 is never due; both must end the game at once with modulesSolved still
// 0.
TEST_F(CompletionTest, AModuleOutOfOrderEndsTheGame) {
    struct Case {
        const char* what;
        int module;  // index into _modules; the order is fixed 0, 1 with modulesToSolve 2
    };
    for (Case c : {Case{"a later module", 1}, Case{"a module outside the order", 2}}) {
        SCOPED_TRACE(c.what);
        BombGameManager& g = MakeGame([&](BombGameManager& game) {
            BombInfo& bomb = MakeBomb(std::string("Fixed") + std::to_string(c.module),
                                      std::vector<ModuleSpec>(3), 2);
            bomb.fixedModuleOrder = true;
            game.levelBombs = {&MakePackage(std::string("P") + std::to_string(c.module), {&bomb})};
        });
        scene.localization.AddLanguage("English", {{"Wrong - Game Over Message", "WRONG!"}});
        Frames(1);
        g.StartGame(0);
        Play(g);
        g.currentBomb->_modules[static_cast<size_t>(c.module)]->CompletedModule();
        EXPECT_EQ(g.currentGameState, State::Transition);
        EXPECT_EQ(g.gameOverText->text, "WRONG!");
        EXPECT_EQ(g.modulesSolved, 0);
        Frames(130);
        EXPECT_EQ(g.currentGameState, State::Menu);
        // Both cases share one scene, so the first controller has to go before the second MakeGame
        // creates another.
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

// Frames run at 60 a second and the counts add up: 31 frames are 0.52 s, 91 are 1.52 s, 148 are
// 2.47 s and 151 are 2.52 s. Each check sits just beside the moment it tests, so changing one
// count shifts all the later ones.
TEST_F(CompletionTest, TheNextBombFollowsTwoAndAHalfSecondsAfterTheLastModule) {
    BombGameManager& g = MakeGame();
    Frames(1);
    g.StartGame(0);
    Play(g);
    Object* first = &g.currentBomb->Owner();
    SolveBomb(g);
    EXPECT_EQ(g.currentGameState, State::Transition);
    EXPECT_EQ(g.currentBombAmount, 0);
    Frames(31);
    EXPECT_EQ(g.currentBombAmount, 1) << "CompleteLevel at 0.5 s";
    EXPECT_TRUE(g.defusedPopUpMessage->ActiveSelf());
    Frames(60);
    EXPECT_FALSE(g.defusedPopUpMessage->ActiveSelf()) << "AnimateBombRemoval at 1.5 s";
    Frames(57);
    EXPECT_EQ(g.currentGameState, State::Transition) << "2.47 s";
    EXPECT_EQ(&g.currentBomb->Owner(), first);
    Frames(3);
    EXPECT_EQ(g.currentGameState, State::Ready) << "the next bomb waits in the ready window";
    EXPECT_NE(&g.currentBomb->Owner(), first);
    EXPECT_EQ(g.currentLevelProgression, 1);
}

TEST_F(CompletionTest, PackagesOfThreeFourAndFiveRankUpThenReplayShuffledPasses) {
    BombGameManager& g = MakeGame();
    Frames(1);
    // The thresholds are running totals of the package sizes: 3, 3 + 4 = 7 and 7 + 5 = 12.
    // Rank-ups are therefore due after bombs 3, 7 and 12.
    ASSERT_EQ(g.ranksXP, (std::vector<int>{3, 7, 12}));
    g.StartGame(0);
    std::vector<std::string> rankUps;
    std::vector<int> stored;
    for (int bomb = 1; bomb <= 12; ++bomb) {
        SCOPED_TRACE("bomb " + std::to_string(bomb));
        Play(g);
        SolveBomb(g);
        Frames(151);
        if (g.currentGameState == State::RankUp) {
            rankUps.push_back(g.rankUpText->text);
            // Read before the tap, which shows that the new rank is stored on entering RankUp and
            // not when the player dismisses it.
            stored.push_back(StoredProgress());
            EXPECT_TRUE(g.rankUpUI->ActiveSelf());
            TapRelease();
        }
        ASSERT_EQ(g.currentGameState, State::Ready);
    }
    EXPECT_EQ(rankUps, (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(g.isMaxRank);
    // Progress ends at 3, one past the last package index of 2, because it counts completed ranks.
    EXPECT_EQ(g.playerOverallProgress(), 3);
    ASSERT_EQ(g.bombs.size(), 12u) << "every bomb of every rank";

    // Past the last rank: passes through all 12 bombs, each once, no rank-up.
    std::vector<std::string> played;
    for (int bomb = 0; bomb < 12; ++bomb) {
        // The name is taken while the bomb waits in Ready, since the 151 frames below replace it
        // with the next one. Template names such as L1B2 are unique, so a repeated name means a
        // repeated bomb.
        played.push_back(g.currentBomb->Owner().name);
        Play(g);
        SolveBomb(g);
        Frames(151);
        ASSERT_EQ(g.currentGameState, State::Ready) << "no further rank-ups";
    }
    std::sort(played.begin(), played.end());
    EXPECT_EQ(std::unique(played.begin(), played.end()), played.end()) << "each bomb once a pass";
    EXPECT_EQ(StoredProgress(), 3);

    g.ResetData();
    EXPECT_EQ(StoredProgress(), 0);
    EXPECT_EQ(g.playerOverallProgress(), 0);
    EXPECT_FALSE(g.isMaxRank);
}

TEST_F(CompletionTest, ConsecutiveSwitchesShareAStepAndCratesAdvanceOnlyOneByOne) {
    BombGameManager& g = MakeGame([&](BombGameManager& game) {
        BombInfo& bomb = MakeBomb("Switches",
                                  {{ModuleType::Switch, 3, true, "a"},
                                   {ModuleType::Switch, 3, false, "b"},
                                   {ModuleType::Button, 3, false, ""}},
                                  3);
        // The fixed order keeps the two switches next to each other at positions 0 and 1; a
        // shuffle could put the button between them.
        bomb.fixedModuleOrder = true;
        game.levelBombs = {&MakePackage("Only", {&bomb})};
    });
    Frames(1);
    g.StartGame(0);
    Play(g);
    g.ModuleAt(0)->CompletedModule();
    EXPECT_EQ(window->checkMarksSkipped, 1) << "the second switch is in the same step";
    g.ModuleAt(1)->CompletedModule();
    EXPECT_EQ(window->checkMarksSkipped, 1);

    g.BoxOpened(2);
    EXPECT_EQ(window->instructionsNotShown, 0) << "all steps shown together: nothing to reveal";
    // The argument stays 2 in both calls, so the flag alone accounts for the change from 0 to -1.
    g.allInstructionsTogether = false;
    g.BoxOpened(2);
    EXPECT_EQ(window->instructionsNotShown, -1);
}

TEST_F(CompletionTest, StoredProgressIsReadBackWhenTheGameStarts) {
    // Stored before the controller exists, so the loader finds it at start. With rank 2 reached,
    // the first two packages count as done, which gives 3 + 4 = 7 bombs.
    scene.settings->SetInt("PlayerOverallProgressNormal", 2);
    BombGameManager& g = MakeGame([](BombGameManager& game) {
        game.Owner().AddComponent<SavedProgressLoader>();  // runs after the controller's creation
    });
    Frames(1);
    EXPECT_EQ(g.playerOverallProgress(), 2);
    EXPECT_TRUE(g.allInstructionsTogether);
    g.menuScreen->playButton->onPointerDown({});
    EXPECT_EQ(g.currentLevel, 2) << "play continues at the rank reached";
    EXPECT_EQ(g.currentBombAmount, 7);
}

}  // namespace
}  // namespace fb::test
