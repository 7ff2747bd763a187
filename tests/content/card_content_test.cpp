// The built-in bombs as a player reads them: every module can be told apart
// from the others on its bomb, by what its card shows and what it looks like,
// and a coloured module's card carries the letter printed on the module.
// Each bomb is set up by the game's own controller, as in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/audio/null_audio.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/instructions/card_badges.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/instructions_panel.h"
#include "game/instructions/lookalike_marks.h"
#include "game/modules/module_class.h"
#include "game/modules/module_mark.h"
#include "game/screens/screens.h"

namespace fb {
namespace {

class CardContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.log.capture = true;
        scene.SeedAll(5);
        if (auto* audio = dynamic_cast<NullAudioBackend*>(scene.audio.get()))
            audio->RegisterClip("music", 60);
        std::string error;
        ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, error)) << error;
        Object* controller = scene.Find("GameManager");
        ASSERT_NE(controller, nullptr);
        game = controller->GetComponent<BombGameManager>();
        ASSERT_TRUE(game && !game->levelBombs.empty() && game->levelBombs[0]);
        scene.Step(1.0f / 60);
    }
    void TearDown() override { BombGameManager::instance = {}; }

    // The bomb set up by the controller, alone in its package.
    BombInfo* SetUpBomb(const std::string& name) {
        Object* prefab = scene.FindPrefab(name);
        EXPECT_NE(prefab, nullptr) << name;
        if (!prefab) return nullptr;
        if (game->currentBomb) scene.Destroy(&game->currentBomb->Owner());
        scene.Step(1.0f / 60);
        game->levelBombs[0]->SetBombsArray({prefab->Handle()});
        game->StartGame(0);
        BombInfo* bomb = game->currentBomb.Get();
        EXPECT_TRUE(bomb && bomb->Owner().name.starts_with(name)) << name;
        return bomb;
    }

    // Every card item now shown for a single module: normal steps and crate rows.
    std::vector<InstructionStepItem*> Cards() {
        std::vector<InstructionStepItem*> out;
        InstructionsPanel& panel = *game->gameScreen->instructions;
        for (auto& step : panel.instructionSteps)
            if (step && step->currentItem) out.push_back(step->currentItem.Get());
        for (auto& step : panel.openCrateInstructions)
            if (step && step->openCrate)
                for (auto* row :
                     step->openCrate->Owner().GetComponentsInChildren<InstructionStepItem>())
                    if (row != step->openCrate.Get()) out.push_back(row);
        return out;
    }

    Scene scene;
    BombGameManager* game = nullptr;
};

// The letters printed on a module's parts: its "Letter" and "TagLetter" texts.
std::vector<std::string> PrintedLetters(const Object& module) {
    std::vector<std::string> out;
    for (TextMesh* text : module.GetComponentsInChildren<TextMesh>(true)) {
        const std::string& name = text->Owner().name;
        if (name == "Letter" || name == "TagLetter") out.push_back(text->text);
    }
    return out;
}

TEST_F(CardContentTest, NoTwoModulesOfABombShowTheSameCardAndLookTheSame) {
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "Bomb" + std::to_string(n);
        SCOPED_TRACE(name);
        BombInfo* bomb = SetUpBomb(name);
        ASSERT_NE(bomb, nullptr);
        std::vector<ModuleClass*> modules;
        for (auto& ref : bomb->_modules)
            if (ref) modules.push_back(ref.Get());
        for (size_t i = 0; i < modules.size(); ++i)
            for (size_t j = i + 1; j < modules.size(); ++j)
                EXPECT_FALSE(LookalikeKey(*modules[i]) == LookalikeKey(*modules[j]) &&
                             ModuleMark::Of(*modules[i]) == ModuleMark::Of(*modules[j]))
                    << modules[i]->Owner().name << " and " << modules[j]->Owner().name
                    << " cannot be told apart";
        // A mark is shown on the module and on its card alike.
        for (InstructionStepItem* card : Cards()) {
            if (card->modules.size() != 1 || !card->modules[0]) continue;
            const std::string mark = ModuleMark::Of(*card->modules[0]);
            ASSERT_TRUE(card->badges);
            EXPECT_EQ(card->badges->markBadge->ActiveSelf(), !mark.empty());
            if (!mark.empty()) {
                EXPECT_EQ(card->badges->markText->text, mark);
            }
        }
    }
}

TEST_F(CardContentTest, EachColouredModulesCardCarriesTheLetterPrintedOnIt) {
    int cards = 0;
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "Bomb" + std::to_string(n);
        SCOPED_TRACE(name);
        BombInfo* bomb = SetUpBomb(name);
        ASSERT_NE(bomb, nullptr);
        for (auto& ref : bomb->_modules) {
            if (!ref) continue;
            const ModuleLook look = ref->Look();
            if (!look.coloured) continue;
            EXPECT_FALSE(look.letter.empty()) << ref->Owner().name << ": a colour off the palette";
            for (const std::string& printed : PrintedLetters(ref->Owner()))
                EXPECT_EQ(printed, look.letter) << ref->Owner().name;
        }
        for (InstructionStepItem* card : Cards()) {
            if (card->modules.size() != 1 || !card->modules[0]) continue;
            const ModuleLook look = card->modules[0]->Look();
            if (!look.coloured) continue;
            ASSERT_TRUE(card->badges && card->badges->letter);
            EXPECT_EQ(card->badges->letter->text, look.letter) << card->modules[0]->Owner().name;
            EXPECT_TRUE(card->badges->letter->Owner().ActiveSelf());
            EXPECT_EQ(card->imageToColor->color, look.color) << card->modules[0]->Owner().name;
            ++cards;
        }
    }
    EXPECT_GT(cards, 20) << "the built-in bombs show many coloured cards";
}

TEST_F(CardContentTest, ModulesTheListLeavesOutAreDrawnSwitchedOff) {
    // A module the list does not ask for explodes the bomb when touched: it
    // must look out of play, and no module the list asks for may.
    int dimmed = 0;
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "Bomb" + std::to_string(n);
        SCOPED_TRACE(name);
        BombInfo* bomb = SetUpBomb(name);
        ASSERT_NE(bomb, nullptr);
        const auto& order = game->modulesOrder;
        const auto listedEnd = order.begin() + std::min<size_t>(game->modulesToSolve, order.size());
        for (int i = 0; i < static_cast<int>(bomb->_modules.size()); ++i) {
            const Ref<ModuleClass>& m = bomb->_modules[i];
            if (!m) continue;
            const bool listed = std::find(order.begin(), listedEnd, i) != listedEnd;
            for (MeshRenderer* r : m->Owner().GetComponentsInChildren<MeshRenderer>(true))
                EXPECT_EQ(r->HasFloat("_Dim"), !listed)
                    << m->Owner().name << "/" << r->Owner().name;
            if (!listed) ++dimmed;
        }
    }
    EXPECT_GT(dimmed, 0) << "the built-in bombs carry modules the list leaves out";
}

}  // namespace
}  // namespace fb
