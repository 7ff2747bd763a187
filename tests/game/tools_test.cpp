// Tools: earned tools, the tool bar and its buttons, the wrong-tool tip and the
// tool pictures on the unlock windows.
#include <functional>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/tool_widgets.h"

namespace fb::test {
namespace {

// A controller with a tool bar (ToolBar/Row/<buttons>) holding a cutter and a
// screwdriver button, a tip line, and a reward window with the tool pictures.
class ControllerToolsTest : public SceneTest {
protected:
    // Builds everything by hand and links it to the controller, so each test starts with no tool
    // earned, both flashes off and both unlock pictures hidden.
    ControllerToolsTest() {
        ctl = &scene.CreateObject("Controller").AddComponent<BombGameManager>();
        ctl->SetEnabled(false);  // only the tool operations are under test
        // ToolUnlockScript::SetTool reaches the controller through this static reference, not
        // through a field, so it must be set before any unlock window is used.
        BombGameManager::instance = ctl;
        ctl->useTools = true;
        ctl->tipsText = &scene.CreateObject("Tip").AddComponent<UIText>();

        // The controller is handed only the two buttons and never the bar, yet SetupTools is
        // expected to hide the bar too. Keep the names and the ToolBar/Row/button nesting as they
        // are.
        bar = &scene.CreateObject("ToolBar");
        Object& row = scene.CreateObject("Row", bar);
        cutter = &Button(row, "Cutter", Tool::Cutter);
        screwdriver = &Button(row, "Screwdriver", Tool::Screwdriver);
        ctl->toolButtons = {&cutter->Owner(), &screwdriver->Owner()};

        // The window is created hidden, as in the scene, so its creation step runs
        // when it is first shown with its pictures in place.
        Object& window = scene.CreateObject("Reward");
        window.SetActive(false);
        unlock = &window.AddComponent<ToolUnlockScript>();
        unlock->cutter = &scene.CreateObject("CutterPicture", &window);
        unlock->screwdriver = &scene.CreateObject("ScrewdriverPicture", &window);
        window.SetActive(true);
        // Messages logged while the scene was being built are dropped, so a test that reads the
        // log sees only its own.
        scene.log.entries.clear();
    }
    // The reference is static and outlives the scene that owns the controller; emptying it here
    // keeps the next test from reaching a destroyed object.
    ~ControllerToolsTest() override { BombGameManager::instance = {}; }

    // Each button owns its three pictures as children. The flash starts hidden and lasts 0.5 s,
    // the length that the frame counts in the flash test are built around.
    ToolChangeButtonInfo& Button(Object& row, const char* name, Tool tool) {
        Object& b = scene.CreateObject(name, &row);
        b.tag = "Tool";
        auto& info = b.AddComponent<ToolChangeButtonInfo>();
        info.tool = tool;
        info.selectedGraphics = &scene.CreateObject("Selected", &b);
        info.unselectedGraphics = &scene.CreateObject("Unselected", &b);
        info.flashObject = &scene.CreateObject("Flash", &b);
        info.flashObject->SetActive(false);
        info.flashDuration = 0.5f;
        return info;
    }
    static bool Shown(const ToolChangeButtonInfo& b) { return b.Owner().ActiveSelf(); }
    // True only when the selected picture is on and the unselected one is off. A button showing
    // both or neither gives false, so a test that needs the exact unselected look checks the two
    // pictures separately.
    static bool DrawnSelected(const ToolChangeButtonInfo& b) {
        return b.selectedGraphics->ActiveSelf() && !b.unselectedGraphics->ActiveSelf();
    }

