// The built-in sounds: lengths, levels, repeatability and the music's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace fb {
namespace {

struct Documented {
    const char* name;
    float seconds;
};

// The order counts: the names are compared as a list with BuiltInClipNames, so a new clip must
// take the same place in both.
const Documented kClips[] = {
    {"explosion", 1.2f},    {"cutWire", 0.15f}, {"bombTimer", 0.08f},   {"reward", 0.8f},
    {"defused", 1.0f},      {"removed", 0.2f},  {"pressButton", 0.08f}, {"pressKeypad", 0.1f},
    {"switchToggle", 0.1f}, {"uiClick", 0.04f}, {"uiLocked", 0.18f},    {"modulePress", 0.04f},
    {"holdHum", 1.0f},      {"music", 12.0f},
};

// Uses EXPECT because ASSERT cannot return from a function that has a value to give; after a
// failure the caller still receives the Pcm.
Pcm Make(const std::string& name) {
    Pcm pcm;
    EXPECT_TRUE(SynthesizeClip(name, pcm)) << name;
    return pcm;
}

// Widened to int, even -32768 has a positive counterpart. An empty clip gives 0.
int Peak(const Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SynthTest, EveryClipHasItsDocumentedLength) {
    std::vector<std::string> names;
    for (const Documented& d : kClips)
        names.push_back(d.name);
    EXPECT_EQ(BuiltInClipNames(), names);
    for (const Documented& d : kClips) {
        Pcm pcm = Make(d.name);
        EXPECT_EQ(pcm.sampleRate, 44100);
        // Rounded to the nearest whole sample: 0.15 s gives 6615.
        EXPECT_EQ(pcm.samples.size(), static_cast<size_t>(std::lround(d.seconds * 44100)))
            << d.name;
        EXPECT_FLOAT_EQ(ClipSeconds(d.name), d.seconds);
    }
    Pcm untouched;
    // An unknown name must be refused without writing samples, and its length reads as 0.
    EXPECT_FALSE(SynthesizeClip("fanfare", untouched));
    EXPECT_TRUE(untouched.samples.empty());
    EXPECT_EQ(ClipSeconds("fanfare"), 0);
}

TEST(SynthTest, ClipsAreHeardWithoutClippingAndEffectsEndOnSilence) {
    for (const Documented& d : kClips) {
        Pcm pcm = Make(d.name);
        int peak = Peak(pcm);
        // The peak must lie between 9830 and 29490, which leaves headroom below the 16-bit limit.
        EXPECT_LE(peak, static_cast<int>(0.9 * 32767)) << d.name;
        EXPECT_GE(peak, static_cast<int>(0.3 * 32767)) << d.name << " is too quiet";
        const std::string name = d.name;
        if (name == "music" || name == "holdHum") continue;  // they loop instead
        EXPECT_LE(std::abs(pcm.samples.back()), 100) << d.name << " ends with a click";
    }
}

TEST(SynthTest, TheSameNameGivesTheSameSamples) {
    // Two separate calls are compared, so noise in a clip has to restart from the same state each
    // time.
    for (const Documented& d : kClips)
        EXPECT_EQ(Make(d.name).samples, Make(d.name).samples) << d.name;
}

// Played looping, the last sample is followed by the first: across that seam
// the wave must bend no more sharply than anywhere inside the loop.
TEST(SynthTest, TheMusicLoopJoinsWithoutASeam) {
    const std::vector<int16_t> s = Make("music").samples;
    const size_t n = s.size();
    // The index wraps, so sample n is sample 0 again and the lambdas below can reach across the
    // seam.
    auto at = [&](size_t i) { return static_cast<int>(s[i % n]); };
    // The second difference: samples 0, 10, 20 run straight and give 0, while 0, 10, 0 turn back
    // and give 20.
    auto bend = [&](size_t i) { return std::abs(at(i + 2) - 2 * at(i + 1) + at(i)); };
    int insideBend = 0, insideStep = 0;
    // Stops before any index wraps, so the limits come from inside the loop alone and the seam
    // cannot raise its own limit.
    for (size_t i = 0; i + 2 < n; ++i) {
        insideBend = std::max(insideBend, bend(i));
        insideStep = std::max(insideStep, std::abs(at(i + 1) - at(i)));
    }
    EXPECT_NE(s.back(), 0) << "the seam falls inside sound, or the check proves nothing";
    EXPECT_LE(std::abs(at(0) - at(n - 1)), insideStep);
    // Two bends touch the seam: this one spans samples n-2, n-1 and 0, the next one n-1, 0 and 1.
    EXPECT_LE(bend(n - 2), insideBend);
    EXPECT_LE(bend(n - 1), insideBend);
}

}  // namespace
}  // namespace fb
