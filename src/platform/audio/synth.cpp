#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace fb {

namespace {

// Each clip is drawn in float into a buffer of its length, then scaled so that
// its loudest sample sits at the clip's peak, then rounded to 16 bits. Scaling
// to a fixed peak is what keeps every clip clear of clipping, whatever its
// parts add up to.

constexpr float kRate = kSynthSampleRate;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

// A small fixed-seed generator: the same noise on every run and every machine.
struct Noise {
    uint32_t state;
    float Next() {  // uniform in [-1, 1)
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// A one-pole low-pass filter; `cutoff` in Hz may change every sample.
struct LowPass {
    float y = 0;
    float Next(float x, float cutoff) {
        float alpha = 1 - std::exp(-kTwoPi * cutoff / kRate);
        y += alpha * (x - y);
        return y;
    }
};

float Seconds(size_t i) {
    return static_cast<float>(i) / kRate;
}

size_t SampleCount(float seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

float Decay(float t, float tau) {
    return std::exp(-t / tau);
}

float Attack(float t, float seconds) {
    return std::min(1.0f, t / seconds);
}

// A smooth rise from 0 to 1 over `seconds` (half a cosine).
float SmoothRise(float t, float seconds) {
    if (t >= seconds) return 1;
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / seconds);
}

// A sine at `hz` with its second and third harmonics at the levels given.
float Tone(float t, float hz, float second = 0, float third = 0) {
    float p = kTwoPi * hz * t;
    return std::sin(p) + second * std::sin(2 * p) + third * std::sin(3 * p);
}

// Ramps the last `seconds` of a clip down to silence, so that it ends without a click.
void FadeOut(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), SampleCount(seconds));
    for (size_t k = 0; k < n; ++k)
        b[b.size() - 1 - k] *= static_cast<float>(k) / n;
}

// ---- The effects ---------------------------------------------------------------

void Explosion(Buffer& b) {
    Noise noise{0x5eed0001u};
    LowPass rumble, smooth;
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        float cutoff = 150 + 3850 * Decay(t, 0.25f);
        float burst = smooth.Next(rumble.Next(noise.Next(), cutoff), cutoff * 2);
        phase += kTwoPi * (35 + 25 * Decay(t, 0.2f)) / kRate;
        float thump = std::sin(phase) * Decay(t, 0.3f);
        // The low-passed noise is quiet once the cutoff is low; lift it as it falls.
        float lift = 1 + 3 * (1 - Decay(t, 0.25f));
        b[i] = Attack(t, 0.004f) * (burst * lift * Decay(t, 0.35f) + 0.6f * thump);
    }
    FadeOut(b, 0.1f);
}

void CutWire(Buffer& b) {
    Noise noise{0x5eed0002u};
    LowPass low;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        float n = noise.Next();
        float hiss = (n - low.Next(n, 2000)) * Decay(t, 0.03f);
        float click = std::sin(kTwoPi * 3500 * t) * Decay(t, 0.0015f);
        b[i] = click + 0.8f * hiss;
    }
    FadeOut(b, 0.01f);
}

void BombTimer(Buffer& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        b[i] = std::sin(kTwoPi * 1000 * t) * Attack(t, 0.002f) * Decay(t, 0.05f);
    }
    FadeOut(b, 0.005f);
}

// A struck note starting at `start`, decaying with time constant `tau`.
void AddNote(Buffer& b, float start, float hz, float level, float tau) {
    for (size_t i = SampleCount(start); i < b.size(); ++i) {
        float t = Seconds(i) - start;
        b[i] += level * Tone(t, hz, 0.3f, 0.1f) * Attack(t, 0.005f) * Decay(t, tau);
    }
}

void Reward(Buffer& b) {
    const float notes[] = {523.25f, 659.26f, 783.99f, 1046.50f};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k)
        AddNote(b, 0.15f * k, notes[k], 1, 0.2f);
    FadeOut(b, 0.05f);
}

void Defused(Buffer& b) {
    const float notes[] = {261.63f, 329.63f, 392.00f, 523.25f};  // C4 E4 G4 C5, strummed
    for (int k = 0; k < 4; ++k)
        AddNote(b, 0.02f * k, notes[k], 1, 0.45f);
    FadeOut(b, 0.1f);
}

