// The controller's sounds and vibration, and the Haptic service behind them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/audio/null_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/vibrator.h"
#include "game/controller/bomb_game_manager.h"
#include "game/feedback/haptic.h"
#include "game/feedback/ui_feedback.h"
#include "game/settings/player_settings.h"

namespace fb::test {
namespace {

// A controller configured as in the game scene: an effects source, a music
// source playing the loop, and the built-in clip names. Its object is
// activated only once it is configured, as a loaded scene would be.
BombGameManager& MakeController(Scene& scene) {
    AudioSource& effects = scene.CreateObject("Effects").AddComponent<AudioSource>();
    AudioSource& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.volume = 0.6f;
    Object& object = scene.CreateObject("GameManager");
    object.SetActive(false);
    auto& gm = object.AddComponent<BombGameManager>();
    gm.bombAudioSource = &effects;
    gm.musicAudioSource = &music;
    gm.musicDefaultVolume = 0.6f;
    gm.explosion = "explosion";
    gm.cutWire = "cutWire";
    gm.bombTimer = "bombTimer";
    gm.reward = "reward";
    gm.defused = "defused";
    gm.removed = "removed";
    gm.pressButton = "pressButton";
    gm.pressKeypad = "pressKeypad";
    gm.switchToggle = "switchToggle";
    object.SetActive(true);
    BombGameManager::instance = &gm;
    return gm;
}

RecordingVibrator& Recorder(Scene& scene) {
    return dynamic_cast<RecordingVibrator&>(*scene.vibrator);
}

class FeedbackTest : public SceneTest {
protected:
    FeedbackTest()
        : audio(dynamic_cast<NullAudioBackend&>(*scene.audio)), gm(MakeController(scene)) {
        RegisterBuiltInClips(scene);
        audio.ClearRequests();
    }
    ~FeedbackTest() override { BombGameManager::instance = {}; }

    NullAudioBackend& audio;
    BombGameManager& gm;
};

TEST_F(FeedbackTest, EachSoundOperationPlaysItsClipOnceAsAOneShotOnTheEffectsSource) {
    struct Case {
        void (BombGameManager::*operation)();
        const char* clip;
    };
    const Case cases[] = {
        {&BombGameManager::PlayExplosionSound, "explosion"},
        {&BombGameManager::PlayTimerBipSound, "bombTimer"},
        {&BombGameManager::PlayWireCutSound, "cutWire"},
        {&BombGameManager::PlayRewardSound, "reward"},
        {&BombGameManager::PlayVictorySound, "defused"},
        {&BombGameManager::PlayRemoveSound, "removed"},
        {&BombGameManager::PlayButtonSound, "pressButton"},
        {&BombGameManager::PlayKeypadSound, "pressKeypad"},
        {&BombGameManager::PlaySwitchSound, "switchToggle"},
    };
    // The one-shot scale is 1: each voice gets the source's own volume.
    gm.bombAudioSource->volume = 0.8f;
    for (const Case& c : cases) {
        audio.ClearRequests();
        // std::invoke rather than (gm.*c.operation)(): g++ 12's UBSan at -O2 reports
        // that form, on a reference member, as a member access within a null
        // pointer; nothing is null (clang's UBSan is silent on both).
        std::invoke(c.operation, gm);
        ASSERT_EQ(audio.Requests().size(), 1u) << c.clip;
        const AudioRequest& r = audio.Requests()[0];
        EXPECT_EQ(r.kind, AudioRequestKind::OneShot) << c.clip;
        EXPECT_EQ(r.clip, c.clip);
        EXPECT_EQ(r.source, "Effects") << c.clip;
        EXPECT_FLOAT_EQ(r.volume, 0.8f) << c.clip;
        EXPECT_FALSE(r.loop) << c.clip;
    }
}

TEST_F(FeedbackTest, TwoEffectsInOneFrameAreBothRecordedAndBothPlay) {
    Frames(2);
    gm.PlayWireCutSound();
    gm.PlayWireCutSound();  // the same clip twice does not cut itself off either
    gm.PlayButtonSound();
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"cutWire", "cutWire", "pressButton"}));
    Frames(1);
    EXPECT_EQ(gm.bombAudioSource->PlayingVoiceCount(), 3);
}

