// A module's verdict that arrives after its bomb has ended changes nothing, on
// both controllers and for every module kind that can speak late: a hold
// button released (too early, or after a full hold) during the game over, a
// pressure meter or a pull pin that completes then, a keypad or a clock
// confirmed wrong, and any module's plain failure. Each case ends the bomb
// (a module solved out of turn, or the bomb defused), lets the module give
// its verdict the way its own input would, and checks that no second game
// over follows: one explosion, one 800 ms vibration, no error line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../content/plain_game.h"
#include "app/game_setup.h"
#include "engine/audio/null_audio.h"
#include "engine/scene.h"
#include "engine/vibrator.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/modules/button_module_script.h"
#include "game/modules/clock_script.h"
#include "game/modules/keypad_script.h"
#include "game/modules/module_class.h"

namespace fb::test {
namespace {

using State = BombGameManager::GameState;

struct LateCase {
    const char* name;
    const char* bomb;                         // the bomb template that carries the module
    const char* module;                       // the module's object name in the bomb
    std::function<void(ModuleClass&)> speak;  // what the module's own input would do
};

const std::vector<LateCase>& Cases() {
    static const std::vector<LateCase> cases = {
        {"hold released early", "Bomb10", "HoldButton",
         [](ModuleClass& m) { dynamic_cast<ButtonModuleScript&>(m).Use(); }},
        {"hold released after a full hold", "Bomb10", "HoldButton",
         [](ModuleClass& m) {
             auto& b = dynamic_cast<ButtonModuleScript&>(m);
             b.holdedCorrectly = true;
             b.Use();
         }},
        {"keypad confirmed wrong", "Bomb10", "Keypad",
         [](ModuleClass& m) {
             auto& k = dynamic_cast<KeypadScript&>(m);
             k.input = "9999";
             k.Interact(k.confirmButton.Get());
         }},
        {"meter full", "Bomb9", "PressureMeter", [](ModuleClass& m) { m.CompletedModule(); }},
        {"pin pulled", "Bomb9", "PullPin", [](ModuleClass& m) { m.CompletedModule(); }},
        {"clock confirmed wrong", "Bomb11", "Clock",
         [](ModuleClass& m) {
             auto& c = dynamic_cast<ClockScript&>(m);
             c.hourPosition = c.desiredHour % 12 + 1;
             c.Interact(c.confirmButton.Get());
         }},
        {"any module failed", "Bomb9", "WireBlue", [](ModuleClass& m) { m.FailedModule(); }},
    };
    return cases;
}

class LateVerdict {
public:
    explicit LateVerdict(bool twoModes) : twoModes(twoModes) {
        scene.SeedAll(5);
        scene.log.capture = true;
        scene.log.sink = [](const LogEntry&) {};
        RegisterBuiltInClips(scene);
        std::string message;
        loaded = LoadContentFolder(scene, AllTypes(), twoModes ? FUSEBOX_ASSETS_DIR : PlainGame(),
                                   message);
        EXPECT_TRUE(loaded) << message;
        game = BombGameManager::instance.Get();
    }
    ~LateVerdict() { BombGameManager::instance = {}; }

    // The first level plays only `bombName`, at once.
    bool Start(const std::string& bombName) {
        if (!loaded || !game || game->levelBombs.empty() || !game->levelBombs[0]) return false;
        Object* bomb = scene.FindPrefab(bombName);
        if (!bomb) return false;
        game->levelBombs[0]->bombs = {ObjectRef(bomb)};
        Step();
        if (auto* casual = dynamic_cast<BombGameManagerCasual*>(game)) {
            casual->SetNormalMode();
            casual->StartGame(0);
        } else {
            game->StartGame(0);
            game->StartLevel();
        }
        Step();
        return game->currentGameState == State::Play;
    }

    ModuleClass* Module(const std::string& name) {
        for (const Ref<ModuleClass>& m : game->currentBomb->_modules)
            if (m && m->Owner().name == name) return m.Get();
        return nullptr;
    }

