// The wire-order game: the order pop-up, cutting, winning and losing, the
// countdown's clock and beep, the views, the ranking and the high score.
#include <algorithm>

#include "engine/ui/button.h"
#include "game/wireorder/points_animation_manager.h"
#include "game/wireorder/settings_manager.h"
#include "wireorder_scene.h"

namespace fb::test {
namespace {

// One frame at 60 per second, in seconds. Frame counts below turn into times with it: 6 frames are
// 0.1 s.
constexpr float kDt = 1.0f / 60;

// A level row reads as wires, seconds to cut, seconds of pop-up and points: {3, 10, 3, 25} gives 3
// wires, 10 s, a 3 s pop-up and 25 points.
class WireOrderTest : public WireOrderScene {
protected:
    // Play from the menu and close the pop-up at once.
    GameManager& Cutting(std::vector<Level> table) {
        GameManager& g = Build(std::move(table));
        g.menuPlayButton->Click();
        // Closing the pop-up starts the countdown, so the first frame a test runs after this
        // already takes time off the level.
        g.popUpPlayButton->Click();
        return g;
    }
    // Cuts in the right order, since SlotOf(g, i) is the button of the i-th wire to cut. The last
    // click wins the level, but the next one starts a second later, so callers run 61 frames
    // before they look at it.
    void CutAll(GameManager& g) {
        for (int i = 0, n = g.wireAmount; i < n; ++i)
            SlotOf(g, i).Click();
    }
};

TEST_F(WireOrderTest, StartsInTheMenuWithTheRankingFilled) {
    GameManager& g = Build({{3, 10, 3, 10}});
    EXPECT_EQ(GameManager::instance.Get(), &g);
    EXPECT_TRUE(Shown(g.Menu));
    for (auto* hidden : {&g.Game, &g.Score, &g.Ranking})
        EXPECT_FALSE(Shown(*hidden));
    EXPECT_EQ(g.currentLevel, 0);
    EXPECT_EQ(g.gamePoints->text, "0");
    // No stored high score: only the fake players, highest first.
    EXPECT_EQ(RankingRows(g), (std::vector<std::string>{"Ana 200", "Bia 150", "Caio 100", " "}));
}

TEST_F(WireOrderTest, ThePopUpShowsTheOrderThenClosesByItself) {
    // Half a second of pop-up is 30 frames. The checks stand at 29 and 31, which leaves a frame
    // for rounding.
    GameManager& g = Build({{4, 10, 0.5f, 10}});
    g.menuPlayButton->Click();
    EXPECT_TRUE(Shown(g.popUpCanvas));
    EXPECT_TRUE(g.enablePopupCountdown);
    EXPECT_EQ(g.wireAmount, 4);
    // There are six slots whatever the level asks for, so a level of four must hide the last two
    // in the pop-up.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Shown(g.popUpWires[i]), i < 4) << i;
        EXPECT_FALSE(g.wiresButtons[i]->Owner().ActiveInHierarchy()) << "hidden behind the pop-up";
    }
    // initialOrder[i] is the colour to cut at step i, and finalOrder[i] is the slot where the wire
    // of that colour hangs. The two must agree, or the pop-up would tell the player a wrong order.
    for (int i = 0; i < 4; ++i) {
        Color c = g.colors[g.initialOrder[i]].colorData;
        EXPECT_EQ(g.popUpWires[i]->GetComponent<UIImage>()->color, c);
        EXPECT_EQ(g.wires[g.finalOrder[i]]->GetComponent<UIImage>()->color, c);
    }
    Frames(29);  // 29/60 s: still open
    EXPECT_TRUE(Shown(g.popUpCanvas));
    EXPECT_FALSE(g.enableCountdown);
    Frames(2);
    EXPECT_FALSE(Shown(g.popUpCanvas));
    EXPECT_TRUE(Shown(g.gameScore));
    EXPECT_TRUE(g.enableCountdown);
    EXPECT_FALSE(g.enablePopupCountdown);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SlotOf(g, i).Owner().ActiveInHierarchy());
}