TEST_F(FeedbackTest, LowerMusicHalvesTheCurrentVolumeAndRestoreMusicSetsTheDefault) {
    gm.musicAudioSource->Play();
    VoiceId voice = audio.Requests().back().voice;
    gm.LowerMusic();
    gm.LowerMusic();  // a game over right after a defused bomb halves it again
    EXPECT_FLOAT_EQ(gm.musicAudioSource->volume, 0.15f);
    ASSERT_NE(audio.FindVoice(voice), nullptr);
    EXPECT_FLOAT_EQ(audio.FindVoice(voice)->volume, 0.15f) << "the playing music hears it at once";
    gm.RestoreMusic();
    EXPECT_FLOAT_EQ(gm.musicAudioSource->volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.FindVoice(voice)->volume, 0.6f);
}

TEST_F(FeedbackTest, AnEmptySourceEndsTheOperationWithAnErrorNamingIt) {
    gm.bombAudioSource = {};
    gm.musicAudioSource = {};
    gm.PlayKeypadSound();
    gm.LowerMusic();
    gm.RestoreMusic();
    EXPECT_TRUE(scene.log.Contains("BombGameManager.PlayKeypadSound: bombAudioSource is empty"));
    EXPECT_TRUE(scene.log.Contains("BombGameManager.LowerMusic: musicAudioSource is empty"));
    EXPECT_TRUE(scene.log.Contains("BombGameManager.RestoreMusic: musicAudioSource is empty"));
    EXPECT_TRUE(audio.Requests().empty());
}

TEST_F(FeedbackTest, InteractionShakeAndVibrateReachTheScenesVibrator) {
    Frames(30);
    gm.InteractionShake();
    gm.Vibrate(800);
    const auto& requests = Recorder(scene).Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, VibrationKind::Once);
    EXPECT_EQ(requests[0].milliseconds, 100);
    EXPECT_NEAR(requests[0].time, 0.5, 1e-6) << "game time of the request";
    EXPECT_EQ(requests[1].milliseconds, 800);
}

TEST_F(FeedbackTest, HapticPassesPatternsAndCancelAndHasVibratorAsksNothing) {
    EXPECT_TRUE(Haptic::HasVibrator());
    Haptic::Vibrate({0, 50, 100, 50}, 2);
    Haptic::Cancel();
    const auto& requests = Recorder(scene).Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, VibrationKind::Pattern);
    EXPECT_EQ(requests[0].pattern, (std::vector<int64_t>{0, 50, 100, 50}));
    EXPECT_EQ(requests[0].repeat, 2);
    EXPECT_EQ(requests[1].kind, VibrationKind::Cancel);
}

// The player's switch: while vibration is off nothing reaches the device but
// a cancel (a vibration already going on still stops); on again, all does.
TEST_F(FeedbackTest, VibrationSwitchedOffDropsEveryRequestButCancel) {
    scene.settings->SetInt(kVibrationOffKey, 1);
    Haptic::Vibrate(100);
    Haptic::Vibrate({0, 50, 100, 50}, -1);
    gm.Vibrate(40);
    Haptic::Cancel();
    const auto& requests = Recorder(scene).Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, VibrationKind::Cancel);

    scene.settings->SetInt(kVibrationOffKey, 0);
    Haptic::Vibrate(100);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].milliseconds, 100);
}

