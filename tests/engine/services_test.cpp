// Random and Localization: the contracts the game relies on.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/localization.h"
#include "engine/random.h"

namespace fb {
namespace {

// Mixes raw, int and float draws from one generator, 60 numbers a call, so a change in how much of
// the sequence one kind uses shows in the numbers after it. Negative ints wrap modulo 2^32, and
// floats are cut to six decimals. Each call moves the generator on, so repeating a sequence takes
// a fresh seed.
std::vector<uint32_t> Draws(Random& random) {
    std::vector<uint32_t> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(random.NextRaw());
        out.push_back(static_cast<uint32_t>(random.Range(-50, 50)));
        float f = random.Range(0.0f, 1.0f);
        out.push_back(static_cast<uint32_t>(f * 1e6f));
    }
    return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(12345), b(12345), other(12346);
    std::vector<uint32_t> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(other));

    a.Seed(12345);  // reseeding starts the sequence over
    EXPECT_EQ(first, Draws(a));
}

TEST(Random, IntRangeStaysInsideAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    // The upper bound is exclusive: {7, 8} can only give 7, and {INT_MAX - 3, INT_MAX} has three
    // values. No span is wider than 10, so 2000 draws are ample to meet every value.
    const Case cases[] = {{0, 10}, {-5, 5}, {-10, -3}, {7, 8}, {INT_MAX - 3, INT_MAX}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << "every value is drawn";
    }
    // This span is 2^32 - 1 wide, which does not fit in an int, so the width has to be computed in
    // an unsigned or wider type. Only the upper end is checked, because no int lies below INT_MIN.
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

// Equal or reversed bounds leave nothing to draw, and the call then returns its first argument.
TEST(Random, EmptyIntRangeGivesItsMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -4), -3);
}

TEST(Random, FloatRangeStaysWithinItsInclusiveBounds) {
    Random random(3);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(-2.5f, 7.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.5f);
        // 2.5 is the midpoint of -2.5..7.5, so the two flags need a draw from each half.
        low |= v < 2.5f;
        high |= v > 2.5f;
    }
    EXPECT_TRUE(low && high) << "draws spread over the range";
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
    for (int i = 0; i < 100; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(ClockRandom, NextIsNonNegativeAndBounded) {
    ClockRandom random(ClockSeed());
    for (int i = 0; i < 2000; ++i) {
        ASSERT_GE(random.Next(), 0);
        int v = random.Next(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
    // A zero or negative bound leaves no valid value, and the answer is 0.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-4), 0);

    ClockRandom a(99), b(99);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(a.Next(), b.Next()) << "a seed makes it repeatable";
}

TEST(Localization, FirstLanguageIsCurrentAndMissingTermsReadAsTheKey) {
    Localization loc;
    EXPECT_EQ(loc.Get("title"), "title") << "no language at all";
    loc.AddLanguage("English", {{"title", "Defuse"}});
    loc.AddLanguage("Deutsch", {{"title", "Entschärfen"}, {"extra", "Mehr"}});
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("title"), "Defuse");
    // There is no fallback to another language: "extra" exists only in Deutsch, so under English
    // it reads as its key.
    EXPECT_EQ(loc.Get("extra"), "extra");
    EXPECT_FALSE(loc.Has("extra"));

    ASSERT_TRUE(loc.SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(loc.Get("extra"), "Mehr");
    EXPECT_TRUE(loc.Has("extra"));
}

TEST(Localization, UnknownLanguageKeepsTheCurrentOne) {
    Localization loc;
    loc.AddLanguage("English", {{"title", "Defuse"}});
    EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("title"), "Defuse");
}

TEST(Localization, AddingALanguageAgainReplacesItsTable) {
    Localization loc;
    loc.AddLanguage("English", {{"title", "Defuse"}, {"old", "Old"}});
    // Deutsch goes in between so that the final order shows English keeping its first place when
    // it is replaced.
    loc.AddLanguage("Deutsch", {});
    loc.AddLanguage("English", {{"title", "Defuse!"}});
    EXPECT_EQ(loc.Get("title"), "Defuse!");
    EXPECT_EQ(loc.Get("old"), "old") << "the old table is gone, not merged";
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Deutsch"}));
}

}  // namespace
}  // namespace fb
