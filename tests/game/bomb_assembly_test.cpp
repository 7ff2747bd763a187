// Bomb assembly: packages, the bomb made from its template, which modules are
// solved in which order, the countdown length and its clock text, the
// rotation hint and the hand tool, and the check of bomb templates.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "controller_scene.h"

namespace fb::test {
namespace {

// Builds bomb templates and packages in a test scene, hands them to a BombGameManager and checks
// what its setup made of them through its public fields. Tests that start a game first make the
// manager, whose callback fills in its settings, then run one frame and only then call StartGame;
// PlayBomb bundles these steps for a single template. Where a loop makes one manager per case, the
// old one is destroyed and flushed before the next is made. Random choices are checked by repeated
// draws, so that a missing shuffle shows.
class BombAssemblyTest : public ControllerScene {
protected:
    // A started game whose first bomb is `bomb` (fixed as the only bomb of rank 0).
    BombGameManager& PlayBomb(BombInfo& bomb) {
        BombGameManager& g = MakeGame([&](BombGameManager& b) {
            b.levelBombs = {Ref<BombsLevelConfig>(&MakePackage("Only", {&bomb}))};
        });
        Frames(1);
        g.StartGame(0);
        return g;
    }
    // The order drawn for a bomb that is current, without setting it up again.
    static std::vector<int> Sorted(std::vector<int> v) {
        // Works on its own copy, so the mandatory-module test can still record the unsorted order
        // afterwards.
        std::sort(v.begin(), v.end());
        return v;
    }
};

// Module i gets times[i]. Callers that check sums pass powers of two: any two different choices of
// modules then give different totals, and a wrong choice shows in levelTime.
std::vector<ModuleSpec> Timed(std::vector<float> times) {
    std::vector<ModuleSpec> out;
    for (float t : times)
        out.push_back({ModuleType::Button, t, false, ""});
    return out;
}

TEST_F(BombAssemblyTest, TheBombIsACopyOfItsTemplateWiredToTheController) {
    BombInfo& bomb = SimpleBomb("Bomb", 3);
    BombGameManager& g = MakeGame([&](BombGameManager& b) {
        b.levelBombs = {Ref<BombsLevelConfig>(&MakePackage("Only", {&bomb}))};
        b.bombScenePosition = {1, 2, 3};
    });
    Frames(1);
    g.StartGame(0);
    ASSERT_TRUE(g.currentBomb);
    Object& copy = g.currentBomb->Owner();
    EXPECT_NE(&copy, &bomb.Owner());
    EXPECT_EQ(g.BombObject(), &copy);
    EXPECT_EQ(copy.Position(), Vec3(1, 2, 3));
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared with 1, not the components.
    EXPECT_GT(std::abs(glm::dot(copy.Rotation(), bomb.Owner().Rotation())), 0.99999f);
    EXPECT_EQ(g.targetBombRotation, copy.Rotation());
    for (auto& m : g.currentBomb->_modules) {
        EXPECT_TRUE(m->Owner().IsDescendantOf(copy));
        // Exactly one listener each: with none the controller would not hear of the module, and
        // with two a single event would be handled twice.
        EXPECT_EQ(m->OnCompleted.size(), 1u);
        EXPECT_EQ(m->OnFailed.size(), 1u);
    }
    EXPECT_EQ(g.GetCurrentModule(), g.ModuleAt(0));
    // modulesSolved is the position of the current module in the order. The bomb has positions 0
    // to 2, so 3 means that nothing is left to solve and no module may be returned.
    g.modulesSolved = 3;
    EXPECT_EQ(g.GetCurrentModule(), nullptr);

    // Switched on by hand first, so that the check below cannot pass merely because the modules
    // were inactive anyway.
    for (auto& m : g.currentBomb->_modules)
        m->moduleActive = true;
    g.currentBomb->DeactivateModules();
    for (auto& m : g.currentBomb->_modules)
        EXPECT_FALSE(m->moduleActive);
}

TEST_F(BombAssemblyTest, FixedOrderPlaysTheFirstModulesAndCountsOnlyThem) {
    BombInfo& bomb = MakeBomb("Fixed", Timed({1, 2, 4, 8}), 2);
    bomb.fixedModuleOrder = true;
    bomb.extraTime = 10;
    BombGameManager& g = PlayBomb(bomb);
    // The order still lists all four modules; modulesToSolve is what limits play to the first two.
    EXPECT_EQ(g.modulesOrder, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g.modulesToSolve, 2);
    // 10 extra seconds plus 1 and 2 for the first two modules. Counting all four would give 25.
    EXPECT_FLOAT_EQ(g.levelTime, 13);
    EXPECT_FLOAT_EQ(g.timeLeft, 13);
    EXPECT_FALSE(g.hasPlate);
}

TEST_F(BombAssemblyTest, BlockingPanelAddsItsTimeToTheChosenModules) {
    BombInfo& bomb = MakeBomb("Plated", Timed({1, 2, 4, 8}), 2);
    bomb.extraTime = 0.5f;
    Object& plate = scene.CreateObject("Plate", &bomb.Owner());
    plate.AddComponent<ModuleClass>().moduleTime = 16;
    bomb.blockingPanel = plate;
    BombGameManager& g = PlayBomb(bomb);
    EXPECT_TRUE(g.hasPlate);
    ASSERT_EQ(g.modulesOrder.size(), 2u);
    const float times[] = {1, 2, 4, 8};
    // 16.5 is the plate's 16 plus the extra 0.5. Which two modules are drawn is random, so their
    // times are looked up by index: modules 0 and 3, for example, give 16.5 + 1 + 8 = 25.5.
    EXPECT_FLOAT_EQ(g.levelTime, 16.5f + times[g.modulesOrder[0]] + times[g.modulesOrder[1]]);
    EXPECT_EQ(g.gameScreen->clockText->text, BombGameManager::ClockText(g.levelTime));
}

TEST_F(BombAssemblyTest, MandatoryModulesAreAlwaysPlayedInRandomOrder) {
    struct Case {
        std::vector<int> mandatory;
        std::vector<int> played;  // sorted
    };
    // The second case names four modules for three places: the first three entries, 3, 0 and 2,
    // are played and the last one, 1, is dropped.
    for (Case c : {Case{{4, 1, 2}, {1, 2, 4}}, Case{{3, 0, 2, 1}, {0, 2, 3}}}) {
        BombInfo& bomb = MakeBomb("Mandatory", Timed({1, 1, 1, 1, 1}), 3);
        bomb.mandatoryModulesID = c.mandatory;
        BombGameManager& g = PlayBomb(bomb);
        std::set<std::vector<int>> orders;
        // Three modules have six possible orders, so with a working shuffle 30 equal draws are
        // practically impossible.
        for (int i = 0; i < 30; ++i) {
            std::vector<int> order = g.RandomizeModuleOrder(0);
            EXPECT_EQ(Sorted(order), c.played);
            orders.insert(order);
        }
        EXPECT_GT(orders.size(), 1u) << "the order is shuffled";
        scene.Destroy(&g.Owner());
        scene.FlushDestroyed();
    }
}

TEST_F(BombAssemblyTest, RandomModulesAreDistinctAndRepeatWithTheSeed) {
    BombInfo& bomb = MakeBomb("Random", Timed({1, 1, 1, 1, 1, 1}), 4);
    BombGameManager& g = PlayBomb(bomb);
    auto run = [&](uint64_t seed) {
        // Reseeding before each run is what makes the five draws repeatable; without it the second
        // run would carry on from where the first left the generator.
        scene.SeedAll(seed);
        std::vector<std::vector<int>> orders;
        for (int i = 0; i < 5; ++i)
            orders.push_back(g.RandomizeModuleOrder(0));
        return orders;
    };
    const auto first = run(7);
    for (auto& order : first) {
        EXPECT_EQ(order.size(), 4u);
        // A set drops duplicates, so a size of 4 proves that no module was drawn twice.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 4u);
    }
    EXPECT_EQ(run(7), first);
}

TEST_F(BombAssemblyTest, ACountBeyondTheModulesEndsAndIsReported) {
    struct Case {
        int modulesToSolve;
        int played;
    };
    // The bomb has three modules: 5 is cut down to 3, while 0 and -2 are raised to 1, so there is
    // always something to solve.
    for (Case c : {Case{5, 3}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.modulesToSolve);
        // Cleared so that the message looked for below must come from this case.
        scene.log.entries.clear();
        BombInfo& bomb = MakeBomb("Overfull", Timed({1, 2, 4}), c.modulesToSolve);
        BombGameManager& g = PlayBomb(bomb);
        EXPECT_EQ(g.modulesToSolve, c.played);
        EXPECT_EQ(g.modulesOrder.size(), static_cast<size_t>(c.played));
        EXPECT_TRUE(
            scene.log.Contains("bomb Overfull asks for " + std::to_string(c.modulesToSolve)));
        // The check of the template rejects the same counts that the running game only corrects
        // and reports.
        EXPECT_NE(bomb.ConfigurationProblem(), "");
        scene.Destroy(&g.Owner());
        scene.FlushDestroyed();
    }
}

TEST_F(BombAssemblyTest, ConfigurationProblemNamesWhatIsWrong) {
    struct Case {
        int modulesToSolve;
        std::vector<int> mandatory;
        bool plateWithoutModule;
        const char* problem;  // "" for a sound template
    };
    // With three modules the valid indices are 0 to 2, which is why entry 3 is refused. The first
    // case is sound although it names only two mandatory modules for three places: the list may be
    // shorter than the count.
    const Case cases[] = {
        {3, {2, 0}, false, ""},
        {4, {}, false, "modulesToSolve is 4, expected 1 to the number of _modules (3)"},
        {0, {}, false, "modulesToSolve is 0"},
        {2, {3}, false, "mandatoryModulesID entry 0 is 3, not an index of _modules"},
        {2, {1, 1}, false, "mandatoryModulesID lists 1 twice"},
        {2, {}, true, "blockingPanel Plate carries no ModuleClass"},
    };
    for (const Case& c : cases) {
        BombInfo& bomb = MakeBomb("Checked", Timed({1, 1, 1}), c.modulesToSolve);
        bomb.mandatoryModulesID = c.mandatory;
        if (c.plateWithoutModule) bomb.blockingPanel = scene.CreateObject("Plate", &bomb.Owner());
        const std::string problem = bomb.ConfigurationProblem();
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            // Looks for the bomb's name and the complaint separately, so other text may stand
            // around them.
            EXPECT_NE(problem.find("bomb Checked: "), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST_F(BombAssemblyTest, PreorderedPackagesKeepTheirOrderOthersAreShuffled) {
    std::vector<BombInfo*> list;
    std::vector<std::string> listed;
    for (int i = 0; i < 6; ++i) {
        list.push_back(&SimpleBomb("B" + std::to_string(i)));
        listed.push_back("B" + std::to_string(i));
    }
    for (bool preordered : {true, false}) {
        SCOPED_TRACE(preordered ? "preordered" : "shuffled");
        BombGameManager& g = MakeGame([&](BombGameManager& b) {
            b.levelBombs = {Ref<BombsLevelConfig>(&MakePackage("P", list, preordered))};
        });
        Frames(1);
        std::set<std::vector<std::string>> orders;
        for (int game = 0; game < 10; ++game) {
            // Chooses the same package again for each game, which draws a new order and counts one
            // attempt; hence the counter of 10 after the loop.
            g.SetBombPackage(0);
            std::vector<std::string> names = Names(g.bombs);
            if (preordered) {
                EXPECT_EQ(names, listed);
            }
            std::vector<std::string> sorted = names;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, listed) << "every bomb once";
            orders.insert(names);
        }
        // Six bombs have 720 orders, so ten equal shuffles are practically impossible. A
        // preordered package must give exactly one order.
        EXPECT_EQ(orders.size() > 1, !preordered);
        EXPECT_EQ(g.attemptsCounter, 10);
        scene.Destroy(&g.Owner());
        scene.FlushDestroyed();
    }
}

TEST_F(BombAssemblyTest, PackagesBeyondTheLastAndAtMaxRank) {
    BombGameManager& g = MakeGame();
    Frames(1);
    // Keeps the bombs in listed order, so the names can be compared directly below.
    for (auto& p : g.levelBombs)
        p->preordered = true;
    // Only packages 0 to 2 exist; an index beyond them falls back to the last one.
    g.SetBombPackage(7);
    EXPECT_EQ(Names(g.bombs), (std::vector<std::string>{"L2B0", "L2B1", "L2B2", "L2B3", "L2B4"}));

    // After the last rank: every bomb of every rank once, shuffled.
    g.isMaxRank = true;
    g.SetBombPackage(3);
    // The combined package lists the bombs rank by rank, from L0B0 to L2B4. Only the list that is
    // played from it is shuffled, so both are sorted before they are compared.
    std::vector<std::string> all = Names(g.maxRankBombPackage->GetBombsArray());
    EXPECT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front(), "L0B0");
    EXPECT_EQ(all.back(), "L2B4");
    std::vector<std::string> played = Names(g.bombs);
    std::sort(played.begin(), played.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(played, all);
}

TEST_F(BombAssemblyTest, ClockTextShowsWholeSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 9.99 shows 09. Seconds are not carried into minutes,
    // so 125 shows as 00:125, and times below zero stay at 00:00.
    for (Case c :
         {Case{45.7f, "00:45"}, Case{7, "00:07"}, Case{9.99f, "00:09"}, Case{125, "00:125"},
          Case{0, "00:00"}, Case{-0.5f, "00:00"}, Case{-3.5f, "00:00"}})
        EXPECT_EQ(BombGameManager::ClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(BombAssemblyTest, RotationHintOnlyOnTheSecondBombOfTheFirstRank) {
    struct Case {
        GameMode mode;
        int level;
        int progression;
        bool shown;
    };
    BombGameManager& g = MakeGame();
    Frames(1);
    g.StartGame(0);
    // Each case after the first changes just one of mode, level and progression from the case that
    // shows the hint, so each condition is tested by itself.
    for (Case c : {Case{GameMode::Levels, 0, 1, true}, Case{GameMode::Levels, 0, 0, false},
                   Case{GameMode::Levels, 0, 2, false}, Case{GameMode::Levels, 1, 1, false},
                   Case{GameMode::Endless, 0, 1, false}, Case{GameMode::None, 0, 1, false}}) {
        g.gameMode = c.mode;
        g.currentLevel = c.level;
        g.currentLevelProgression = c.progression;
        // Set to the opposite of what is expected, so that the check passes only if SetupNextBomb
        // really switches the hint.
        g.tutorialUI->SetActive(!c.shown);
        g.SetupNextBomb(0);
        EXPECT_EQ(g.tutorialUI->ActiveSelf(), c.shown)
            << EnumName(c.mode) << " level " << c.level << " bomb " << c.progression;
    }
}

// The first bomb and every later one: a tool kept from the last bomb would
// meet the new bomb's first part with a wrong-tool tip.
TEST_F(BombAssemblyTest, EveryBombStartsWithTheHand) {
    BombGameManager& g = MakeGame();
    Frames(1);
    g.StartGame(0);
    for (int experience : {0, 3}) {
        // Puts another tool in the hand first; otherwise the default could pass for a reset.
        g.tool = Tool::Cutter;
        g.currentBombAmount = experience;
        g.SetupNextBomb(0);
        EXPECT_EQ(g.tool, Tool::Hand) << experience;
    }
}

TEST_F(BombAssemblyTest, SetupNextBombRefillsChecksAndMusic) {
    BombGameManager& g = MakeGame([](BombGameManager& b) { b.instructionsChecksAvailable = 2; });
    Frames(1);
    g.StartGame(0);
    // Uses up what the last bomb would have used: the checks, the full music volume and the second
    // chance. The setup has to restore each of them.
    g.currentInstructionsChecksAvailable = 0;
    g.musicAudioSource->SetVolume(0.4f);
    g.secondChanceUsed = true;
    g.SetupNextBomb(1);
    EXPECT_EQ(g.currentInstructionsChecksAvailable, 2);
    EXPECT_EQ(g.instructionsChecksNumber->text, "2");
    EXPECT_FLOAT_EQ(g.musicAudioSource->volume, 0.8f);
    EXPECT_FALSE(g.secondChanceUsed);
}

TEST_F(BombAssemblyTest, AMissingBombEndsTheSetupWithAnError) {
    BombGameManager& g = MakeGame();
    Frames(1);
    g.StartGame(0);
    // Kept to show that the failed setup leaves the current bomb in place instead of clearing it.
    Ref<BombInfo> before = g.currentBomb;
    g.SetupNextBomb(3);
    EXPECT_TRUE(scene.log.Contains("BombGameManager.SetupNextBomb: bombs has no entry 3"));
    EXPECT_EQ(g.currentBomb, before);
}

TEST_F(BombAssemblyTest, RandomBombOfAPackage) {
    BombInfo& a = SimpleBomb("A");
    BombInfo& b = SimpleBomb("B");
    BombsLevelConfig& package = MakePackage("P", {&a, &b});
    // With two bombs and 20 fair draws, the chance of missing one is about 1 in 500,000.
    std::set<std::string> drawn;
    for (int i = 0; i < 20; ++i)
        drawn.insert(package.GetRandomBomb(scene.random)->name);
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));
    BombsLevelConfig& empty = MakePackage("Empty", {});
    // An empty package gives an empty reference and a log entry, so callers have to test the
    // result.
    EXPECT_FALSE(empty.GetRandomBomb(scene.random));
    EXPECT_TRUE(scene.log.Contains("BombsLevelConfig.GetRandomBomb: bombs is empty"));
}

}  // namespace
}  // namespace fb::test