    // These pointers own nothing: the objects belong to the scene and live as long as it does.
    BombGameManager* ctl = nullptr;
    Object* bar = nullptr;
    ToolChangeButtonInfo* cutter = nullptr;
    ToolChangeButtonInfo* screwdriver = nullptr;
    ToolUnlockScript* unlock = nullptr;
};

TEST_F(ControllerToolsTest, WithoutToolsNothingIsEarnedOrShown) {
    ctl->useTools = false;
    ctl->AddNewTool(Tool::Cutter);
    EXPECT_TRUE(ctl->availableTools.empty());

    ctl->availableTools = {Tool::Cutter};  // even with a tool in the list
    ctl->SetupTools();
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(Shown(*cutter));
    EXPECT_FALSE(Shown(*screwdriver));

    // Switched on by hand first, so the check below proves that SetTool hides the picture and not
    // merely that it was never shown.
    unlock->cutter->SetActive(true);
    unlock->SetTool(Tool::Cutter);
    EXPECT_FALSE(unlock->cutter->ActiveSelf());
    EXPECT_FALSE(unlock->screwdriver->ActiveSelf());
}

// The cutter and the screwdriver come at their own reward levels (here 2 and
// 5 bombs): a rank-up at exactly one of them shows and adds that tool, and a
// game that starts past them has both.
TEST_F(ControllerToolsTest, EachToolIsEarnedAtItsOwnRewardLevel) {
    using Tools = std::vector<Tool>;
    struct Case {
        int bombs;
        const char* rankUpShows;  // the picture on the rank-up card, or ""
        Tools afterRankUp;
        Tools atStart;  // what a game starting with that many bombs has
    };
    // With 3 bombs a rank-up matches neither 2 nor 5, so it shows and adds nothing, while a game
    // starting there has passed 2 but not 5 and gets the cutter alone.
    const Case cases[] = {
        {1, "", {}, {}},
        {2, "CutterPicture", {Tool::Cutter}, {Tool::Cutter}},
        {3, "", {}, {Tool::Cutter}},
        {5, "ScrewdriverPicture", {Tool::Screwdriver}, {Tool::Cutter, Tool::Screwdriver}},
        {6, "", {}, {Tool::Cutter, Tool::Screwdriver}},
    };
    ctl->cutterRewardLevel = 2;
    ctl->screwdriverRewardLevel = 5;
    // Both window references lead to the same object, so whichever one CheckUnlockTool uses, the
    // result is seen on the same two pictures.
    ctl->rankUpUI = &unlock->Owner();
    ctl->rewardUI = &unlock->Owner();
    for (const Case& c : cases) {
        ctl->currentBombAmount = c.bombs;
        // Emptied so that the list afterwards holds just what this rank-up added: at 5 bombs the
        // screwdriver without the cutter.
        ctl->availableTools.clear();
        ctl->CheckUnlockTool();
        // Joins the names of all visible pictures, so two at once match no row. The window is not
        // reset between rows: the 3-bomb row also proves that the cutter picture left by the
        // 2-bomb row is hidden.
        std::string shown;
        for (Object* picture : {unlock->cutter.Get(), unlock->screwdriver.Get()})
            if (picture->ActiveSelf()) shown += picture->name;
        EXPECT_EQ(shown, c.rankUpShows) << c.bombs << " bombs";
        EXPECT_EQ(ctl->availableTools, c.afterRankUp) << c.bombs << " bombs";

        ctl->availableTools.clear();
        // The result is true even with 1 bomb, where no tool is added: having earned nothing is
        // not a failure.
        EXPECT_TRUE(ctl->AddEarnedTools("test"));
        EXPECT_EQ(ctl->availableTools, c.atStart) << c.bombs << " bombs";
    }
}

TEST_F(ControllerToolsTest, SetupShowsEarnedButtonsAndDrawsOnlyTheSelectedOneSelected) {
    struct Case {
        std::vector<Tool> earned;
        Tool selected;
        bool barShown, cutterShown, screwdriverShown;
        bool cutterSelected, screwdriverSelected;
    };
    // With no tool earned the whole bar is hidden. The hand has no button, so selecting it leaves
    // both earned buttons visible and both drawn as unselected.
    const Case cases[] = {
        {{}, Tool::Hand, false, false, false, false, false},
        {{Tool::Cutter}, Tool::Cutter, true, true, false, true, false},
        {{Tool::Cutter, Tool::Screwdriver}, Tool::Screwdriver, true, true, true, false, true},
        {{Tool::Cutter, Tool::Screwdriver}, Tool::Hand, true, true, true, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ctl->availableTools.clear();
        for (Tool t : c.earned)
            ctl->AddNewTool(t);
        ctl->tool = c.selected;
        ctl->SetupTools();
        EXPECT_EQ(bar->ActiveSelf(), c.barShown) << i;
        EXPECT_EQ(Shown(*cutter), c.cutterShown) << i;
        EXPECT_EQ(Shown(*screwdriver), c.screwdriverShown) << i;
        // The pictures of a hidden button are not checked; SetupTools is free to leave them in
        // either state.
        if (c.cutterShown) {
            EXPECT_EQ(DrawnSelected(*cutter), c.cutterSelected) << i;
        }
        if (c.screwdriverShown) {
            EXPECT_EQ(DrawnSelected(*screwdriver), c.screwdriverSelected) << i;
        }
    }
    // The last row left both tools in the list, so a repeated cutter must keep the size at 2.
    ctl->AddNewTool(Tool::Cutter);  // already earned
    EXPECT_EQ(ctl->availableTools.size(), 2u);
}

TEST_F(ControllerToolsTest, SwitchToolSelectsTheButtonsTool) {
    ctl->tool = Tool::Cutter;
    // The tapped object is passed, not a tool: the new tool is read from the ToolChangeButtonInfo
    // on that object.
    ctl->SwitchTool(screwdriver->Owner());
    EXPECT_EQ(ctl->tool, Tool::Screwdriver);
    EXPECT_TRUE(DrawnSelected(*screwdriver));
    EXPECT_FALSE(cutter->selectedGraphics->ActiveSelf());
    EXPECT_TRUE(cutter->unselectedGraphics->ActiveSelf());
}

TEST_F(ControllerToolsTest, WrongToolTipFlashesTheNeededButtonForItsDuration) {
    ctl->ShowToolMessage(Tool::Cutter);
    EXPECT_EQ(ctl->tipsText->text, "Choose the right tool to each action!");
    EXPECT_TRUE(cutter->flashObject->ActiveSelf());
    EXPECT_FALSE(screwdriver->flashObject->ActiveSelf());
    // At 60 frames a second the 0.5 s flash ends at frame 30. Checking at 27 and 33 leaves three
    // frames on either side, so rounding in the frame time cannot change the result.
    Frames(27);  // 0.45 s
    EXPECT_TRUE(cutter->flashObject->ActiveSelf());
    Frames(6);  // 0.55 s
    EXPECT_FALSE(cutter->flashObject->ActiveSelf());

    ctl->HideToolMessage();
    EXPECT_EQ(ctl->tipsText->text, "");
}

TEST_F(ControllerToolsTest, UnlockWindowShowsTheEarnedToolOnly) {
    // Its creation step hid both pictures.
    EXPECT_FALSE(unlock->cutter->ActiveSelf());
    EXPECT_FALSE(unlock->screwdriver->ActiveSelf());
    unlock->SetTool(Tool::Cutter);
    EXPECT_TRUE(unlock->cutter->ActiveSelf());
    EXPECT_FALSE(unlock->screwdriver->ActiveSelf());
    // The second tool must also hide the first one's picture, as the window can be used again
    // without being recreated.
    unlock->SetTool(Tool::Screwdriver);
    EXPECT_FALSE(unlock->cutter->ActiveSelf());
    EXPECT_TRUE(unlock->screwdriver->ActiveSelf());
    unlock->SetTool(Tool::Hand);  // no picture: nothing changes
    EXPECT_TRUE(unlock->screwdriver->ActiveSelf());
}

TEST_F(ControllerToolsTest, MissingReferencesEndTheOperationWithAnError) {
    Object& plain = scene.CreateObject("NotAToolButton");
    struct Case {
        const char* expected;
        std::function<void()> run;
    };
    // The rows run in order and the last two leave their references empty. A new row that needs
    // the tip line or the controller instance has to come before them.
    const Case cases[] = {
        {"BombGameManager.SetupTools: toolButtons entry 2 is empty",
         [&] {
             // The two real buttons hold entries 0 and 1, so the empty one becomes entry 2, the
             // number in the message. It is removed again afterwards for the later rows.
             ctl->toolButtons.push_back(ObjectRef());
             ctl->availableTools = {Tool::Cutter};
             ctl->SetupTools();
             ctl->toolButtons.pop_back();
         }},
        {"BombGameManager.SwitchTool: the tapped tool button has no ToolChangeButtonInfo",
         [&] { ctl->SwitchTool(plain); }},
        {"BombGameManager.SetTipText: tipsText is empty",
         [&] {
             // The message names SetTipText because ShowToolMessage writes the tip through it.
             // Only that step ends early, which the flash check after the loop relies on.
             ctl->tipsText = {};
             ctl->ShowToolMessage(Tool::Cutter);
         }},
        {"ToolUnlockScript.SetTool: BombGameManager.instance is empty",
         [&] {
             BombGameManager::instance = {};
             unlock->SetTool(Tool::Cutter);
         }},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a message left by an earlier row cannot satisfy this one.
        scene.log.entries.clear();
        c.run();
        EXPECT_TRUE(scene.log.Contains(c.expected)) << c.expected;
    }
    // The flash still ran after the tip line failed.
    EXPECT_TRUE(cutter->flashObject->ActiveSelf());
}

}  // namespace
}  // namespace fb::test