TEST_F(WireOrderTest, ThePopUpButtonStartsTheCountdownAtOnce) {
    GameManager& g = Build({{3, 10, 3, 10}});
    g.menuPlayButton->Click();
    Frames(6);
    g.popUpPlayButton->Click();
    // Read after the click, so that the exact comparison below fails if even one more frame is
    // taken off.
    const float left = g.popUpTime;
    EXPECT_TRUE(g.enableCountdown);
    Frames(10);
    EXPECT_EQ(g.popUpTime, left) << "the pop-up countdown does not run on";
    EXPECT_NEAR(g.time, 10 - 10 * kDt, 1e-4);
    // 16 frames have run by now, but the time spent on the pop-up stops at the click: 6 frames,
    // 0.1 s.
    EXPECT_NEAR(g.timeSeeingPopup, 6 * kDt, 1e-4);
}

TEST_F(WireOrderTest, RightCutsRemoveWiresAndTheLastOneScoresAndLeadsOn) {
    // The levels differ in wires and points, so 25 points can come only from the first and 4 wires
    // only from the second.
    GameManager& g = Cutting({{3, 10, 3, 25}, {4, 9, 3, 30}});
    // A slot number: the whole wire, its cut halves, its tips and its button share this index.
    const int first = g.finalOrder[0];
    SlotOf(g, 0).Click();
    EXPECT_FALSE(Shown(g.wires[first]));
    for (auto* shown : {&g.wiresCut, &g.wiresCutTips, &g.wiresCutTipsBack})
        EXPECT_TRUE(Shown((*shown)[first]));
    // Both ends of the cut wire keep its colour: the cut reads as that wire's.
    const Color wire = g.wires[first]->GetComponent<UIImage>()->color;
    for (auto* end : {&g.wiresCut, &g.wiresCutTipsBack})
        EXPECT_EQ((*end)[first]->GetComponent<UIImage>()->color.r, wire.r);
    EXPECT_FALSE(g.wiresButtons[first]->Owner().ActiveInHierarchy());
    // nextWire holds a colour number from initialOrder, not a slot number.
    EXPECT_EQ(g.nextWire, g.initialOrder[1]);
    EXPECT_EQ(Plays("Cut"), 1);
    SlotOf(g, 1).Click();
    SlotOf(g, 2).Click();
    EXPECT_EQ(g.currentScore, 25);
    EXPECT_EQ(g.gamePoints->text, "25");
    EXPECT_FALSE(g.enableCountdown);
    EXPECT_TRUE(g.pointsAnimator->IsTriggerSet("win"));
    EXPECT_TRUE(scene.log.Contains("DISARMED BOMB 1"));
    // The pause after a win is 60 frames: after 59 the old level still stands, after 61 the new
    // one has begun.
    Frames(59);
    EXPECT_EQ(g.currentLevel, 0);
    Frames(2);  // one second later, the next level's pop-up
    EXPECT_EQ(g.currentLevel, 1);
    EXPECT_EQ(g.wireAmount, 4);
    EXPECT_TRUE(Shown(g.popUpCanvas));
    // The log counts levels from 1, so currentLevel 1 reads as level 2.
    EXPECT_TRUE(scene.log.Contains("LEVEL: 2"));
}