    // The list asks for exactly these modules, in this order.
    void Order(const std::vector<ModuleClass*>& first) {
        std::vector<int> order;
        const auto& modules = game->currentBomb->_modules;
        for (ModuleClass* m : first)
            for (int i = 0; i < static_cast<int>(modules.size()); ++i)
                if (modules[i].Get() == m) order.push_back(i);
        game->modulesOrder = order;
        game->modulesToSolve = static_cast<int>(order.size());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60);
    }
    int Explosions() const {
        int n = 0;
        for (const AudioRequest& r : dynamic_cast<NullAudioBackend&>(*scene.audio).Requests())
            n += r.kind == AudioRequestKind::OneShot && r.clip == game->explosion;
        return n;
    }
    int LongVibrations() const {
        int n = 0;
        for (const VibrationRequest& v :
             dynamic_cast<RecordingVibrator&>(*scene.vibrator).Requests())
            n += v.milliseconds == 800;
        return n;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogEntry& e : scene.log.entries)
            if (e.level == LogLevel::Error) errors.push_back(e.text);
        return errors;
    }

    Scene scene;
    bool twoModes;
    bool loaded = false;
    BombGameManager* game = nullptr;
};

TEST(LateVerdictTest, AVerdictAfterAGameOverChangesNothing) {
    for (bool twoModes : {false, true}) {
        for (const LateCase& c : Cases()) {
            SCOPED_TRACE(std::string(twoModes ? "two-mode, " : "plain, ") + c.name);
            LateVerdict run(twoModes);
            ASSERT_TRUE(run.Start(c.bomb));
            ModuleClass* late = run.Module(c.module);
            ASSERT_NE(late, nullptr) << run.game->currentBomb->Owner().name;
            // The list wants some other module first; a third one is solved out of turn.
            std::vector<ModuleClass*> others;
            for (const Ref<ModuleClass>& m : run.game->currentBomb->_modules)
                if (m && m.Get() != late && !m->isBlockedByPanel) others.push_back(m.Get());
            ASSERT_GE(others.size(), 2u);
            run.Order({others[0], late});
            others[1]->CompletedModule();
            ASSERT_EQ(run.game->currentGameState, State::Transition);
            const std::string banner = run.game->gameOverText->text;
            const std::string reason =
                run.game->explosionReasonText ? run.game->explosionReasonText->text : std::string();

            run.Step(10);
            c.speak(*late);
            EXPECT_EQ(run.game->currentGameState, State::Transition);
            EXPECT_EQ(run.game->gameOverText->text, banner);
            if (run.game->explosionReasonText) {
                EXPECT_EQ(run.game->explosionReasonText->text, reason);
            }
            run.Step(330);  // the game over runs out (the built-in return waits 4 s)
            EXPECT_EQ(run.Explosions(), 1);
            EXPECT_EQ(run.LongVibrations(), 1);
            EXPECT_EQ(run.game->currentGameState, twoModes ? State::LevelSelection : State::Menu);
            EXPECT_EQ(run.Errors(), std::vector<std::string>{});
        }
    }
}

TEST(LateVerdictTest, AVerdictAfterTheBombIsDefusedChangesNothing) {
    for (bool twoModes : {false, true}) {
        for (const LateCase& c : Cases()) {
            SCOPED_TRACE(std::string(twoModes ? "two-mode, " : "plain, ") + c.name);
            LateVerdict run(twoModes);
            ASSERT_TRUE(run.Start(c.bomb));
            ModuleClass* late = run.Module(c.module);
            ASSERT_NE(late, nullptr);
            ModuleClass* only = nullptr;
            for (const Ref<ModuleClass>& m : run.game->currentBomb->_modules)
                if (m && m.Get() != late && !m->isBlockedByPanel) only = m.Get();
            ASSERT_NE(only, nullptr);
            run.Order({only});
            only->CompletedModule();  // the bomb's last module: defused
            ASSERT_EQ(run.game->currentGameState, State::Transition);

            run.Step(10);
            c.speak(*late);
            EXPECT_EQ(run.game->currentGameState, State::Transition);
            EXPECT_FALSE(run.game->gameOverObject->ActiveSelf());
            run.Step(200);
            EXPECT_EQ(run.Explosions(), 0);
            EXPECT_EQ(run.Errors(), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace fb::test
