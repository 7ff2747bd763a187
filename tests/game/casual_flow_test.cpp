// The two-mode controller's flow: the menu, Levels mode through level
// selection and back, the back key on every screen, the stored progress, the
// end of the last level, game over in each mode, and the test controller.
#include "casual_scene.h"
#include "game/modes/bomb_game_manager_preview.h"

namespace fb::test {
namespace {

// Drives a real controller through its screens with button clicks, back key presses, taps and
// completed modules, checking the state after each step. Each test makes the controller first and
// runs a frame before using the menu. Waits are counted in frames, 60 to the second. Progress sits
// in the scene's settings, apart from the controller, so tests that need a certain value store it
// beforehand; tests that loop over cases destroy the controller at the end of each pass.
class CasualFlowTest : public CasualScene {
protected:
    // Reads the settings rather than the controller, so a check on it proves that the progress was
    // really written.
    int StoredProgress() { return scene.settings->GetInt("PlayerOverallProgressNormal"); }
    // Levels are indexed from 0 here, while the texts on screen count from 1.
    Button& LevelButton(int i) { return *selectors[static_cast<size_t>(i)]->levelButton; }
};

TEST_F(CasualFlowTest, TheBackKeyWalksBackFromEveryScreenAndTwiceInTheMenuLeaves) {
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    ASSERT_EQ(g.currentGameState, State::Menu);
    EXPECT_TRUE(g.menuScreen->camera->Owner().ActiveSelf());

    Press(*g.menuScreen->playButton);
    EXPECT_EQ(g.currentGameState, State::LevelSelection);
    EXPECT_EQ(g.gameMode, GameMode::Levels);
    EXPECT_FALSE(g.menuScreen->camera->Owner().ActiveSelf());
    Frames(1);
    LevelButton(0).Click();
    EXPECT_EQ(g.currentGameState, State::Play) << "Levels mode keeps the instructions on screen";
    EXPECT_TRUE(g.returnToMenuButton->ActiveSelf());
    // The distance differs by mode: the bomb is at z 1 in Levels mode and at z 2 in Endless.
    EXPECT_EQ(g.BombObject()->Position(), Vec3(0, 0, 1));
    // The reference turns false once its object is destroyed, so it can still be asked about the
    // bomb after the bomb has gone.
    ObjectRef bomb(g.BombObject());
    ASSERT_TRUE(bomb);

    Back();
    EXPECT_EQ(g.currentGameState, State::LevelSelection);
    EXPECT_FALSE(bomb) << "the bomb was removed";
    EXPECT_TRUE(g.levelSelectionScreen->camera->Owner().ActiveSelf());
    Back();
    EXPECT_EQ(g.currentGameState, State::Menu);
    // Arriving in the menu by the back key does not arm leaving; it takes a press made in the menu
    // itself, and then one more to quit.
    EXPECT_FALSE(scene.backKeyLeavesApp);
    Back();
    EXPECT_TRUE(scene.backKeyLeavesApp) << "armed, not gone";
    EXPECT_FALSE(scene.quitRequested);
    Back();
    EXPECT_TRUE(scene.quitRequested) << "the second press in the menu leaves";
}

TEST_F(CasualFlowTest, ABackPressOutsideTheMenuDisarmsLeavingAndOutsidePlayLevelsModeStays) {
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    Back();
    ASSERT_TRUE(scene.backKeyLeavesApp);
    Press(*g.menuScreen->playButton);
    Frames(1);
    LevelButton(0).Click();
    // ModuleAt gives the modules in the order they are due. Completing one out of turn would end
    // the game instead of defusing the bomb.
    for (int k = 0; k < g.modulesToSolve; ++k)
        g.ModuleAt(k)->CompletedModule();
    ASSERT_EQ(g.currentGameState, State::Transition);
    Back();
    EXPECT_FALSE(scene.backKeyLeavesApp);
    EXPECT_EQ(g.currentGameState, State::Transition) << "Levels mode acts only in play";
    // About 2.6 s, enough for the defused bomb's chain to finish. The first level has three bombs
    // and this was the first, so play goes on instead of a rank-up.
    Frames(155);
    EXPECT_EQ(g.currentGameState, State::Play) << "the next bomb of the level";
}

TEST_F(CasualFlowTest, TheBackKeyInEndlessModeRemovesTheBombAndReturnsToTheMenu) {
    for (bool inPlay : {false, true}) {
        SCOPED_TRACE(inPlay ? "in play" : "in the ready window");
        BombGameManagerCasual& g = MakeCasual();
        Frames(1);
        Press(*g.menuScreen->endlesModeButton);
        ASSERT_EQ(g.currentGameState, State::Ready) << "Endless shows the instructions first";
        EXPECT_FALSE(g.returnToMenuButton->ActiveSelf());
        EXPECT_EQ(g.BombObject()->Position(), Vec3(0, 0, 2));
        // The click on the instructions ends the ready window, so the second pass presses the back
        // key with the bomb in play.
        if (inPlay) g.OnInstructionsClick();
        ObjectRef bomb(g.BombObject());
        Back();
        EXPECT_EQ(g.currentGameState, State::Menu);
        EXPECT_FALSE(bomb);
        EXPECT_TRUE(g.skipLevelSelection) << "kept across the menu";
        // Both passes share one scene, so this controller must go before the next one is made.
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(CasualFlowTest, ReplayingAnEarlierLevelKeepsTheProgressAndTheHighestOneRaisesIt) {
    struct Case {
        const char* what;
        int stored, level, expected;
    };
    // Progress rises only when the level played is the highest one reached: index 0 at progress 2
    // leaves 2, while index 1 at progress 1 gives 2.
    for (Case c : {Case{"replay of level 1 at progress 2", 2, 0, 2},
                   Case{"the highest reached level", 1, 1, 2}}) {
        SCOPED_TRACE(c.what);
        scene.settings->SetInt("PlayerOverallProgressNormal", c.stored);
        BombGameManagerCasual& g = MakeCasual();
        Frames(1);
        Press(*g.menuScreen->playButton);
        Frames(1);
        LevelButton(c.level).Click();
        // Taken before any bomb is defused, because g.bombs holds the next level's bombs once the
        // rank-up is left.
        const int bombs = static_cast<int>(g.bombs.size());
        EXPECT_EQ(g.currentBombAmount, bombs) << "the package's size";
        for (int b = 0; b < bombs; ++b)
            DefuseBomb(g);
        ASSERT_EQ(g.currentGameState, State::RankUp);
        EXPECT_EQ(g.rankUpText->text, std::to_string(c.level + 2))
            << "the rank reached, as the rank bar numbers it (level index + 2)";
        EXPECT_EQ(StoredProgress(), c.expected);
        TapRelease();
        EXPECT_EQ(g.currentGameState, State::Play) << "straight into the next level";
        EXPECT_EQ(g.currentLevel, c.level + 1);
        // A level has its index plus 3 bombs, so the level after index 0 has 4 and the one after
        // index 1 has 5.
        EXPECT_EQ(g.bombs.size(), static_cast<size_t>(c.level + 4)) << "the next level's own bombs";
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(CasualFlowTest, FinishingTheLastLevelLeadsBackToLevelSelection) {
    scene.settings->SetInt("PlayerOverallProgressNormal", 2);
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    Press(*g.menuScreen->playButton);
    Frames(1);
    manager->nextPageButton->Click();  // level 3 is on the second page
    LevelButton(2).Click();
    // The third level, index 2, has five bombs.
    for (int b = 0; b < 5; ++b)
        DefuseBomb(g);
    ASSERT_EQ(g.currentGameState, State::RankUp);
    // Progress still rises past the last index, 2, although there is no fourth level; this is what
    // lets the last level show as completed.
    EXPECT_EQ(StoredProgress(), 3);
    TapRelease();
    EXPECT_EQ(g.currentGameState, State::LevelSelection);
    EXPECT_EQ(g.BombObject(), nullptr);
    EXPECT_EQ(selectors[2]->icon->sprite, "check") << "shown completed";
}

TEST_F(CasualFlowTest, AGameOverReturnsToLevelSelectionInLevelsAndToTheMenuInEndless) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "Endless" : "Levels");
        BombGameManagerCasual& g = MakeCasual();
        Frames(1);
        if (endless) {
            Press(*g.menuScreen->endlesModeButton);
            g.OnInstructionsClick();
        } else {
            Press(*g.menuScreen->playButton);
            Frames(1);
            LevelButton(0).Click();
        }
        // Picks a module that is not due yet: if the first one due is _modules[0] it takes index
        // 1, otherwise index 0 is already a wrong one. The bomb needs at least two modules for
        // this.
        const size_t wrong = g.ModuleAt(0) == g.currentBomb->_modules[0].Get() ? 1 : 0;
        g.currentBomb->_modules[wrong]->CompletedModule();  // out of turn
        ASSERT_EQ(g.currentGameState, State::Transition);
        // The two waits bracket the delay of about two seconds: after 118 frames the state must
        // still hold, and after 122 frames, or 2.03 s, it must have changed.
        Frames(118);
        EXPECT_EQ(g.currentGameState, State::Transition) << "1.97 s";
        Frames(4);
        EXPECT_EQ(g.currentGameState, endless ? State::Menu : State::LevelSelection);
        EXPECT_TRUE(g.availableTools.empty());
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(CasualFlowTest, LeavingDuringADefusedBombsChainStopsItAndTakesItsWindowsAlong) {
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    Press(*g.menuScreen->playButton);
    Frames(1);
    LevelButton(0).Click();
    for (int b = 0; b < 2; ++b)
        DefuseBomb(g);
    // The last of the three bombs is solved by hand, without the helper, so that the test can stop
    // in the middle of its chain.
    for (int k = 0; k < g.modulesToSolve; ++k)
        g.ModuleAt(k)->CompletedModule();
    Frames(125);  // the rank-up is 0.4 s away
    ASSERT_EQ(g.currentGameState, State::Transition);
    // The argument forces the return, which is needed because the state is Transition and not
    // Play.
    g.ReturnToLevelSelection(true);  // the game screen's button
    // A full second runs well past the 0.4 s that were left, so a chain still running would have
    // brought up the rank-up by now.
    Frames(60);
    EXPECT_EQ(g.currentGameState, State::LevelSelection) << "no rank-up afterwards";

    // The level starts over with all three bombs; the two defused before leaving do not count.
    LevelButton(0).Click();
    for (int b = 0; b < 3; ++b)
        DefuseBomb(g);
    ASSERT_EQ(g.currentGameState, State::RankUp);
    ASSERT_TRUE(g.rankUpUI->ActiveSelf());
    g.ReturnToLevelSelection(true);
    EXPECT_FALSE(g.rankUpUI->ActiveSelf()) << "it would cover the next level";
    // Index 1 can be clicked because the rank-up just reached has opened it.
    LevelButton(1).Click();
    EXPECT_EQ(g.currentGameState, State::Play);
}

TEST_F(CasualFlowTest, ReturningToTheMenuHidesThePanelAndLevelSelectionActsOnlyInPlayUnlessForced) {
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    Press(*g.menuScreen->playButton);
    Frames(1);
    LevelButton(0).Click();
    g.ReturnToStartMenu();
    EXPECT_EQ(g.currentGameState, State::Menu);
    EXPECT_FALSE(g.gameScreen->instructions->Owner().ActiveSelf());

    // Set by hand, with no chain running, so the two calls below differ in nothing but the force
    // argument.
    g.currentGameState = State::Transition;
    g.ReturnToLevelSelection(false);
    EXPECT_EQ(g.currentGameState, State::Transition);
    g.ReturnToLevelSelection(true);
    EXPECT_EQ(g.currentGameState, State::LevelSelection);
    Frames(1);
    EXPECT_EQ(g.BombObject(), nullptr);
}

TEST_F(CasualFlowTest, InstructionsTypeChoosesThePanelAndTheGoButtonStartsPlay) {
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    g.SetInstructionsType(true);
    EXPECT_TRUE(g.instructionsAlwaysVisible);
    EXPECT_EQ(g.gameScreen->instructions.Get(), gameplayPanel);
    // Starting Endless switches to the ready window by itself, even though the panel for
    // instructions that are always visible was chosen just before.
    Press(*g.menuScreen->endlesModeButton);
    EXPECT_EQ(g.gameScreen->instructions.Get(), window);
    ASSERT_EQ(g.currentGameState, State::Ready);
    g.InstructionsGoButton();
    EXPECT_EQ(g.currentGameState, State::Play);
    EXPECT_FALSE(window->Owner().ActiveSelf()) << "the ready window closed";
}

TEST_F(CasualFlowTest, TheTestControllerOpensEveryLevelGivesEveryToolAndStoresNothing) {
    // The setting is made in the callback, so that the controller has it from the start.
    auto& g = MakeCasual<BombGameManagerPreview>(
        [](BombGameManagerPreview& game) { game.useTools = true; });
    Frames(1);
    Press(*g.menuScreen->playButton);
    Frames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(LevelButton(i).interactable);
    // The sprite of a completed level, even on the last one and with nothing stored.
    EXPECT_EQ(selectors[2]->icon->sprite, "check");
    LevelButton(0).Click();
    // Both tools are there before a single bomb is defused, so they do not depend on experience.
    EXPECT_EQ(g.availableTools, (std::vector<Tool>{Tool::Cutter, Tool::Screwdriver}));
    for (int b = 0; b < 3; ++b)
        DefuseBomb(g);
    ASSERT_EQ(g.currentGameState, State::RankUp);
    // Checks the whole store and not just the progress key, so a write under another name would
    // fail too.
    EXPECT_TRUE(scene.settings->All().empty()) << "the rank-up wrote nothing";
}

TEST_F(CasualFlowTest, AnArmedBackKeyDecidesInTheControllerNotAtKeyDown) {
    // Armed, then the player left the menu some other way: the press there
    // must walk back, not close the game.
    for (State where : {State::LevelSelection, State::Play}) {
        SCOPED_TRACE(EnumName(where));
        BombGameManagerCasual& g = MakeCasual();
        Frames(1);
        Press(*g.menuScreen->playButton);
        if (where == State::Play) {
            Frames(1);
            LevelButton(0).Click();
        }
        ASSERT_EQ(g.currentGameState, where);
        // Armed by hand, because pressing the back key outside the menu would disarm it.
        scene.backKeyLeavesApp = true;
        Back();
        EXPECT_FALSE(scene.quitRequested);
        EXPECT_FALSE(scene.backKeyLeavesApp);
        // The press goes one screen back, as it would unarmed: from play to level selection, from
        // level selection to the menu.
        EXPECT_EQ(g.currentGameState, where == State::Play ? State::LevelSelection : State::Menu);
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(CasualFlowTest, PauseWaitsForAHeldModuleFreezesTimeAndLeaveRestoresIt) {
    BombGameManagerCasual& g = MakeCasual();
    Frames(1);
    g.PauseGame();
    EXPECT_FALSE(g.gamePaused) << "nothing to pause in the menu";
    Press(*g.menuScreen->playButton);
    Frames(1);
    LevelButton(0).Click();
    Frames(2);
    g.HoldModule(true);
    g.PauseGame();
    EXPECT_FALSE(g.gamePaused) << "a held module keeps the game going";
    g.HoldModule(false);
    g.PauseGame();
    ASSERT_TRUE(g.gamePaused);
    // A time scale of 0 stops game time, but frames still run, so the module below can be seen
    // turning inactive in the next one.
    EXPECT_EQ(scene.time.timeScale, 0);
    ModuleClass* next = g.ModuleAt(0);
    Frames(1);
    EXPECT_FALSE(next->moduleActive) << "modules take no taps while paused";
    Back();  // the back key while paused does its row, as Leave does
    EXPECT_FALSE(g.gamePaused);
    // Leaving has to put the scale back to 1, or the next level would start with its time frozen.
    EXPECT_EQ(scene.time.timeScale, 1);
    EXPECT_EQ(g.currentGameState, State::LevelSelection);
}

TEST_F(CasualFlowTest, TheRankUpCardNamesTheRankReachedAndWhatItBrought) {
    struct Case {
        const char* what;
        int stored, level;
        // 99 is far beyond what a level can earn here, so it keeps the tool out of the case.
        int cutterAt;  // experience that unlocks the cutter
        const char* brought;
    };
    // Level 0 at progress 0 unlocks the next level, but at progress 2 that level is already open
    // and is just named as next. A new tool takes the place of the line with the bomb count.
    for (Case c : {Case{"the highest level", 0, 0, 99, "Level 2 unlocked\n4 bombs to defuse"},
                   Case{"a replay", 2, 0, 99, "Next: level 2\n4 bombs to defuse"},
                   Case{"the last level", 2, 2, 99, "All levels cleared"},
                   Case{"a tool at exactly this experience", 0, 0, 3,
                        "New tool unlocked\nLevel 2 unlocked"}}) {
        SCOPED_TRACE(c.what);
        scene.settings->SetInt("PlayerOverallProgressNormal", c.stored);
        BombGameManagerCasual& g = MakeCasual([&](BombGameManagerCasual& game) {
            // The text is attached in the callback, before the controller runs its first frame.
            game.rankUpBroughtText = &scene.CreateObject("Brought").AddComponent<UIText>();
            game.cutterRewardLevel = c.cutterAt;
            game.screwdriverRewardLevel = 99;
        });
        Frames(1);
        Press(*g.menuScreen->playButton);
        Frames(1);
        // The last level's button is on the second page of the selection.
        if (c.level == 2) manager->nextPageButton->Click();
        LevelButton(c.level).Click();
        // Levels mode counts the package's size as experience from its start.
        g.currentBombAmount = c.cutterAt == 99 ? 0 : c.cutterAt - 3;
        // For the tool case the count was set back to 3 - 3 = 0, so the three bombs bring it to
        // exactly 3, the cutter's threshold. Left at the package's size, it would start at 3 and
        // overshoot. The size is read once, before the first bomb.
        for (int b = static_cast<int>(g.bombs.size()); b > 0; --b)
            DefuseBomb(g);
        ASSERT_EQ(g.currentGameState, State::RankUp);
        EXPECT_EQ(g.rankUpText->text, std::to_string(c.level + 2));
        EXPECT_EQ(g.rankUpBroughtText->text, c.brought);
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

}  // namespace
}  // namespace fb::test