TEST_F(WireOrderTest, AWrongCutOrTheTimeOutLosesWithTheScoreView) {
    for (bool timeOut : {false, true}) {
        SCOPED_TRACE(timeOut ? "time out" : "wrong cut");
        // The scene and its audio outlive a pass, so the first pass's explosion must not count in
        // the second.
        Audio().ClearRequests();
        // One second to cut, so that the time-out pass needs about 60 frames.
        GameManager& g = Cutting({{3, 1, 3, 10}});
        if (timeOut)
            Frames(61);  // the time reaches 0 (within a frame of rounding)
        else
            SlotOf(g, 1).Click();  // the second in the order, first
        EXPECT_FALSE(g.enableCountdown);
        EXPECT_TRUE(Shown(g.animGameOver));
        EXPECT_EQ(Plays("Explosion"), 1);
        EXPECT_FALSE(Shown(g.Score));
        Frames(31);  // the explosion clip's 0.5 s
        EXPECT_TRUE(Shown(g.Score));
        EXPECT_FALSE(Shown(g.Game));
        EXPECT_EQ(g.currentCamera, GameManager::Cameras::Score);
        EXPECT_TRUE(scene.log.Contains("LOSE"));
        // The next pass builds its own manager in the same scene, so this one has to go first.
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(WireOrderTest, TheClockShowsWholeSecondsAndBeepsOncePerSecond) {
    GameManager& g = Cutting({{3, 10, 3, 10}});
    EXPECT_EQ(g.clockText->text, "00:10");
    // One frame leaves 9.983 s, which is cut down to 9 and not rounded up to 10. The change of the
    // shown second also gives the first beep.
    Frames(1);
    EXPECT_EQ(g.clockText->text, "00:09");
    EXPECT_EQ(Plays("Beep"), 1);
    // 59 frames in, 9.017 s are left: still the same whole second, so no new beep.
    Frames(58);
    EXPECT_EQ(Plays("Beep"), 1);
    // 61 frames in, 8.983 s are left, so the clock moves to 8 and beeps again.
    Frames(2);
    EXPECT_EQ(g.clockText->text, "00:08");
    EXPECT_EQ(Plays("Beep"), 2);
    // Lost on the frame where the time reaches 0 or less: 600 frames from the start.
    Frames(600 - 61 - 1);
    // 599 frames in, a sixtieth of a second is left and the game still runs.
    EXPECT_TRUE(g.enableCountdown);
    Frames(1);
    EXPECT_FALSE(g.enableCountdown);
    EXPECT_EQ(g.clockText->text, "00:00");
    EXPECT_EQ(Plays("Explosion"), 1);
}

TEST_F(WireOrderTest, SeventyFiveSecondsReadAsSeventyFive) {
    // The clock does not carry seconds into minutes: 75.2 s is cut to 75 and must not read as
    // 01:15.
    GameManager& g = Build({{3, 75.2f, 3, 10}});
    g.menuPlayButton->Click();
    // No frame has run yet: the text is set when the level starts, not at the first tick.
    EXPECT_EQ(g.clockText->text, "00:75");
}

TEST_F(WireOrderTest, TheWireCountIsCappedAtTheSlots) {
    // Nine wires are asked for, but there are six slots to hang them in.
    GameManager& g = Cutting({{9, 10, 3, 10}});
    EXPECT_EQ(g.wireAmount, 6);
    EXPECT_EQ(g.GetLevelWireAmount(0), 6);
    // The win must follow the capped count: six cuts finish the level, with no wait for three
    // wires that do not exist.
    CutAll(g);
    EXPECT_EQ(g.currentScore, 10);
}

TEST_F(WireOrderTest, TapsWhileTheBombExplodesChangeNothing) {
    GameManager& g = Cutting({{3, 10, 3, 10}});
    SlotOf(g, 2).Click();  // wrong: the explosion starts
    SlotOf(g, 1).Click();  // another wrong one
    SlotOf(g, 0).Click();  // and the right ones, which must not defuse it now
    SlotOf(g, 1).Click();
    SlotOf(g, 2).Click();
    EXPECT_EQ(Plays("Explosion"), 1);
    // The last three clicks were the full right order, worth 10 points had the bomb still been
    // live.
    EXPECT_EQ(g.currentScore, 0);
    Frames(40);
    EXPECT_TRUE(Shown(g.Score));
    // Counted one by one, because Contains would also pass if a second loss had been logged.
    int loses = 0;
    for (auto& e : scene.log.entries)
        loses += e.text == "LOSE";
    EXPECT_EQ(loses, 1);
}

TEST_F(WireOrderTest, TheLastLevelRepeatsWithANewOrder) {
    // With one row there is no level to move on to, so a win starts index 0 again. Six wires can
    // be ordered in 720 ways, which makes equal draws rare.
    GameManager& g = Cutting({{6, 10, 3, 10}});
    std::vector<std::vector<int>> orders;
    for (int round = 0; round < 3; ++round) {
        // Copied before the cuts, because the next start draws a new order into the same member.
        orders.push_back(g.initialOrder);
        CutAll(g);
        Frames(61);
        EXPECT_EQ(g.currentLevel, 0);
        g.popUpPlayButton->Click();
    }
    EXPECT_EQ(g.currentScore, 30);
    // Two equal rounds in a row are allowed, since a random draw may repeat. Only three equal
    // orders fail.
    EXPECT_FALSE(orders[0] == orders[1] && orders[1] == orders[2]);
}

TEST_F(WireOrderTest, TheMenuKeepsTheScoreAndPlayAgainResetsIt) {
    // The loss happens on the second level, so that the return to level 0 can be seen.
    GameManager& g = Cutting({{3, 10, 3, 10}, {3, 10, 3, 10}});
    CutAll(g);
    Frames(61);
    g.popUpPlayButton->Click();
    SlotOf(g, 1).Click();
    Frames(31);
    ASSERT_TRUE(Shown(g.Score));
    EXPECT_EQ(g.scorePoints->text, "10");
    g.RestartFromMenu();
    EXPECT_TRUE(Shown(g.Menu));
    g.menuPlayButton->Click();
    // Going through the menu starts the levels over but carries the 10 points on, while Play Again
    // below sets them to 0.
    EXPECT_EQ(g.currentScore, 10);
    EXPECT_EQ(g.currentLevel, 0);
    // The explosion of the lost game must be hidden again, or it would cover the new one.
    EXPECT_FALSE(Shown(g.animGameOver));
    EXPECT_TRUE(g.enablePopupCountdown);

    g.popUpPlayButton->Click();
    SlotOf(g, 1).Click();
    Frames(31);
    g.playAgainButton->Click();
    EXPECT_EQ(g.currentScore, 0);
    EXPECT_EQ(g.scorePoints->text, "0");
    EXPECT_FALSE(Shown(g.Score));
    EXPECT_TRUE(Shown(g.popUpCanvas));
}

TEST_F(WireOrderTest, TheHighScoreIsStoredOnlyWhenStrictlyHigher) {
    // A stored value of 0 stands for no stored entry at all, which must read back as 0.
    struct Case {
        int stored, score;
        int expected;
    };
    for (Case c : {Case{0, 0, 0}, Case{20, 20, 20}, Case{20, 10, 20}, Case{150, 160, 160}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " vs " + std::to_string(c.score));
        // Settings and log belong to the scene and outlive a pass, so both are emptied before the
        // next case.
        scene.settings->DeleteAll();
        if (c.stored) scene.settings->SetInt("HIGHSCORE", c.stored);
        scene.log.entries.clear();
        GameManager& g = Cutting({{3, 10, 3, 10}});
        // Sets the final score directly: the wrong cut that follows ends the game and adds nothing
        // to it.
        g.IncreasePoints(c.score);
        SlotOf(g, 1).Click();
        Frames(31);
        EXPECT_EQ(scene.settings->GetInt("HIGHSCORE"), c.expected);
        // The message may come only with a real change, here 150 to 160. The equal score of 20
        // must not save again.
        EXPECT_EQ(scene.log.Contains("Saved New Highscore"), c.expected != c.stored);
        if (c.expected > 0) {  // the ranking already shows what was stored
            std::vector<std::string> rows = RankingRows(g);
            std::string you = "You " + std::to_string(c.expected);
            EXPECT_NE(std::find(rows.begin(), rows.end(), you), rows.end());
        }
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(WireOrderTest, TheRankingSortsByScoreWithThePlayerFirstAmongEquals) {
    // The same score as Bia's, to show which of two equal rows comes first.
    scene.settings->SetInt("HIGHSCORE", 150);
    GameManager& g = Build({{3, 10, 3, 10}});
    EXPECT_EQ(RankingRows(g),
              (std::vector<std::string>{"Ana 200", "You 150", "Bia 150", "Caio 100"}));
    EXPECT_EQ(SettingsManager::GetHighScore(scene), 150);
    SettingsManager::SaveHighScore(scene, 300);
    EXPECT_EQ(SettingsManager::GetHighScore(scene), 300);
}

TEST_F(WireOrderTest, TheRankingOverTheGameStopsGameTime) {
    GameManager& g = Cutting({{3, 10, 3, 10}});
    Frames(30);
    const float left = g.time;
    // The buttons follow the views they sit on: 0 is the menu's, 1 the game's and 2 the score
    // view's.
    g.openRankingButtons[1]->Click();
    EXPECT_EQ(scene.time.timeScale, 0);
    EXPECT_FALSE(Shown(g.Game));
    EXPECT_TRUE(Shown(g.Ranking));
    Audio().ClearRequests();
    g.wiresAudioPlayer->PlayOneShot("Cut");  // a sound started now plays on in real time
    Frames(600);                             // ten seconds with the ranking open
    EXPECT_EQ(Audio().PlayingCount(), 0);
    // Exactly equal, because at time scale 0 the frames take nothing off the countdown.
    EXPECT_EQ(g.time, left);
    EXPECT_EQ(Plays("Beep"), 0) << "no beep while the clock stands still";
    EXPECT_TRUE(g.enableCountdown);
    g.closeRankingButton->Click();
    EXPECT_EQ(scene.time.timeScale, 1);
    EXPECT_TRUE(Shown(g.Game));
    EXPECT_EQ(g.currentCamera, GameManager::Cameras::Game);
    Frames(1);
    EXPECT_LT(g.time, left);
}

TEST_F(WireOrderTest, TheRankingOverTheExplosionHoldsTheScoreView) {
    GameManager& g = Cutting({{3, 10, 3, 10}});
    SlotOf(g, 1).Click();
    g.openRankingButtons[1]->Click();
    // Two seconds, four times the explosion's length, yet its wait must not move while game time
    // stands still.
    Frames(120);
    EXPECT_FALSE(Shown(g.Score));
    g.closeRankingButton->Click();
    // The ranking opened before any frame of the explosion ran, so the whole half second is still
    // to come.
    Frames(31);
    EXPECT_TRUE(Shown(g.Score));
}

TEST_F(WireOrderTest, TheRankingOverTheMenuOrScoreReturnsToIt) {
    GameManager& g = Build({{3, 10, 3, 10}});
    g.openRankingButtons[0]->Click();
    EXPECT_FALSE(Shown(g.Menu));
    EXPECT_TRUE(Shown(g.Ranking));
    // No countdown runs behind the menu, so game time is not stopped here, unlike over the game.
    EXPECT_EQ(scene.time.timeScale, 1);
    g.closeRankingButton->Click();
    EXPECT_TRUE(Shown(g.Menu));
    EXPECT_FALSE(Shown(g.Ranking));

    // Goes straight to the score view without playing and losing a level.
    g.SetScoreCameraOn();
    g.openRankingButtons[2]->Click();
    EXPECT_FALSE(Shown(g.Score));
    g.closeRankingButton->Click();
    EXPECT_TRUE(Shown(g.Score));
    EXPECT_EQ(g.currentCamera, GameManager::Cameras::Score);
}

TEST_F(WireOrderTest, RandomArrayIsAPermutation) {
    GameManager& g = Build({{3, 10, 3, 10}});
    for (int round = 0; round < 50; ++round) {
        std::vector<int> a = g.RandomArray(6);
        // Sorted, a permutation of six must be exactly 0 to 5, so a repeated or missing number
        // shows up.
        std::sort(a.begin(), a.end());
        EXPECT_EQ(a, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST_F(WireOrderTest, AnInitialLevelOutsideTheTableIsAnErrorLine) {
    // The second argument is the level to start from: index 5 in a table whose one valid index is
    // 0.
    GameManager& g = Build({{3, 10, 3, 10}}, 5);
    g.menuPlayButton->Click();
    EXPECT_TRUE(scene.log.Contains("GameManager.StartLevel: level 5 is not in levels (1 levels"));
    EXPECT_FALSE(g.enableCountdown);
    g.popUpPlayButton->Click();  // nothing to cut, nothing breaks
    Frames(5);
}

TEST_F(WireOrderTest, PointsAnimationManagerStartsTheNextLevelLater) {
    GameManager& g = Build({{3, 10, 3, 10}, {4, 10, 3, 10}});
    // The component is given no reference to g; it has to find the running game itself.
    auto& points = scene.CreateObject("Points").AddComponent<PointsAnimationManager>();
    // Half a second is 30 frames, so the level must still be the old one after 29 and the new one
    // after 31.
    points.timeBeforeNextLevel = 0.5f;
    points.NextLevel();
    Frames(29);
    EXPECT_EQ(g.currentLevel, 0);
    Frames(2);
    EXPECT_EQ(g.currentLevel, 1);
    EXPECT_TRUE(Shown(g.popUpCanvas));
}

}  // namespace
}  // namespace fb::test