// Haptic is process-wide; scenes come and go (as in these tests).
TEST(HapticTest, InitialisesOnFirstUseKeepsItsVibratorAndStartsOverForANewScene) {
    auto first = std::make_unique<Scene>();
    MakeController(*first);
    std::shared_ptr<Vibrator> firstVibrator = first->vibrator;
    int before = Haptic::Initialisations();
    first->Step(1.0f / 60);
    EXPECT_EQ(Haptic::Initialisations(), before)
        << "nothing asks for the vibrator until it is used";

    Haptic::Vibrate(10);
    Haptic::Vibrate(20);
    EXPECT_TRUE(Haptic::HasVibrator());
    EXPECT_EQ(Haptic::Initialisations(), before + 1) << "looked up once, then kept";
    first->vibrator = std::make_shared<RecordingVibrator>();  // the old one still lives (held here)
    Haptic::Vibrate(30);
    EXPECT_EQ(dynamic_cast<RecordingVibrator&>(*firstVibrator).Requests().size(), 3u);

    firstVibrator.reset();
    first.reset();        // the vibrator Haptic kept is gone with its scene
    Haptic::Vibrate(40);  // and with no controller there is no activity: nothing happens
    EXPECT_EQ(Haptic::Initialisations(), before + 1);

    Scene second;
    MakeController(second);
    Haptic::Vibrate(50);
    EXPECT_EQ(Haptic::Initialisations(), before + 2);
    ASSERT_EQ(Recorder(second).Requests().size(), 1u);
    EXPECT_EQ(Recorder(second).Requests()[0].milliseconds, 50);
    BombGameManager::instance = {};
}

// ---- The answer of every control --------------------------------------------------

// A full-screen button on a canvas, and the feedback object of the game scene.
class UIFeedbackTest : public FeedbackTest {
protected:
    UIFeedbackTest() {
        scene.input.screenSize = {1080, 1920};
        Object& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Object& widget = scene.CreateObject("Button", &canvas);
        widget.AddComponent<UIImage>();
        button = &widget.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        Object& object = scene.CreateObject("UIFeedback");
        feedback = &object.AddComponent<UIFeedback>();
        feedback->source = &object.AddComponent<AudioSource>();
        Recorder(scene).ClearRequests();
    }
    void Tap() {
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            scene.input.touches = {{0, {540, 960}, {0, 0}, phase}};
            Frames(1);
        }
        scene.input.touches.clear();
    }
    // What the taps so far were answered with: clip and milliseconds, in order.
    std::vector<std::string> Answers() {
        std::vector<std::string> out;
        const auto& buzz = Recorder(scene).Requests();
        const auto& sounds = audio.Requests();
        for (size_t i = 0; i < std::max(buzz.size(), sounds.size()); ++i)
            out.push_back((i < sounds.size() ? sounds[i].clip + "@" + sounds[i].source : "-") +
                          " " + (i < buzz.size() ? std::to_string(buzz[i].milliseconds) : "-"));
        return out;
    }

    Button* button = nullptr;
    UIFeedback* feedback = nullptr;
    int clicks = 0;
};

TEST_F(UIFeedbackTest, ATakenTapClicksARefusedOneKnocksAndCodeClicksAreSilent) {
    Tap();
    button->interactable = false;
    Tap();
    button->interactable = true;
    button->Click();  // a click from code (content, a script) is no tap of the player
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Answers(),
              (std::vector<std::string>{"uiClick@UIFeedback 100", "uiLocked@UIFeedback 40"}));
}

TEST_F(UIFeedbackTest, TheHookFollowsTheFeedbackThatIsEnabled) {
    Object& other = scene.CreateObject("Other");
    auto& second = other.AddComponent<UIFeedback>();
    second.source = &other.AddComponent<AudioSource>();
    feedback->SetEnabled(false);  // the first one leaves the second one's hook alone
    Tap();
    second.SetEnabled(false);  // none left: taps work, unanswered
    Tap();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Answers(), (std::vector<std::string>{"uiClick@Other 100"}));
}

}  // namespace
}  // namespace fb::test
