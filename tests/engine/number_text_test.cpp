/*
 * Runs tables of texts and floats through the decimal reader and writer, then sends extreme values
 * through both to show that what is written reads back as the same float.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fb {
namespace {

TEST(NumberTextTest, ReadsOnlyWholeDecimals) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"2", true, 2},      {"-0.5", true, -0.5f},   {".5", true, 0.5f},  {"3.", true, 3},
        {"1e3", true, 1000}, {"2.5E-1", true, 0.25f}, {"1e+2", true, 100}, {"0.1", true, 0.1f},
        {"", false, 0},      {"-", false, 0},         {".", false, 0},     {"+1", false, 0},
        {" 1", false, 0},    {"1 ", false, 0},        {"1x", false, 0},    {"1e", false, 0},
        {"1e+", false, 0},   {"inf", false, 0},       {"nan", false, 0},   {"--1", false, 0},
        {"0x10", false, 0},  {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        // No expected value is -7, so a parser that reports success without writing its result
        // fails the comparison below.
        float v = -7;
        EXPECT_EQ(ParseDecimal(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    float huge = 0;
    // Too large for a float is still a well-formed number: it is accepted and becomes infinity.
    EXPECT_TRUE(ParseDecimal("1e60", huge));
    EXPECT_TRUE(std::isinf(huge));
}

TEST(NumberTextTest, WritesTheShortestDecimalThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // Small and large values are written without an exponent. One third needs all eight digits, as
    // 0.3333333 reads back as a neighbouring float.
    const Case cases[] = {
        {20, "20"},
        {7.5f, "7.5"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {0, "0"},
        {1e-5f, "0.00001"},
        {123456792, "123456792"},
        {1.0f / 3, "0.33333334"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.value;
    // Every value reads back exactly, down to the smallest.
    for (float v : {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                    3.14159f, 1e-20f}) {
        // None of the values is 0, so a denormal flushed to zero is caught.
        float back = 0;
        ASSERT_TRUE(ParseDecimal(ShortestDecimal(v), back)) << v;
        EXPECT_EQ(back, v);
    }
}

}  // namespace
}  // namespace fb
