#pragma once
// The desktop audio backend: plays the built-in clips (platform/audio/synth.h)
// through OpenAL on the default output device. Each voice takes one source
// from a fixed pool; a clip's buffer is synthesized the first time it plays and
// kept. When every source is busy, the oldest one-shot gives up its source.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace fb {

class Log;
class Scene;

class OpenAlAudioBackend : public AudioBackend {
public:
    static constexpr int kSources = 32;  // voices that can sound at once

    // Opens the default output device. nullptr, with `error` saying why, when
    // there is no device or it cannot be used. Warnings go to `log` (none:
    // stderr), which must outlive the backend.
    static std::unique_ptr<OpenAlAudioBackend> Open(Log* log, std::string& error);
    ~OpenAlAudioBackend() override;

    VoiceId Play(const AudioVoice& voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    float ClipLength(const AudioClip& clip) const override;

private:
    struct State;  // the device, the context, the sources and buffers
    explicit OpenAlAudioBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

// Opens the default output device as the scene's audio backend. When none
// opens, the scene keeps its null backend and a warning says the game plays
// without sound.
void InstallOpenAlAudio(Scene& scene);

}  // namespace fb