void Removed(Buffer& b) {
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        phase += kTwoPi * (150 + 550 * Decay(t, 0.03f)) / kRate;
        b[i] = std::sin(phase) * Attack(t, 0.002f) * Decay(t, 0.05f);
    }
    FadeOut(b, 0.01f);
}

void PressButton(Buffer& b) {
    Noise noise{0x5eed0007u};
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        b[i] = noise.Next() * Decay(t, 0.003f) +
               0.6f * std::sin(kTwoPi * 1800 * t) * Decay(t, 0.012f) +
               0.5f * std::sin(kTwoPi * 180 * t) * Decay(t, 0.02f);
    }
    FadeOut(b, 0.005f);
}

// The click of a screen control: a short bright tick, lighter than a module's
// press, so that the player hears the screen and the bomb apart.
void UIClick(Buffer& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        b[i] = std::sin(kTwoPi * 2600 * t) * Attack(t, 0.0005f) * Decay(t, 0.006f) +
               0.4f * std::sin(kTwoPi * 1300 * t) * Decay(t, 0.01f);
    }
    FadeOut(b, 0.005f);
}

// A tap on a control that is locked: two dull low knocks, falling, that say no.
void UILocked(Buffer& b) {
    const float starts[] = {0, 0.07f};
    const float pitches[] = {220, 165};
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        float x = 0;
        for (int k = 0; k < 2; ++k) {
            float dt = t - starts[k];
            if (dt < 0) continue;
            x += Tone(dt, pitches[k], 0.4f) * Attack(dt, 0.002f) * Decay(dt, 0.025f);
        }
        b[i] = x;
    }
    FadeOut(b, 0.01f);
}

// A short, light tick: the answer to every tap that reaches a module, quieter
// and higher than a button's click so that the module's own sound stands out.
void ModulePress(Buffer& b) {
    Noise noise{0x5eed000au};
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        b[i] = Attack(t, 0.0005f) * (std::sin(kTwoPi * 2600 * t) * Decay(t, 0.006f) +
                                     0.4f * noise.Next() * Decay(t, 0.0015f));
    }
    FadeOut(b, 0.008f);
}

// Whole cycles of every partial in one second, so that it loops without a seam
// (the hold button plays it looping and raises its pitch as the hold goes on).
void HoldHum(Buffer& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        b[i] = std::sin(kTwoPi * 110 * t) + 0.6f * std::sin(kTwoPi * 220 * t) +
               0.3f * std::sin(kTwoPi * 330 * t);
    }
}

void PressKeypad(Buffer& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        b[i] = (std::sin(kTwoPi * 770 * t) + std::sin(kTwoPi * 1336 * t)) * Attack(t, 0.003f);
    }
    FadeOut(b, 0.015f);
}

void SwitchToggle(Buffer& b) {
    Noise noise{0x5eed0009u};
    LowPass low;
    const float starts[] = {0, 0.03f};
    const float levels[] = {1, 0.7f};
    for (size_t i = 0; i < b.size(); ++i) {
        float t = Seconds(i);
        float n = low.Next(noise.Next(), 3000);
        float x = 0;
        for (int k = 0; k < 2; ++k) {
            float dt = t - starts[k];
            if (dt < 0) continue;
            x += levels[k] * (3 * n * Decay(dt, 0.006f) +
                              0.5f * std::sin(kTwoPi * 900 * dt) * Decay(dt, 0.015f));
        }
        b[i] = x;
    }
    FadeOut(b, 0.01f);
}

// ---- The music loop ------------------------------------------------------------

// Adds a note that may run past the loop's end: its tail wraps round to the
// start, so the loop joins without a seam.
template <class Shape>
void AddWrapped(Buffer& b, float start, float length, Shape shape) {
    size_t first = SampleCount(start);
    size_t n = SampleCount(length);
    for (size_t k = 0; k < n; ++k)
        b[(first + k) % b.size()] += shape(Seconds(k));
}

