/*
 * Puts reporting wrappers in place of a scene's sound and vibration devices for as long as a guard
 * lives. A sound start or a vibration request is first turned into text for the writer, then goes
 * to the wrapped device; the other audio calls pass through without a line. The guard keeps a
 * plain reference to the scene, so the scene must outlive it.
 */
#include "platform/headless/trace_devices.h"

#include <cstdio>

#include "engine/audio/audio_backend.h"
#include "engine/scene.h"
#include "engine/vibrator.h"

namespace fb {

namespace {

std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

class TracingAudio : public AudioBackend {
public:
    TracingAudio(std::shared_ptr<AudioBackend> inner, DeviceTraceGuard::Writer write)
        : inner(std::move(inner)), write(std::move(write)) {}

    VoiceId Play(const AudioVoice& voice) override {
        write(std::string("sound: ") + (voice.kind == VoiceKind::OneShot ? "one-shot" : "play") +
                  " \"" + voice.clip + "\" volume " + TwoDecimals(voice.volume) + " pitch " +
                  TwoDecimals(voice.pitch) + (voice.loop ? " loop" : ""),
              voice.source);
        // The id is the wrapped backend's own, so the calls below can hand ids on without
        // translating them.
        return inner->Play(voice);
    }
    void Stop(VoiceId voice) override { inner->Stop(voice); }
    void SetVolume(VoiceId voice, float volume) override { inner->SetVolume(voice, volume); }
    void SetPitch(VoiceId voice, float pitch) override { inner->SetPitch(voice, pitch); }
    bool IsPlaying(VoiceId voice) const override { return inner->IsPlaying(voice); }
    float ClipLength(const AudioClip& clip) const override { return inner->ClipLength(clip); }

private:
    // Not null: the guard makes this wrapper only when the scene has a backend, so the calls above
    // go without a check.
    std::shared_ptr<AudioBackend> inner;
    DeviceTraceGuard::Writer write;
};

class TracingVibrator : public Vibrator {
public:
    TracingVibrator(std::shared_ptr<Vibrator> inner, DeviceTraceGuard::Writer write)
        : inner(std::move(inner)), write(std::move(write)) {}

    void Vibrate(int64_t milliseconds) override {
        write("vibration: " + std::to_string(milliseconds) + " ms", {});
        if (inner) inner->Vibrate(milliseconds);
    }
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        std::string list;
        for (int64_t ms : pattern)
            list += (list.empty() ? "" : ",") + std::to_string(ms);
        write("vibration: pattern [" + list + "] repeat " + std::to_string(repeat), {});
        if (inner) inner->Vibrate(pattern, repeat);
    }
    void Cancel() override {
        write("vibration: cancel", {});
        if (inner) inner->Cancel();
    }

private:
    // May be null: the guard wraps a missing vibrator too, so requests are traced on a machine
    // that has none.
    std::shared_ptr<Vibrator> inner;
    DeviceTraceGuard::Writer write;
};

}  // namespace

DeviceTraceGuard::DeviceTraceGuard(Scene& scene, Writer write)
    : scene(scene), savedAudio(scene.audio), savedVibrator(scene.vibrator) {
    if (savedAudio) scene.audio = std::make_shared<TracingAudio>(savedAudio, write);
    scene.vibrator = std::make_shared<TracingVibrator>(savedVibrator, write);
    // The wrappers above took copies of the writer; this is its last use, so it can be moved.
    scene.onAnimationEvent = std::move(write);
}

DeviceTraceGuard::~DeviceTraceGuard() {
    scene.audio = std::move(savedAudio);
    scene.vibrator = std::move(savedVibrator);
    scene.onAnimationEvent = nullptr;
}

}  // namespace fb
