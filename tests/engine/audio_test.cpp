/*
 * Checks what audio sources ask of a backend and how long their voices last, using a null backend
 * that records requests and ends voices by registered clip length. The tests start sounds on a
 * source, step frames of 1/60 s, and read the source's playing state or the backend's requests and
 * voices. Requests are recorded at the call, while voices end, and directly written fields and mix
 * changes reach running voices, as frames run.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

class AudioTest : public SceneTest {
protected:
    AudioTest()
        : backend(dynamic_cast<NullAudioBackend*>(scene.audio.get())),
          source(scene.CreateObject("Speaker").AddComponent<AudioSource>()) {
        // A clip is registered as a name and a length in seconds. The length decides when a voice
        // ends, so the frame counts in the tests come from these two values.
        backend->RegisterClip("Beep", 0.5f);
        backend->RegisterClip("Music", 2);
    }
    std::vector<AudioRequestKind> Kinds() const {
        std::vector<AudioRequestKind> out;
        for (auto& r : backend->Requests())
            out.push_back(r.kind);
        return out;
    }
    NullAudioBackend* backend;
    AudioSource& source;
};

TEST_F(AudioTest, TheSceneRecordsWithANullBackendByDefault) {
    ASSERT_NE(backend, nullptr);
}

// Voices run in real time, as a device plays them: a time scale of 0 freezes
// game time but not a sound already started.
TEST_F(AudioTest, VoicesPlayOnInRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        scene.time.timeScale = scale;
        const float gameTimeBefore = scene.time.time;
        source.clip = "Beep";
        source.Play();
        // The clip ends at frame 30. Checking at 29 and 31 leaves out the exact boundary, and the
        // voice is over before the next scale starts another.
        Frames(29);  // 29/60 s of a 0.5 s clip
        EXPECT_TRUE(source.IsPlaying());
        Frames(2);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_NEAR(scene.time.time - gameTimeBefore, 31.0f / 60 * scale, 1e-4);
    }
}

TEST_F(AudioTest, TwoOneShotsInOneFrameAreBothRecordedAndBothPlay) {
    Frames(3);
    source.PlayOneShot("Beep");
    source.PlayOneShot("Beep", 0.5f);
    EXPECT_EQ(backend->PlayedClips(), (std::vector<std::string>{"Beep", "Beep"}));
    ASSERT_EQ(backend->Requests().size(), 2u);
    const AudioRequest& second = backend->Requests()[1];
    EXPECT_EQ(second.kind, AudioRequestKind::OneShot);
    EXPECT_FLOAT_EQ(second.volume, 0.5f);
    EXPECT_NEAR(second.time, 3.0 / 60, 1e-6) << "game time when it was asked for";
    EXPECT_EQ(second.source, "Speaker");
    Frames(1);
    EXPECT_EQ(source.PlayingVoiceCount(), 2);
    EXPECT_FALSE(source.IsPlaying()) << "one-shots are not the main voice";
}

TEST_F(AudioTest, StopEndsTheMainVoiceOnly) {
    source.clip = "Music";
    source.Play();
    source.PlayOneShot("Beep");
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingVoiceCount(), 1);
    EXPECT_EQ(Kinds(),
              (std::vector<AudioRequestKind>{AudioRequestKind::Play, AudioRequestKind::OneShot,
                                             AudioRequestKind::Stop}));
    EXPECT_EQ(backend->Requests().back().clip, "Music");
}

TEST_F(AudioTest, VoicesEndAfterTheClipLengthAtTheirPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying;  // at 60 frames a second
        int framesEnded;
    };
    // The voice lasts 0.5 s / pitch, which is 30, 15 and 60 frames for these pitches, so each pair
    // of counts lies on either side of the end.
    for (Case c : {Case{1, 27, 31}, Case{2, 13, 16}, Case{0.5f, 57, 61}}) {
        source.clip = "Beep";
        source.pitch = c.pitch;
        source.Play();
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(source.IsPlaying()) << "pitch " << c.pitch;
        Frames(c.framesEnded - c.framesStillPlaying);
        EXPECT_FALSE(source.IsPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioTest, PitchChangedMidwayPlaysTheRestAtTheNewRate) {
    source.clip = "Music";  // 2 s
    source.Play();
    Frames(60);          // 1 s of the clip played
    // Only the remaining second is rescaled, giving an end 30 frames from here. Applying the new
    // pitch to the whole 2 s would end the voice at once, and ignoring it would leave 60 more
    // frames.
    source.SetPitch(2);  // the second second takes 0.5 s
    Frames(27);
    EXPECT_TRUE(source.IsPlaying());
    Frames(4);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, LoopingVoicePlaysUntilStopped) {
    source.clip = "Beep";
    source.loop = true;
    source.Play();
    // Ten seconds are twenty passes of the 0.5 s clip.
    Frames(600);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, VolumeAndMuteReachThePlayingMainVoice) {
    source.clip = "Music";
    source.loop = true;
    source.Play();
    VoiceId voice = backend->Requests().back().voice;
    source.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(backend->FindVoice(voice)->volume, 0.3f);
    source.mute = true;  // a field written directly takes effect in the source's step
    Frames(1);
    EXPECT_FLOAT_EQ(backend->FindVoice(voice)->volume, 0);
    // Muting sends 0 to the voice but leaves the source's own volume at 0.3, which returns once
    // mute is off.
    source.SetMute(false);
    source.pitch = 1.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(backend->FindVoice(voice)->volume, 0.3f);
    EXPECT_FLOAT_EQ(backend->FindVoice(voice)->pitch, 1.5f);
}

// The player's mix scales every voice by its source's channel within a frame;
// a muted channel stops its one-shots and starts none, and its main voices
// run on silent (a tune resumes where it is, IsPlaying stays true).
TEST_F(AudioTest, TheMixScalesEachChannelAndAMutedChannelSilencesEveryVoice) {
    AudioSource& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.channel = AudioChannel::Music;
    music.clip = "Music";
    music.loop = true;
    music.volume = 0.5f;
    music.Play();
    const VoiceId tune = backend->Requests().back().voice;
    // This source keeps its default channel, which follows the effects gain, so the two main
    // voices answer to different halves of the mix.
    source.clip = "Music";
    source.loop = true;
    source.Play();
    const VoiceId hum = backend->Requests().back().voice;
    source.PlayOneShot("Beep");
    const VoiceId beep = backend->Requests().back().voice;

    struct Case {
        float musicGain, effectsGain;
        float tuneVolume, humVolume;
        bool beepPlays;
    };
    const Case cases[] = {
        {0.5f, 1, 0.25f, 1, true},  // music at half: its voice at half of its own volume
        {1, 0, 0.5f, 0, false},     // effects muted: the one-shot stops, the hum is silent
        {0, 1, 0, 1, false},        // music muted (the beep stopped above stays stopped)
    };
    // The cases run in order on the same three voices. Together they take 3 frames, far less than
    // the 0.5 s of the one-shot, so its end in the second case is due to the mix and not to its
    // length.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.musicGain << " " << c.effectsGain);
        scene.audioMix = {c.musicGain, c.effectsGain};
        Frames(1);
        EXPECT_FLOAT_EQ(backend->FindVoice(tune)->volume, c.tuneVolume);
        EXPECT_FLOAT_EQ(backend->FindVoice(hum)->volume, c.humVolume);
        EXPECT_EQ(backend->IsPlaying(beep), c.beepPlays);
        EXPECT_TRUE(music.IsPlaying() && source.IsPlaying()) << "main voices run on";
    }

    scene.audioMix = {1, 0};
    const size_t before = backend->Requests().size();
    // No frame runs after the mix is set, so PlayOneShot must read the channel's gain itself. The
    // same holds for the 0.5 below, which is already multiplied into the recorded volume.
    source.PlayOneShot("Beep");
    EXPECT_EQ(backend->Requests().size(), before) << "a muted channel starts no one-shot";
    scene.audioMix = {1, 0.5f};
    source.PlayOneShot("Beep");
    EXPECT_FLOAT_EQ(backend->Requests().back().volume, 0.5f);
}

TEST_F(AudioTest, DeactivatingTheObjectStopsEveryVoice) {
    source.clip = "Music";
    source.Play();
    source.PlayOneShot("Beep");
    source.Owner().SetActive(false);
    EXPECT_EQ(backend->PlayingCount(), 0);
    // Play on an inactive object is refused with a log line and leaves the played list at the two
    // earlier sounds.
    source.Play();
    EXPECT_TRUE(scene.log.Contains("AUDIO: Play did nothing"));
    EXPECT_EQ(backend->PlayedClips().size(), 2u);
}

TEST_F(AudioTest, PlayOnCreateStartsACopyAndUnknownClipsAreSilentWithAWarning) {
    Object& prefab = scene.CreatePrefab("Hum");
    auto& hum = prefab.AddComponent<AudioSource>();
    hum.clip = "Hum";  // never registered
    // Only the copy starts: the list below holds one Hum, although the prefab has the flag too.
    // The unknown clip is still recorded as a request, but its voice is over at once.
    hum.playOnCreate = true;
    Object* copy = scene.Instantiate(prefab);
    EXPECT_EQ(backend->PlayedClips(), (std::vector<std::string>{"Hum"}));
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->IsPlaying()) << "an unknown clip lasts 0 s";
    EXPECT_TRUE(scene.log.Contains("no clip named \"Hum\""));
    EXPECT_EQ(AudioClipLength(scene, "Music"), 2);
}

}  // namespace
}  // namespace fb::test
