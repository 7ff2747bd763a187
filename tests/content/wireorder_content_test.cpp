// The built-in wire-order scene: it loads, its levels get faster and longer,
// every wire slot is a tap target of phone size, its texts follow the
// language, and the bomb game's menu leads to it and back.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "engine/scene_switch.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/wireorder/game_manager.h"
#include "platform/content/content_files.h"

namespace fb {
namespace {

class WireOrderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::instance = {};
        scene.log.capture = true;
        scene.input.screenSize = {540, 960};  // a small phone, in pixels
        std::string message;
        ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message, "WireOrder"))
            << message;
        scene.Step(1.0f / 60);
        game = GameManager::instance.Get();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override { GameManager::instance = {}; }

    Scene scene;
    GameManager* game = nullptr;
};

TEST_F(WireOrderContentTest, TenLevelsOrMoreGetFasterAndLonger) {
    const std::vector<Level> levels = game->GetLevels();
    ASSERT_GE(levels.size(), 10u);
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].wireAmount, levels[i - 1].wireAmount) << i;
        EXPECT_LE(levels[i].levelTime / levels[i].wireAmount,
                  levels[i - 1].levelTime / levels[i - 1].wireAmount)
            << "seconds per wire, level " << i + 1;
    }
    EXPECT_EQ(levels.back().wireAmount, game->maxWireAmount);
    EXPECT_EQ(game->colors.size(), 6u);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(scene.log.Count(LogLevel::Warning), 0);
}

TEST_F(WireOrderContentTest, EveryWireSlotIsAPhoneSizedTapTarget) {
    game->PlayAgain();
    game->OnClickPlayPopup();
    scene.Step(1.0f / 60);
    // 7 mm on a 5.5 inch 540 x 960 screen is about 35 pixels.
    constexpr float kMinSide = 35;
    std::vector<PixelRect> rects;
    for (auto& button : game->wiresButtons) {
        button->Owner().SetActive(true);
        std::optional<PixelRect> r = button->Owner().GetComponent<UIRect>()->ScreenRect();
        ASSERT_TRUE(r);
        EXPECT_GE(r->Size().y, kMinSide);
        EXPECT_GE(r->Size().x, 200);
        for (const PixelRect& other : rects)
            EXPECT_TRUE(r->min.y >= other.max.y || r->max.y <= other.min.y) << "slots overlap";
        rects.push_back(*r);
    }
}

TEST_F(WireOrderContentTest, TextsFollowTheLanguage) {
    auto title = [&] {
        return scene.Find("MainCamera/Canvas/Menu/Title")->GetComponent<UIText>()->text;
    };
    EXPECT_EQ(title(), "WIRE ORDER");
    ASSERT_TRUE(scene.localization.SetCurrentLanguage("Portuguese"));
    scene.Step(1.0f / 60);
    EXPECT_EQ(title(), "ORDEM DOS FIOS");
}

// Level values no game can be played with are refused by the loader, naming
// the level and the field, before anything runs.
TEST(WireOrderLevelsTest, LevelsOutOfRangeAreAProblemNamingTheField) {
    std::string error;
    const std::vector<ContentFile> builtIn = ReadContentFolder(FUSEBOX_ASSETS_DIR, error);
    ASSERT_EQ(error, "");
    struct Case {
        const char* levels;
        const char* found;
    };
    const Case cases[] = {
        {R"([])", "at least one level (the list is empty)"},
        {R"([{"wireAmount": 0}])", "level 1: wireAmount 0 is not within 1 .. 64"},
        {R"([{}, {"wireAmount": -5}])", "level 2: wireAmount -5 is not within 1 .. 64"},
        {R"([{"levelTime": -1}])", "level 1: levelTime -1 is not within 0.1 .. 5999"},
        {R"([{"levelTime": 3e38}])", "levelTime"},
        {R"([{"timeToShowWireOrder": -2}])", "level 1: timeToShowWireOrder -2"},
        {R"([{"levelPoints": 2000000000}])",
         "level 1: levelPoints 2000000000 is not within 0 .. 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        std::vector<ContentFile> files = builtIn;
        bool replaced = false;
        for (ContentFile& f : files) {
            if (f.name.find("WireOrderLevels.json") == std::string::npos) continue;
            f.text =
                std::string(R"({"asset": {"type": "LevelConfig", "level": )") + c.levels + "}}";
            replaced = true;
        }
        ASSERT_TRUE(replaced);
        LoadResult result = ValidateContent(AllTypes(), files, "WireOrder");
        ASSERT_FALSE(result.ok);
        EXPECT_NE(result.problem.file.find("WireOrderLevels.json"), std::string::npos);
        EXPECT_NE(result.problem.found.find(c.found), std::string::npos)
            << result.problem.Message();
    }
}

TEST(WireOrderLevelsTest, AnInitialLevelBelowOneIsAProblem) {
    std::string error;
    std::vector<ContentFile> files = ReadContentFolder(FUSEBOX_ASSETS_DIR, error);
    ASSERT_EQ(error, "");
    for (const char* level : {"0", "-2147483648"}) {
        SCOPED_TRACE(level);
        std::vector<ContentFile> changed = files;
        for (ContentFile& f : changed) {
            size_t at = f.text.find("\"initialLevel\": 1,");
            if (f.name.find("wireorder.json") != std::string::npos && at != std::string::npos)
                f.text.replace(at, 18, std::string("\"initialLevel\": ") + level + ",");
        }
        LoadResult result = ValidateContent(AllTypes(), changed, "WireOrder");
        ASSERT_FALSE(result.ok);
        EXPECT_NE(
            result.problem.found.find(std::string("initialLevel ") + level + " is not within"),
            std::string::npos)
            << result.problem.Message();
    }
}

TEST(WireOrderSwitchTest, TheBombGameMenuLeadsThereAndBackWithTheHighScore) {
    Scene scene;
    scene.log.capture = true;
    std::string message;
    ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message)) << message;
    scene.Step(1.0f / 60);
    scene.settings->SetInt("HIGHSCORE", 120);
    scene.Find("MenuCamera/Canvas/Menu/WireOrder")->GetComponent<Button>()->Click();
    scene.Step(1.0f / 60);
    ASSERT_NE(scene.Find("WireOrder"), nullptr);
    EXPECT_EQ(scene.Find("GameManager"), nullptr);
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.Find("MainCamera/Canvas/Ranking/Row3/Name")->GetComponent<UIText>()->text,
              "You");

    scene.Find("MainCamera/Canvas/Menu/Back")->GetComponent<Button>()->Click();
    scene.Step(1.0f / 60);
    EXPECT_NE(scene.Find("GameManager"), nullptr);
    EXPECT_EQ(scene.Find("WireOrder"), nullptr);
    EXPECT_EQ(scene.settings->GetInt("HIGHSCORE"), 120);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
    GameManager::instance = {};
}

}  // namespace
}  // namespace fb