void Music(Buffer& b) {
    // C, Am, F, G: three seconds each. Pad notes, a bass root, an arpeggio.
    struct Chord {
        float pad[3];
        float bass;
    };
    const Chord chords[] = {
        {{261.63f, 329.63f, 392.00f}, 130.81f},  // C4 E4 G4 / C3
        {{220.00f, 261.63f, 329.63f}, 110.00f},  // A3 C4 E4 / A2
        {{174.61f, 220.00f, 261.63f}, 87.31f},   // F3 A3 C4 / F2
        {{196.00f, 246.94f, 293.66f}, 98.00f},   // G3 B3 D4 / G2
    };
    constexpr float kChord = 3.0f;
    constexpr float kPadRelease = 0.8f;
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        float start = kChord * c;
        for (float hz : chord.pad) {
            AddWrapped(b, start, kChord + kPadRelease, [hz](float t) {
                float fade = t > kChord ? 1 - SmoothRise(t - kChord, kPadRelease) : 1;
                return 0.22f * Tone(t, hz, 0.2f) * SmoothRise(t, 0.5f) * fade;
            });
        }
        // Two soft plucks of the root per chord.
        for (int k = 0; k < 2; ++k) {
            AddWrapped(b, start + 1.5f * k, 1.7f, [&chord](float t) {
                float fade = 1 - SmoothRise(std::max(0.0f, t - 1.5f), 0.2f);
                return 0.5f * Tone(t, chord.bass, 0.3f) * SmoothRise(t, 0.01f) * Decay(t, 0.6f) *
                       fade;
            });
        }
        // A quiet arpeggio of the pad notes an octave up, four per chord.
        for (int k = 0; k < 4; ++k) {
            float hz = 2 * chord.pad[k % 3];
            AddWrapped(b, start + 0.75f * k, 0.95f, [hz](float t) {
                float fade = 1 - SmoothRise(std::max(0.0f, t - 0.75f), 0.2f);
                return 0.12f * Tone(t, hz) * SmoothRise(t, 0.005f) * Decay(t, 0.35f) * fade;
            });
        }
    }
}

// ---- The table -------------------------------------------------------------------

struct Recipe {
    const char* name;
    float seconds;
    float peak;  // of full scale
    void (*draw)(Buffer&);
};

constexpr Recipe kRecipes[] = {
    {"explosion", 1.2f, 0.9f, Explosion},       {"cutWire", 0.15f, 0.7f, CutWire},
    {"bombTimer", 0.08f, 0.6f, BombTimer},      {"reward", 0.8f, 0.7f, Reward},
    {"defused", 1.0f, 0.7f, Defused},           {"removed", 0.2f, 0.7f, Removed},
    {"pressButton", 0.08f, 0.6f, PressButton},  {"pressKeypad", 0.1f, 0.5f, PressKeypad},
    {"switchToggle", 0.1f, 0.7f, SwitchToggle}, {"uiClick", 0.04f, 0.5f, UIClick},
    {"uiLocked", 0.18f, 0.6f, UILocked},        {"modulePress", 0.04f, 0.45f, ModulePress},
    {"holdHum", 1.0f, 0.5f, HoldHum},           {"music", 12.0f, 0.45f, Music},
};

const Recipe* FindRecipe(const std::string& name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

std::vector<std::string> BuiltInClipNames() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes)
        names.emplace_back(r.name);
    return names;
}

float ClipSeconds(const std::string& name) {
    const Recipe* r = FindRecipe(name);
    return r ? r->seconds : 0.0f;
}

bool SynthesizeClip(const std::string& name, Pcm& out) {
    const Recipe* r = FindRecipe(name);
    if (!r) return false;
    Buffer b(SampleCount(r->seconds), 0.0f);
    r->draw(b);
    float loudest = 0;
    for (float x : b)
        loudest = std::max(loudest, std::abs(x));
    float scale = loudest > 0 ? r->peak / loudest : 0.0f;
    out.sampleRate = kSynthSampleRate;
    out.samples.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out.samples[i] = static_cast<int16_t>(std::lround(b[i] * scale * 32767.0f));
    return true;
}

}  // namespace fb
