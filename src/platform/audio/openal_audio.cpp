/*
 * Plays synthesized clips through a fixed pool of OpenAL sources. Open creates the device, the
 * context and the pool, and State owns them and releases them. Play pairs a clip's buffer with a
 * source under a new voice ID; later calls reach that source through Find, which matches only a
 * voice that is still sounding, so calls on an ended voice do nothing.
 */
#include "platform/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "platform/audio/synth.h"

namespace fb {

// One source of the pool and the voice it plays (kNoVoice: free).
struct Slot {
    ALuint source = 0;
    // Stays set after the clip runs out, so an ID here does not prove that the voice still sounds;
    // Sounding decides that.
    VoiceId voice = kNoVoice;
    VoiceKind kind = VoiceKind::Main;
    bool loop = false;
    bool held = false;  // paused because the pitch is 0: the voice stands still, still sounding
    // The value of playCount when the voice began: an order, not a time, where a lower number is
    // older.
    uint64_t started = 0;
};

struct OpenAlAudioBackend::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Log* log = nullptr;
    std::vector<Slot> slots;
    std::map<AudioClip, ALuint> buffers;  // 0: a clip that does not exist
    VoiceId nextId = 1;
    uint64_t playCount = 0;

    // Sources go before buffers because OpenAL will not delete a buffer that a source still uses.
    // Both need the context, which must stop being current before it is destroyed, and the device
    // closes last. The null checks serve an Open that failed halfway.
    ~State() {
        for (Slot& s : slots) {
            alSourceStop(s.source);
            alDeleteSources(1, &s.source);
        }
        for (auto& [clip, buffer] : buffers)
            if (buffer) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    void Warn(const std::string& text) const {
        if (log)
            log->Warning(text);
        else
            std::fprintf(stderr, "warning: %s\n", text.c_str());
    }

    // The clip's buffer, synthesized on first use; 0 for an unknown clip.
    ALuint Buffer(const AudioClip& clip) {
        auto it = buffers.find(clip);
        if (it != buffers.end()) return it->second;
        ALuint buffer = 0;
        Pcm pcm;
        if (!SynthesizeClip(clip, pcm)) {
            Warn("AUDIO: no clip named \"" + clip + "\"; it plays as 0 s of silence");
        } else {
            // OpenAL keeps an error until it is read, so an old one is cleared here; the check
            // below then speaks for these two calls alone.
            alGetError();
            alGenBuffers(1, &buffer);
            // The size is in bytes: 1000 samples of 16 bits give 2000. OpenAL copies the data, so
            // pcm may go out of scope.
            alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(),
                         static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                         pcm.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                Warn("AUDIO: the clip \"" + clip + "\" could not be loaded; it stays silent");
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        // A failure is stored as 0 too, so its warning appears once and the clip is not
        // synthesized again.
        buffers[clip] = buffer;
        return buffer;
    }

    // A source whose clip has run out reports AL_STOPPED, which is how a voice ends without a call
    // to Stop.
    bool Sounding(const Slot& s) const {
        if (s.voice == kNoVoice) return false;
        if (s.held) return true;
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    Slot* Find(VoiceId voice) {
        if (voice == kNoVoice) return nullptr;
        for (Slot& s : slots)
            if (s.voice == voice) return Sounding(s) ? &s : nullptr;
        return nullptr;
    }

    // A source for a new voice: a free one, else the oldest one-shot's.
    Slot* FreeSlot() {
        // With one-shots started at 5, 2 and 9 and no free source, the one at 2 is stopped and its
        // slot returned. When every source is sounding and none plays a one-shot, the result is
        // null and Play gives kNoVoice.
        Slot* oldestOneShot = nullptr;
        for (Slot& s : slots) {
            if (!Sounding(s)) return &s;
            if (s.kind == VoiceKind::OneShot &&
                (!oldestOneShot || s.started < oldestOneShot->started))
                oldestOneShot = &s;
        }
        if (oldestOneShot) alSourceStop(oldestOneShot->source);
        return oldestOneShot;
    }

    // Pitches of 1, 0, 0 and 1.5 in turn pause the source once, at the first 0, then set 1.5 and
    // resume. A negative pitch counts as 0.
    void ApplyPitch(Slot& s, float pitch) {
        if (pitch <= 0) {
            // OpenAL has no rate 0; pausing is the same: the voice waits where it is.
            if (!s.held) alSourcePause(s.source);
            s.held = true;
            return;
        }
        alSourcef(s.source, AL_PITCH, pitch);
        if (s.held) alSourcePlay(s.source);  // resumes from where it paused
        s.held = false;
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<State> s) : state(std::move(s)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(Log* log, std::string& error) {
    // Each early return below destroys this State, whose destructor closes whatever was opened by
    // then.
    auto s = std::make_unique<State>();
    s->log = log;
    s->device = alcOpenDevice(nullptr);
    if (!s->device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    s->context = alcCreateContext(s->device, nullptr);
    if (!s->context || !alcMakeContextCurrent(s->context)) {
        error = "the audio device gave no usable context";
        return nullptr;
    }
    alGetError();
    for (int i = 0; i < kSources; ++i) {
        Slot slot;
        alGenSources(1, &slot.source);
        if (alGetError() != AL_NO_ERROR) break;  // fewer voices, but sound
        // Every clip is heard as it is, centred: no 3D placement.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Relative to the listener, the origin is the listener's own place, so distance and
        // direction change nothing.
        alSource3f(slot.source, AL_POSITION, 0, 0, 0);
        s->slots.push_back(slot);
    }
    if (s->slots.empty()) {
        error = "the audio device gave no sources to play on";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(s)));
}

VoiceId OpenAlAudioBackend::Play(const AudioVoice& voice) {
    // The ID is taken before the clip is looked up. One given to a silent clip is never stored in
    // a slot, so IsPlaying is false for it from the start.
    VoiceId id = state->nextId++;
    if (state->nextId == kNoVoice) state->nextId = 1;
    ALuint buffer = state->Buffer(voice.clip);
    if (!buffer) return id;  // silence of length 0: a voice that has already ended
    Slot* slot = state->FreeSlot();
    if (!slot) return kNoVoice;
    // OpenAL refuses to change the buffer of a source that is playing or paused.
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(slot->source, AL_GAIN, std::clamp(voice.volume, 0.0f, 1.0f));
    alSourcei(slot->source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    // Overwriting the ID is what ends a voice that lost its source: Find no longer matches it.
    slot->voice = id;
    slot->kind = voice.kind;
    slot->loop = voice.loop;
    slot->held = false;
    slot->started = ++state->playCount;
    // The source starts at pitch 1, clearing what the slot's last voice left, and takes the real
    // pitch afterwards. Pausing works only on a playing source, so a voice with pitch 0 must be
    // started before ApplyPitch can hold it.
    alSourcef(slot->source, AL_PITCH, 1);
    alSourcePlay(slot->source);
    state->ApplyPitch(*slot, voice.pitch);
    return id;
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    if (Slot* s = state->Find(voice)) {
        alSourceStop(s->source);
        // Frees the slot at once and makes later calls with this ID do nothing.
        s->voice = kNoVoice;
        s->held = false;
    }
}

void OpenAlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Slot* s = state->Find(voice)) alSourcef(s->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Slot* s = state->Find(voice)) state->ApplyPitch(*s, pitch);
}

bool OpenAlAudioBackend::IsPlaying(VoiceId voice) const {
    return state->Find(voice) != nullptr;
}

float OpenAlAudioBackend::ClipLength(const AudioClip& clip) const {
    // The length at pitch 1, read from the clip table without synthesizing anything; an unknown
    // clip gives 0. At pitch 2 a voice lasts half as long.
    return ClipSeconds(clip);
}

void InstallOpenAlAudio(Scene& scene) {
    std::string error;
    // The backend keeps the pointer to scene.log for its later warnings.
    if (std::shared_ptr<AudioBackend> audio = OpenAlAudioBackend::Open(&scene.log, error))
        scene.audio = std::move(audio);
    else
        scene.log.Warning("AUDIO: " + error + "; the game plays without sound");
}

}  // namespace fb
