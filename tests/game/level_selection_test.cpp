// The level buttons and their pages: which levels are locked, open and
// completed for a progress, hidden buttons without a level, one start action
// per button after any number of visits, and the page buttons at the ends.
#include "casual_scene.h"

namespace fb::test {
namespace {

// Checks the level buttons by how they look and what they start. Make builds a manager with its
// buttons, pages and level packages, and has to run before Config, which passes those packages on
// with a progress and an action that notes the started index. States then reads the buttons back
// as one letter each. The last test goes through the menu instead, to cover leaving the screen and
// coming back.
class LevelSelectionTest : public CasualScene {
protected:
    // A manager alone: `buttons` buttons, `perPage` to a page, and `levels` packages.
    void Make(int buttons, int perPage, int levels) {
        MakeCasual([](BombGameManagerCasual&) {}, buttons, perPage);
        // Some tests call Make once per case, and levels left from the case before would add to
        // the new count.
        configs.clear();
        for (int i = 0; i < levels; ++i)
            configs.push_back(Ref<BombsLevelConfig>(&MakePackage("C" + std::to_string(i), {})));
        manager->Owner().SetActive(true);
        Frames(1);
    }
    void Config(int progress) {
        manager->ConfigLevels(configs, progress, [this](int i) { started.push_back(i); });
    }
    // "L" locked, "O" open, "C" completed, "-" hidden; one letter per button.
    std::string States() const {
        // A locked button is told by its interactable flag first, then by its icon. A mixed look,
        // such as a "check" icon on an "open" image, gives '?' and fails the comparison instead of
        // passing for a near match.
        std::string out;
        for (LevelSelectorHelper* s : selectors) {
            if (!s->Owner().ActiveSelf())
                out += '-';
            else if (!s->levelButton->interactable)
                out += s->icon->sprite == "lock" ? 'L' : '?';
            else if (s->icon->sprite == "check" && s->buttonImage->sprite == "done")
                out += 'C';
            else if (s->icon->sprite == "play" && s->buttonImage->sprite == "open")
                out += 'O';
            else
                out += '?';
        }
        return out;
    }
    std::vector<Ref<BombsLevelConfig>> configs;
    std::vector<int> started;
};

TEST_F(LevelSelectionTest, ProgressCompletesTheLevelsBelowItAndOpensTheOneAtIt) {
    struct Case {
        int progress;
        const char* states;
    };
    // Five levels on eight buttons leave the last three hidden. Progress 3 completes indexes 0 to
    // 2, opens 3 and locks 4. Progress 5 and 9 both lie past the last index, so all five are
    // completed and none is open.
    for (Case c :
         {Case{0, "OLLLL---"}, Case{3, "CCCOL---"}, Case{5, "CCCCC---"}, Case{9, "CCCCC---"}}) {
        SCOPED_TRACE(c.progress);
        Make(8, 8, 5);
        Config(c.progress);
        EXPECT_EQ(States(), c.states);
        // Labels count from one: index 4 reads "5".
        EXPECT_EQ(selectors[4]->levelId->text, "5");
        scene.Destroy(&manager->Owner());
        Frames(1);
    }
}

TEST_F(LevelSelectionTest, RevisitingRefreshesTheArtworkAndKeepsOneStartActionPerButton) {
    Make(4, 4, 4);
    Config(0);
    Config(2);
    Config(2);
    EXPECT_EQ(States(), "CCOL");
    selectors[1]->levelButton->Click();
    selectors[3]->levelButton->Click();  // locked: nothing
    // After three Config calls, a start action added on each visit would have noted 1 three times.
    EXPECT_EQ(started, (std::vector<int>{1}));
}

TEST_F(LevelSelectionTest, PageButtonsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        int buttons, perPage;
    };
    // Six buttons at two per page make three pages. Two at two make a single page, where both page
    // buttons must stay hidden and the clicking loop runs zero times.
    for (Case c : {Case{6, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.buttons / c.perPage);
        Make(c.buttons, c.perPage, c.buttons);
        const int pages = c.buttons / c.perPage;
        Button& previous = *manager->previousPageButton;
        Button& next = *manager->nextPageButton;
        EXPECT_FALSE(previous.Owner().ActiveSelf()) << "the first page";
        EXPECT_EQ(next.Owner().ActiveSelf(), pages > 1);
        // The first page is already showing, so three pages take two clicks.
        for (int p = 1; p < pages; ++p)
            next.Click();
        EXPECT_TRUE(manager->levelPages[static_cast<size_t>(pages - 1)]->ActiveSelf());
        EXPECT_FALSE(next.Owner().ActiveSelf()) << "the last page";
        EXPECT_EQ(previous.Owner().ActiveSelf(), pages > 1);
        if (pages > 1) {
            previous.Click();
            EXPECT_TRUE(manager->levelPages[static_cast<size_t>(pages - 2)]->ActiveSelf());
            EXPECT_FALSE(manager->levelPages[static_cast<size_t>(pages - 1)]->ActiveSelf());
            EXPECT_EQ(next.RuntimeListenerCount(), 1);
        }
        scene.Destroy(&manager->Owner());
        Frames(1);
    }
}

TEST_F(LevelSelectionTest, TheScreenKeepsThePageLastShownAcrossVisits) {
    BombGameManagerCasual& g = MakeCasual([](BombGameManagerCasual&) {}, 4, 2);
    Frames(1);
    Press(*g.menuScreen->playButton);
    Frames(1);
    manager->nextPageButton->Click();
    Back();
    Press(*g.menuScreen->playButton);
    Frames(1);
    // Four buttons at two per page give pages 0 and 1, and page 1 was showing when the screen was
    // left.
    EXPECT_TRUE(manager->levelPages[1]->ActiveSelf());
    EXPECT_FALSE(manager->levelPages[0]->ActiveSelf());
}

}  // namespace
}  // namespace fb::test
