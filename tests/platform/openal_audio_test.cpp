// The desktop audio backend on a real OpenAL device. Where the library allows
// it, the device is its silent software output, so no sound card is needed;
// without any device the tests skip.
#ifdef FUSEBOX_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/openal_audio.h"

namespace fb {
namespace {

class OpenAlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);  // mix into nothing, unless told otherwise
        std::string error;
        backend = OpenAlAudioBackend::Open(nullptr, error);
        if (!backend) GTEST_SKIP() << "no audio device here: " << error;
    }
    VoiceId OneShot(const AudioClip& clip) {
        return backend->Play({clip, 1, 1, false, VoiceKind::OneShot, "Test"});
    }
    std::unique_ptr<OpenAlAudioBackend> backend;
};

TEST_F(OpenAlAudioTest, OneShotsOverlapAndStopEndsOnlyTheOneStopped) {
    VoiceId cut = OneShot("cutWire");
    VoiceId explosion = OneShot("explosion");
    ASSERT_NE(cut, kNoVoice);
    ASSERT_NE(explosion, cut);
    EXPECT_TRUE(backend->IsPlaying(cut));
    EXPECT_TRUE(backend->IsPlaying(explosion));
    backend->Stop(cut);
    EXPECT_FALSE(backend->IsPlaying(cut));
    EXPECT_TRUE(backend->IsPlaying(explosion));
    EXPECT_FLOAT_EQ(backend->ClipLength("explosion"), 1.2f);
}

TEST_F(OpenAlAudioTest, AnUnknownClipIsAVoiceThatHasAlreadyEnded) {
    VoiceId voice = OneShot("fanfare");
    EXPECT_NE(voice, kNoVoice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->ClipLength("fanfare"), 0);
}

TEST_F(OpenAlAudioTest, WhenEverySourceIsBusyTheOldestOneShotMakesRoom) {
    VoiceId music = backend->Play({"music", 1, 1, true, VoiceKind::Main, "Test"});
    std::vector<VoiceId> shots;
    for (int i = 0; i < OpenAlAudioBackend::kSources; ++i)
        shots.push_back(OneShot("explosion"));
    EXPECT_TRUE(backend->IsPlaying(music)) << "the music keeps its source";
    EXPECT_FALSE(backend->IsPlaying(shots.front()));
    EXPECT_TRUE(backend->IsPlaying(shots.back()));
}

}  // namespace
}  // namespace fb
#endif
