// Endless mode: packages along the difficulty loops, draws that avoid the
// most recent bombs, the modules asked per bomb, the counter shown from the
// second bomb, and the best count kept under its own settings key.
#include "casual_scene.h"

namespace fb::test {
namespace {

using D = PackageDifficulty;

class EndlessModeTest : public CasualScene {
protected:
    // A loop is played once plus its repetitions, so 0 means one package and 1 means two; the last
    // loop in a list goes on regardless of its number.
    static DifficultyLoop Loop(int repetitions, std::vector<D> order, int modules = 1) {
        DifficultyLoop l;
        l.numberOfRepetitions = repetitions;
        l.difficultyOrder = std::move(order);
        l.numberOfModulesToSolve = modules;
        return l;
    }
    // Pool letters of each package: "E0" -> '0'.
    static std::string Pools(const std::vector<ObjectRef>& package) {
        // The second character of a bomb's name is its pool digit, so names need at least two
        // characters. An empty reference shows as '?', which no expected string contains.
        std::string out;
        for (const ObjectRef& b : package)
            out += b ? b->name[1] : '?';
        return out;
    }
};

TEST_F(EndlessModeTest, LoopsArePlayedOnceAndThenRepeatedAndTheLastOneForEver) {
    struct Case {
        const char* what;
        std::vector<DifficultyLoop> loops;
        std::vector<std::string> packages;
    };
    // In the first case Easy with 1 repetition gives two packages and Medium with 0 gives one.
    // Impossible with 5 would end after six, so the seventh "4" shows that the last loop never
    // ends. Within a package the digits follow difficultyOrder, as in "220".
    const std::vector<Case> cases = {
        {"A twice, B once, C for ever",
         {Loop(1, {D::Easy}), Loop(0, {D::Medium}), Loop(5, {D::Impossible})},
         {"0", "0", "1", "4", "4", "4", "4", "4", "4", "4"}},
        {"a single loop", {Loop(3, {D::Medium, D::Easy})}, {"10", "10", "10", "10", "10", "10"}},
        {"two hard bombs, then an easy one",
         {Loop(0, {D::Hard, D::Hard, D::Easy})},
         {"220", "220"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCasual();
        Frames(1);
        auto& setup = *scene.Find("EndlessSetup")->GetComponent<EndlessModeBombSetup>();
        setup.difficultyLoops = c.loops;
        // The reset follows the change of loops, so the progression starts at the first package of
        // the new list.
        setup.ResetEndlessPackageProgression();
        std::vector<std::string> got;
        for (size_t k = 0; k < c.packages.size(); ++k)
            got.push_back(Pools(setup.GetNextEndlessLevelPackage()));
        EXPECT_EQ(got, c.packages);
        // MakeCasual builds the setup and the controller again in the same scene. The old ones go
        // first, so that the next lookup by name finds the new setup.
        scene.Destroy(&setup.Owner());
        scene.Destroy(&BombGameManager::instance->Owner());
        Frames(1);
    }
}

TEST_F(EndlessModeTest, DrawsAvoidTheLastFifteenBombsAcrossRunsUnlessThePoolIsTooSmall) {
    MakeCasual();
    Frames(1);
    auto& setup = *scene.Find("EndlessSetup")->GetComponent<EndlessModeBombSetup>();
    // Pool 0 of 20 bombs: within any 16 consecutive draws none repeats.
    std::vector<BombInfo*> many;
    // Twenty bombs leave at least five to choose from when the last fifteen are barred, so a draw
    // without a repeat is always possible.
    for (int i = 0; i < 20; ++i)
        many.push_back(&SimpleBomb("Many" + std::to_string(i), 1));
    setup.bombsDifficultyPackages[0] = &MakePackage("Many", many);
    setup.difficultyLoops = {Loop(0, {D::Easy, D::Easy})};
    std::vector<std::string> drawn;
    // Ten packages of two bombs make 20 draws a run and 40 in all. Draw 20, the first of the
    // second run, is compared with draws 5 to 19, which fails if the reset clears the memory.
    for (int run = 0; run < 2; ++run) {  // a new run keeps the memory
        setup.ResetEndlessPackageProgression();
        for (int p = 0; p < 10; ++p)
            for (const ObjectRef& b : setup.GetNextEndlessLevelPackage())
                drawn.push_back(b->name);
    }
    // The bound keeps j inside the vector: with 40 draws, i stops at 24 and j at 39.
    for (size_t i = 0; i + 15 < drawn.size(); ++i)
        for (size_t j = i + 1; j <= i + 15; ++j)
            EXPECT_NE(drawn[i], drawn[j]) << i << " and " << j;
    EXPECT_EQ(setup.previousBombs.size(), 15u);

    // A pool of one bomb repeats it after the redraws give up.
    setup.bombsDifficultyPackages[1] = &MakePackage("One", {&SimpleBomb("Only", 1)});
    // The second slot of the package can only be filled by the bomb just drawn, so the call must
    // accept a repeat instead of redrawing for ever.
    setup.difficultyLoops = {Loop(0, {D::Medium, D::Medium})};
    setup.ResetEndlessPackageProgression();
    EXPECT_EQ(Names(setup.GetNextEndlessLevelPackage()),
              (std::vector<std::string>{"Only", "Only"}));
}

TEST_F(EndlessModeTest, ModulesPerBombAreTheLoopsClampedToTheBomb) {
    // Below, inside and above the range: 0 is raised to 1, 2 stays, and 9 is cut to the bomb's 2
    // modules.
    for (int asked : {0, 2, 9}) {
        SCOPED_TRACE(asked);
        BombGameManagerCasual& g = MakeCasual([&](BombGameManagerCasual& game) {
            game.endlessBombsPackages->difficultyLoops = {Loop(0, {D::Easy}, asked)};
        });
        Frames(1);
        Press(*g.menuScreen->endlesModeButton);
        const int expected = std::clamp(asked, 1, 2);  // the pools' bombs have two modules
        EXPECT_EQ(g.modulesToSolve, expected);
        EXPECT_EQ(g.currentBomb->modulesToSolve, expected);
        scene.Destroy(&g.Owner());
        Frames(1);
    }
}

TEST_F(EndlessModeTest, TheCounterShowsFromTheSecondBombAndTheBestCountIsKept) {
    BombGameManagerCasual& g = MakeCasual([](BombGameManagerCasual& game) {
        game.endlessBombsPackages->difficultyLoops = {Loop(0, {D::Easy, D::Medium})};
    });
    Frames(1);
    Press(*g.menuScreen->endlesModeButton);
    EXPECT_FALSE(g.endlessProgression->ActiveSelf()) << "hidden on the first bomb";
    EXPECT_FALSE(g.rankBarUI->Owner().ActiveSelf());
    // A package holds E0 and E1, so the three defused bombs are E0, E1 and the second package's
    // E0. The fourth, an E1, is now waiting and not yet counted.
    for (int b = 0; b < 3; ++b)
        DefuseBomb(g);  // across a package change
    EXPECT_EQ(g.currentGameState, State::Ready) << "no rank-up panel in Endless";
    EXPECT_TRUE(g.endlessProgression->ActiveSelf());
    EXPECT_EQ(g.endlessModeBombCountText->text, "3");
    EXPECT_EQ(g.currentBomb->Owner().name.substr(0, 2), "E1") << "the second package's medium bomb";

    g.OnInstructionsClick();
    // modulesOrder[0] is the index of the module due first. Taking 1 when it is 0, and 0
    // otherwise, always picks a module that is not due, which loses the run.
    g.currentBomb->_modules[g.modulesOrder[0] == 0 ? 1 : 0]->CompletedModule();  // out of turn
    // The return to the menu takes time after the loss, so frames must pass before the state and
    // the stored count are read.
    Frames(125);
    ASSERT_EQ(g.currentGameState, State::Menu);
    EXPECT_EQ(g.highestEndlessBombCount, 3);
    EXPECT_EQ(scene.settings->GetInt("HighestEndlessBombCount"), 3);
    EXPECT_EQ(g.highestEndlessBombCountText->text, "3") << "shown on the menu";
    EXPECT_EQ(scene.settings->GetInt("PlayerOverallProgressNormal"), 0)
        << "Levels progress untouched";

    // This run is lost on its first bomb with a count of 0, so writing the count without comparing
    // it would replace the stored 3.
    Press(*g.menuScreen->endlesModeButton);  // a worse run keeps the best
    EXPECT_EQ(g.endlessModeBombCountText->text, "0");
    g.OnInstructionsClick();
    g.currentBomb->_modules[g.modulesOrder[0] == 0 ? 1 : 0]->CompletedModule();
    Frames(125);
    EXPECT_EQ(scene.settings->GetInt("HighestEndlessBombCount"), 3);
}

}  // namespace
}  // namespace fb::test
