// The settings screen on the built-in game: reached from the menu and the
// pause panel, each entry stored and applied at once, kept across a restart
// (the desktop's file) and a reload (the page's storage), the back key, and
// the runs made with an assist kept apart from the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "built_in_game.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "game/settings/assisted_records.h"
#include "game/settings/player_settings.h"
#include "platform/storage/file_settings.h"
#include "platform/storage/text_store_settings.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

const Vec2 kPhone{1080, 2400};
const std::string kCard = "Settings/Panel/Card/";

std::string TextOf(BuiltInGame& game, const std::string& path) {
    Object* o = game.scene.Find(path);
    UIText* text = o ? o->GetComponent<UIText>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// The page's local storage: texts by key, kept by the test across reloads.
struct PageStorage : TextStore {
    explicit PageStorage(std::map<std::string, std::string>* texts) : texts(texts) {}
    bool Read(const std::string& key, std::optional<std::string>& text, std::string&) override {
        auto it = texts->find(key);
        text = it == texts->end() ? std::nullopt : std::optional<std::string>(it->second);
        return true;
    }
    bool Write(const std::string& key, const std::string& text, std::string&) override {
        (*texts)[key] = text;
        return true;
    }
    std::map<std::string, std::string>* texts;
};

class SettingsScreenTest : public testing::Test {
protected:
    SettingsScreenTest() {
        storeLog.sink = [](const LogEntry&) {};
    }
    void Open(BuiltInGame& game) {
        game.Frames(20);
        ASSERT_TRUE(game.Tap("MenuCamera/Canvas/Menu/Gear"));
        game.Frames(2);
        ASSERT_TRUE(game.Shown("Settings/Panel"));
    }
    Log storeLog;
};

// Every entry changes its setting at once: the mix, the vibration switch,
// the assists, the language; the screen shows each new state.
TEST_F(SettingsScreenTest, EachEntryIsStoredAndAppliedAtOnce) {
    BuiltInGame game(kPhone);
    Open(game);
    Scene& scene = game.scene;
    EXPECT_EQ(TextOf(game, kCard + "MusicVolume"), "100%");
    EXPECT_EQ(TextOf(game, kCard + "SlowClockToggle/Label"), "OFF") << "assists start off";
    EXPECT_FLOAT_EQ(scene.audioMix.music, 1);

    struct Step {
        const char* button;
        std::function<bool()> applied;
    };
    const Step steps[] = {
        {"MusicToggle", [&] { return scene.audioMix.music == 0; }},
        {"EffectsQuieter", [&] { return std::abs(scene.audioMix.effects - 0.9f) < 1e-6f; }},
        {"VibrationToggle", [&] { return !VibrationOn(scene); }},
        {"SlowClockToggle", [&] { return CountdownRate(scene) == kSlowClockRate; }},
        {"TapToHoldToggle", [&] { return HoldsLatch(scene); }},
        {"ColourBlindToggle", [&] { return !scene.colourSwap.pairs.empty(); }},
        {"Language", [&] { return scene.localization.CurrentLanguage() == "Portuguese"; }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        EXPECT_TRUE(game.Tap(kCard + s.button));
        EXPECT_TRUE(s.applied());
    }
    game.Frames(2);
    EXPECT_EQ(TextOf(game, kCard + "MusicToggle/Label"), "DESLIGADO");
    EXPECT_EQ(TextOf(game, kCard + "EffectsVolume"), "90%");
    EXPECT_EQ(TextOf(game, kCard + "ColourBlindToggle/Label"), "LIGADO");
    EXPECT_EQ(TextOf(game, kCard + "Language/Label"), "PORTUGUÊS");
    EXPECT_TRUE(game.Shown("MenuCamera/Canvas/Menu/Language/Spanish"))
        << "the menu's button offers the next language, as after its own press";
    // The music playing under the screen is silent now.
    auto& audio = dynamic_cast<NullAudioBackend&>(*scene.audio);
    int musicVoices = 0;
    for (const AudioRequest& r : audio.Requests()) {
        const AudioVoice* v = audio.FindVoice(r.voice);
        if (r.kind != AudioRequestKind::Play || r.clip != "music" || !v) continue;
        ++musicVoices;
        EXPECT_EQ(v->volume, 0);
    }
    EXPECT_EQ(musicVoices, 1);

    // Volumes stop at their ends.
    for (int i = 0; i < 12; ++i)
        game.Tap(kCard + "EffectsLouder");
    EXPECT_EQ(TextOf(game, kCard + "EffectsVolume"), "100%");
    EXPECT_EQ(scene.settings->GetInt(kEffectsVolumeKey), 100);
    game.Tap(kCard + "Done");
    EXPECT_FALSE(game.Shown("Settings/Panel"));
}

// What the player set is there after a restart of the desktop game (the
// settings file) and a reload of the page (its local storage).
TEST_F(SettingsScreenTest, SettingsSurviveARestartAndAReload) {
    const fs::path file = fs::temp_directory_path() /
                          ("fusebox-settings-screen-" + std::to_string(::getpid()) + ".json");
    std::map<std::string, std::string> page;
    struct Store {
        const char* name;
        std::function<std::unique_ptr<Settings>()> open;
    };
    const Store stores[] = {
        {"desktop file", [&] { return std::make_unique<FileSettings>(file, storeLog); }},
        {"page storage",
         [&] {
             return std::make_unique<TextStoreSettings>(std::make_unique<PageStorage>(&page),
                                                        "fusebox.settings", storeLog);
         }},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.name);
        fs::remove(file);
        page.clear();
        {
            BuiltInGame first(kPhone, {}, store.open());
            Open(first);
            for (const char* button : {"MusicQuieter", "EffectsToggle", "TapToHoldToggle"})
                first.Tap(kCard + button);
        }
        BuiltInGame again(kPhone, {}, store.open());
        again.Frames(2);
        EXPECT_FLOAT_EQ(again.scene.audioMix.music, 0.9f) << "applied with the scene";
        EXPECT_FLOAT_EQ(again.scene.audioMix.effects, 0);
        EXPECT_TRUE(HoldsLatch(again.scene));
        Open(again);
        EXPECT_EQ(TextOf(again, kCard + "MusicVolume"), "90%");
        EXPECT_EQ(TextOf(again, kCard + "EffectsToggle/Label"), "OFF");
        EXPECT_EQ(TextOf(again, kCard + "TapToHoldToggle/Label"), "ON");
        EXPECT_EQ(TextOf(again, kCard + "SlowClockToggle/Label"), "OFF");
    }
    fs::remove(file);
}

// A stored value out of range (a damaged or hand-edited file) is clamped
// with a warning naming it; the game plays on.
TEST_F(SettingsScreenTest, AStoredValueOutOfRangeIsClampedWithAWarning) {
    auto store = std::make_unique<MemorySettings>();
    store->SetInt(kMusicVolumeKey, 5000);
    store->SetInt(kSlowClockKey, -3);
    BuiltInGame game(kPhone, {}, std::move(store));
    game.scene.log.capture = true;
    ApplyPlayerSettings(game.scene);
    EXPECT_FLOAT_EQ(game.scene.audioMix.music, 1);
    EXPECT_EQ(CountdownRate(game.scene), 1.0f) << "-3 reads as off";
    int warnings = 0;
    for (const LogEntry& e : game.scene.log.entries)
        warnings +=
            e.level == LogLevel::Warning && e.text.find("MusicVolume is 5000") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// From the pause panel the screen opens over the stopped game; the back key
// closes it first and leaves the game paused, and a second press goes on
// with the back key's own rule.
TEST_F(SettingsScreenTest, FromThePausePanelTheBackKeyClosesTheScreenFirst) {
    BuiltInGame game(kPhone);
    game.Frames(20);
    game.Tap("MenuCamera/Canvas/Menu/Endless");
    game.Frames(30);
    game.Controller()->OnInstructionsClick();
    game.Frames(10);
    ASSERT_TRUE(game.Tap("MainCamera/Canvas/Game/PauseButton"));
    game.Frames(2);
    ASSERT_TRUE(game.Tap("MainCamera/Canvas/Game/Pause/Card/Settings"));
    EXPECT_TRUE(game.Shown("Settings/Panel"));
    const float timeLeft = game.Controller()->timeLeft;
    game.Frames(60);
    EXPECT_EQ(game.Controller()->timeLeft, timeLeft) << "the clock stays stopped";

    game.scene.input.keysDown = {Key::Escape};
    game.Frames(1);
    game.scene.input.keysDown.clear();
    EXPECT_FALSE(game.Shown("Settings/Panel"));
    EXPECT_TRUE(game.Controller()->gamePaused);
    EXPECT_TRUE(game.Shown("MainCamera/Canvas/Game/Pause"));
}

// A level finished with an assist shows the assist mark in place of its
// tick; an Endless run with one is kept as the assisted best, and the plain
// best stays as it was.
TEST_F(SettingsScreenTest, RunsWithAnAssistAreMarkedAndKeptApart) {
    BuiltInGame game(kPhone);
    Scene& scene = game.scene;
    game.Frames(20);
    scene.settings->SetInt(kSlowClockKey, 1);

    game.Tap("MenuCamera/Canvas/Menu/Play");
    game.Frames(30);
    game.Tap("LevelsCamera/Canvas/Levels/Pages/Page0/Level1");
    game.Frames(60);
    for (int round = 0; round < 40; ++round) {
        BombGameManager* g = game.Controller();
        if (g->currentGameState == BombGameManager::GameState::RankUp) break;
        if (g->currentGameState == BombGameManager::GameState::Ready) g->OnInstructionsClick();
        if (g->currentGameState == BombGameManager::GameState::Play) game.SolveBomb();
        game.Frames(60);
    }
    EXPECT_TRUE(LevelFinishedOnlyAssisted(*scene.settings, 0));
    auto* casual = dynamic_cast<BombGameManagerCasual*>(game.Controller());
    ASSERT_NE(casual, nullptr);
    casual->ReturnToLevelSelection(true);
    game.Frames(10);
    Object* icon = scene.Find("LevelsCamera/Canvas/Levels/Pages/Page0/Level1/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<UIImage>()->sprite, "assist");

    casual->ReturnToStartMenu();
    game.Frames(10);
    game.Tap("MenuCamera/Canvas/Menu/Endless");
    game.Frames(30);
    casual->OnInstructionsClick();
    game.Frames(5);
    game.SolveBomb();
    game.Frames(200);
    casual->TimeOver();
    game.Frames(200);
    casual->RefuseSecondChance();
    game.Frames(300);
    EXPECT_EQ(scene.settings->GetInt(kAssistedBestEndlessKey), 1);
    EXPECT_EQ(scene.settings->GetInt(BombGameManagerCasual::kBestEndlessKey), 0);
    EXPECT_TRUE(game.Shown("MainCamera/Canvas/Game/EndlessSummary/Card/AssistMark"));
    game.Tap("MainCamera/Canvas/Game/EndlessSummary/Card/Menu");
    game.Frames(10);
    EXPECT_TRUE(game.Shown("MenuCamera/Canvas/Menu/AssistedBest"));
    EXPECT_EQ(TextOf(game, "MenuCamera/Canvas/Menu/AssistedBest/Count"), "1");
    EXPECT_EQ(TextOf(game, "MenuCamera/Canvas/Menu/Best/Count"), "0");
}

}  // namespace
}  // namespace fb::test
