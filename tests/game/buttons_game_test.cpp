// The game in small (tests/content/game) with the bomb of tests/content/buttons
// in its first package, played by script in this process: every kind of this
// family met and solved in one bomb, as a player would, through the real frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/instructions_panel.h"
#include "game/screens/screens.h"
#include "platform/content/content_files.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script.h"

namespace fb::test {
namespace {

const std::string kTests = FUSEBOX_TESTS_DIR;

// The files of `dir`, named by their path inside it.
std::vector<std::pair<std::string, ContentFile>> Folder(const std::string& dir) {
    std::string error;
    std::vector<std::pair<std::string, ContentFile>> out;
    for (ContentFile& f : ReadContentFolder(dir, error)) {
        std::string inside =
            f.name.substr(f.name.find(dir.substr(kTests.size())) + dir.size() - kTests.size() + 1);
        out.push_back({inside, std::move(f)});
    }
    EXPECT_EQ(error, "");
    return out;
}

// tests/content/game, with the files of tests/content/buttons in place of
// those of the same path and the shared spark prefab of the screws.
std::vector<ContentFile> ButtonsGame() {
    auto game = Folder(kTests + "/content/game");
    auto buttons = Folder(kTests + "/content/buttons");
    std::vector<ContentFile> files;
    for (auto& [path, file] : game) {
        bool replaced = false;
        for (auto& [other, unused] : buttons)
            replaced = replaced || other == path;
        if (!replaced) files.push_back(file);
    }
    for (auto& [path, file] : buttons)
        if (path.size() > 5 && path.substr(path.size() - 5) == ".json") files.push_back(file);
    std::string error;
    auto shared = ReadContentFiles({kTests + "/../assets/prefabs/modules/ScrewBurst.json"}, error);
    EXPECT_EQ(error, "");
    files.insert(files.end(), shared.begin(), shared.end());
    return files;
}

struct Played {
    int status;
    std::string out, err;
};

// Plays the script; `inspect` looks at the scene once it has run.
Played Play(const std::string& scriptName, const std::function<void(Scene&)>& inspect = {}) {
    BombGameManager::instance = {};
    Scene scene;
    scene.SeedAll(11);
    RegisterBuiltInClips(scene);
    LoadResult loaded = LoadContent(scene, AllTypes(), ButtonsGame());
    EXPECT_TRUE(loaded.ok) << loaded.problem.Message();
    if (!loaded.ok) return {2, "", loaded.problem.Message()};
    // The screwdriver from the start (its reward level otherwise comes later).
    scene.Find("GameManager")->GetComponent<BombGameManager>()->screwdriverRewardLevel = 0;
    std::string error;
    std::optional<Script> script = LoadScript(kTests + "/scripts/" + scriptName, error);
    EXPECT_TRUE(script) << error;
    if (!script) return {2, "", error};
    HeadlessOptions options;
    options.seed = 11;
    options.screenPointOf = UIScreenPoint;
    std::ostringstream out, err;
    int status = RunScript(scene, *script, options, out, err);
    if (inspect) inspect(scene);
    BombGameManager::instance = {};
    return {status, out.str(), err.str()};
}

TEST(ButtonsGameTest, EveryKindOfTheBombIsSolvedInItsOrderAndTheBombIsDefused) {
    // The instruction window shows one step per module, each with its row.
    struct Step {
        ModuleType item;
        std::string text;
    };
    const Step expected[] = {
        {ModuleType::Button, "PRESS"},        {ModuleType::CoveredButton, "PRESS"},
        {ModuleType::ColoredButton, "PRESS"}, {ModuleType::RemovablePart, "REMOVE"},
        {ModuleType::Batteries, "REMOVE"},    {ModuleType::Button, "PRESS"},
        {ModuleType::HoldButton, "HOLD 2s"},
    };
    std::vector<Step> shown;
    Color tabTint;
    Played r = Play("defuse_buttons_bomb.txt", [&](Scene& scene) {
        auto* game = scene.Find("GameManager")->GetComponent<BombGameManager>();
        for (auto& step : game->gameScreen->instructionsWindow->instructionSteps) {
            InstructionStepItem* item = step ? step->currentItem.Get() : nullptr;
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->Owner().ActiveSelf());
            shown.push_back({item->moduleType, item->styledText->text});
            if (item->moduleType == ModuleType::ColoredButton) tabTint = item->imageToColor->color;
        }
    });
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(shown[i].item, expected[i].item);
        EXPECT_EQ(shown[i].text, expected[i].text);
    }
    EXPECT_EQ(tabTint, (Color{0.96f, 0.82f, 0.16f, 1})) << "the yellow tab's colour";
    ASSERT_EQ(r.status, 0) << r.err;
    // The game in small has no rank bar marks; that line is not this bomb's.
    std::istringstream lines(r.err);
    std::string err, line;
    while (std::getline(lines, line))
        if (line.find("the rank bar has no ProgressionBarUIHelper") == std::string::npos)
            err += line + "\n";
    EXPECT_EQ(err, "") << "no other warning or error on the way";
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.levelTime = 34\n"
              "ButtonsBomb/Button ButtonModuleScript.numberOfTapsNeeded = 1\n"
              "ButtonsBomb/CoveredButton CoveredButtonModuleScript.isCovered = false\n"
              "ButtonsBomb/Fuse FuseAnimationControl.active = true\n"
              "ButtonsBomb/CoveredTapButton ButtonModuleScript.covered = false\n"
              "GameManager BombGameManager.modulesSolved = 6\n"
              "GameManager BombGameManager.targetBombRotation = [0,180,0]\n"
              "ButtonsBomb/ScrewsPanel BlockingPanelScript.screwTaps = [3,3,3,3]\n"
              "MainCamera/Canvas/Game/Tip UIText.text = \"Choose the right tool to each action!\"\n"
              "GameManager BombGameManager.tool = \"Screwdriver\"\n"
              "ButtonsBomb/ScrewsPanel BlockingPanelScript.screwTaps = [1,3,3,3]\n"
              "ButtonsBomb/ScrewsPanel BlockingPanelScript.screwsState = "
              "[false,false,false,false]\n"
              "GameManager BombGameManager.modulesSolved = 6\n"
              "ButtonsBomb/HoldButton/Time TextMesh.text = \"1.0\"\n"
              "ButtonsBomb/HoldButton/Time TextMesh.text = \"OK\"\n"
              "ButtonsBomb/HoldButton ModuleClass.completed = true\n"
              "GameManager BombGameManager.modulesSolved = 7\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n");
}

}  // namespace
}  // namespace fb::test
