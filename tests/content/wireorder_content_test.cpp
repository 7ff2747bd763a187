// The built-in wire-order scene: it loads, its levels get faster and longer,
// every wire slot is a tap target of phone size with its 3D cable drawn over
// it in its colour, its texts follow the language, and the bomb game's menu
// leads to it and back.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_switch.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/wireorder/game_manager.h"
#include "game/wireorder/wire_look.h"
#include "platform/content/content_files.h"

namespace fb {
namespace {

// Checks the real assets in three ways. The fixture tests load the scene, drive its GameManager
// through the handlers the UI uses, step frames and compare the manager's arrays with what the UI
// and the camera report. The level tests edit content files in memory and expect ValidateContent
// to refuse them. The switch test clicks menu buttons in a Scene of its own. GameManager::instance
// is static and outlives each test's Scene, so it must be cleared around every use, and results
// are read only after a Step.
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
        // A fatal assertion in SetUp keeps the test body from running, so the tests use game
        // without a null check.
        ASSERT_NE(game, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the static reference is dropped while
    // the scene still exists.
    void TearDown() override { GameManager::instance = {}; }

    Scene scene;
    GameManager* game = nullptr;
};

TEST_F(WireOrderContentTest, TenLevelsOrMoreGetFasterAndLonger) {
    const std::vector<Level> levels = game->GetLevels();
    ASSERT_GE(levels.size(), 10u);
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].wireAmount, levels[i - 1].wireAmount) << i;
        // Time may grow from level to level as long as the share per wire does not: 10 s for 4
        // wires followed by 12 s for 5 passes, as 2.5 s drops to 2.4 s. Equal neighbours pass too.
        EXPECT_LE(levels[i].levelTime / levels[i].wireAmount,
                  levels[i - 1].levelTime / levels[i - 1].wireAmount)
            << "seconds per wire, level " << i + 1;
    }
    // Amounts never fall along the list, so the last level holds the largest; matching it to the
    // maximum means no level asks for more wires than that and the top one is reached.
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
        // Switched on by hand so that a slot is measured whether or not the current level uses it.
        button->Owner().SetActive(true);
        std::optional<PixelRect> r = button->Owner().GetComponent<UIRect>()->ScreenRect();
        ASSERT_TRUE(r);
        EXPECT_GE(r->Size().y, kMinSide);
        EXPECT_GE(r->Size().x, 200);
        // Each row is compared with all earlier ones, so every pair is covered once. Only the
        // vertical extent counts, and shared edges are allowed: 100..140 and 140..180 do not
        // overlap.
        for (const PixelRect& other : rects)
            EXPECT_TRUE(r->min.y >= other.max.y || r->max.y <= other.min.y) << "slots overlap";
        rects.push_back(*r);
    }
}

