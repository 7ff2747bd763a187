#pragma once
// The game's built-in sounds, made in code: twelve short effects, a hum and a
// music loop, as mono 16-bit PCM at 44100 Hz. The same name always gives the same
// samples. No audio API is involved; a backend turns the samples into sound.
//
// Clips and lengths:
//   "explosion"    1.2 s   noise burst behind a falling low-pass, with a thump
//   "cutWire"      0.15 s  a click and a hiss of filtered noise
//   "bombTimer"    0.08 s  a 1 kHz beep
//   "reward"       0.8 s   a rising arpeggio
//   "defused"      1.0 s   a bright major chord
//   "removed"      0.2 s   a pop (a falling sine)
//   "pressButton"  0.08 s  a click
//   "pressKeypad"  0.1 s   a two-tone keypad blip
//   "switchToggle" 0.1 s   a double clack
//   "uiClick"      0.04 s  a light tick: a screen control took a tap
//   "uiLocked"     0.18 s  two falling low knocks: a locked control refused it
//   "modulePress"  0.04 s  a light tick: any tap that reaches a module
//   "holdHum"      1.0 s   a low buzz of whole cycles, for playing looping
//   "music"        12 s    a calm chord loop with a soft bass; it repeats
//                          without a seam when played looping
// Peaks stay at or below 0.9 of full scale; effects end on silence (the hum
// and the music loop instead).
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

constexpr int kSynthSampleRate = 44100;

// Mono 16-bit samples at a sample rate.
struct Pcm {
    int sampleRate = kSynthSampleRate;
    std::vector<int16_t> samples;
};

// The names of every built-in clip, effects first, "music" last.
std::vector<std::string> BuiltInClipNames();

// Makes the named clip into `out`; false (and `out` left alone) for an unknown name.
bool SynthesizeClip(const std::string& name, Pcm& out);

// Length of the named clip in seconds; 0 for an unknown name.
float ClipSeconds(const std::string& name);

}  // namespace fb