// The bomb is drawn in 3D under the UI rows that take the taps: on every
// screen shape each wire's cable lies across its slot's tap row, in the
// wire's colour with the colour's letter on its tag, and a right cut leaves
// both halves in that colour with the letter still readable.
TEST_F(WireOrderContentTest, EachWireIsACableInItsColourOverItsTapRow) {
    // Indexed by colour number, so colour 2 expects "Y". Reordering the scene's colours means
    // reordering this string.
    const std::string letters = "RBYGWK";  // the scene's colours, in order
    const Vec2 screens[] = {{540, 960}, {1080, 2400}, {1080, 1920}, {1280, 800}};
    for (Vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        // Set before the round starts and the frame is stepped, so both the UI rows and the camera
        // projection are read for this shape. The same scene is replayed for all the shapes.
        scene.input.screenSize = screen;
        game->PlayAgain();
        game->OnClickPlayPopup();
        scene.Step(1.0f / 60);
        Camera* camera = Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        ASSERT_GT(game->wireAmount, 0);
        for (int i = 0; i < game->maxWireAmount; ++i) {
            // The two arrays run in parallel over the cutting order: with finalOrder[0] = 3 and
            // initialOrder[0] = 2, the first wire to cut sits in slot 3 and has colour 2.
            const int slot = game->finalOrder[i], colour = game->initialOrder[i];
            auto* look = game->wires[slot]->GetComponent<WireLook>();
            ASSERT_TRUE(look && look->insulation.size() == 1 && look->letter);
            // The loop runs to the maximum, not to this level's amount, so leftover slots are
            // checked as well: their wires must be hidden.
            if (i >= game->wireAmount) {
                EXPECT_FALSE(game->wires[slot]->ActiveSelf()) << "slot " << slot;
                continue;
            }
            EXPECT_EQ(look->insulation[0]->GetColor(), game->colors[colour].colorData);
            EXPECT_EQ(look->letter->text, letters.substr(colour, 1));
            const std::optional<PixelRect> row =
                game->wiresButtons[slot]->Owner().GetComponent<UIRect>()->ScreenRect();
            ASSERT_TRUE(row);
            const Object& cable = look->insulation[0]->Owner();
            // Points in the cable's own space, at its middle and towards both ends. A tilted or
            // shifted cable could pass at the middle and still leave the row at one end.
            for (float x : {-0.45f, 0.0f, 0.45f}) {
                const Vec3 at = camera->WorldToScreenPoint(cable.TransformPoint({x, 0, 0}), screen);
                EXPECT_TRUE(row->Contains({at.x, at.y}))
                    << "slot " << slot << ": the cable at " << x << " is drawn at " << at.x << ", "
                    << at.y << ", outside its tap row";
            }
        }
        // The first wire cut: its halves keep its colour and its letter.
        const int slot = game->finalOrder[0], colour = game->initialOrder[0];
        // Takes the colour index, not the slot. Colour initialOrder[0] is the one due first, so
        // this counts as a right cut.
        game->OnWireClick(colour);
        scene.Step(1.0f / 60);
        EXPECT_FALSE(game->wires[slot]->ActiveSelf());
        for (const ObjectRef& half : {game->wiresCut[slot], game->wiresCutTipsBack[slot]}) {
            ASSERT_TRUE(half->ActiveInHierarchy()) << half->Path();
            auto* look = half->GetComponent<WireLook>();
            ASSERT_TRUE(look && !look->insulation.empty()) << half->Path();
            EXPECT_EQ(look->insulation[0]->GetColor(), game->colors[colour].colorData);
        }
        // The letter is required on this half only; the loop above checks just activity and colour
        // for both.
        EXPECT_EQ(game->wiresCut[slot]->GetComponent<WireLook>()->letter->text,
                  letters.substr(colour, 1));
        EXPECT_TRUE(game->wiresCutTips[slot]->ActiveInHierarchy());
    }
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

TEST_F(WireOrderContentTest, TextsFollowTheLanguage) {
    // Finds the label again on each call and returns its text by value, so a reading taken before
    // the switch cannot change afterwards.
    auto title = [&] {
        return scene.Find("MainCamera/Canvas/Menu/Title")->GetComponent<UIText>()->text;
    };
    EXPECT_EQ(title(), "WIRE ORDER");
    ASSERT_TRUE(scene.localization.SetCurrentLanguage("Portuguese"));
    // The new text is expected after one frame, not directly after the language call.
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
    // Each entry is a level list and a part of the expected problem text. Levels are numbered from
    // 1, so the second element is reported as level 2. The 3e38 entry matches the field name
    // alone, leaving open how the number is printed.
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
        // A fresh copy per case, so the replaced level file is the only difference from the
        // built-in content.
        std::vector<ContentFile> files = builtIn;
        bool replaced = false;
        for (ContentFile& f : files) {
            if (f.name.find("WireOrderLevels.json") == std::string::npos) continue;
            f.text =
                std::string(R"({"asset": {"type": "LevelConfig", "level": )") + c.levels + "}}";
            replaced = true;
        }
        // If the level file were renamed, the loop would change nothing and the case would test
        // the untouched content; this stops it with a clear cause.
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
            // The search needs this exact spelling and spacing in the scene file, and 18 is the
            // length of the text being replaced, comma included. If it is not found, the content
            // stays unchanged and no initialLevel problem can be reported.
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
    // Stored before the switch, so the score is already there when the other scene builds its
    // ranking.
    scene.settings->SetInt("HIGHSCORE", 120);
    scene.Find("MenuCamera/Canvas/Menu/WireOrder")->GetComponent<Button>()->Click();
    scene.Step(1.0f / 60);
    ASSERT_NE(scene.Find("WireOrder"), nullptr);
    // This is the name of an object in the bomb game's scene, not the GameManager class, which
    // belongs to the wire-order game.
    EXPECT_EQ(scene.Find("GameManager"), nullptr);
    // The click needs one frame to swap the scenes; the ranking row is read only after a second
    // one.
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.Find("MainCamera/Canvas/Ranking/Row3/Name")->GetComponent<UIText>()->text,
              "You");

    scene.Find("MainCamera/Canvas/Menu/Back")->GetComponent<Button>()->Click();
    scene.Step(1.0f / 60);
    EXPECT_NE(scene.Find("GameManager"), nullptr);
    EXPECT_EQ(scene.Find("WireOrder"), nullptr);
    EXPECT_EQ(scene.settings->GetInt("HIGHSCORE"), 120);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
    // This test does not use the fixture, so it clears the static reference itself before its
    // local scene goes away.
    GameManager::instance = {};
}

}  // namespace
}  // namespace fb
