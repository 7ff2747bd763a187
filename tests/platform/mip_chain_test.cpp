// Mip levels averaged on the CPU: each pixel is the rounded mean of the 2x2
// block above it, odd edges repeat, and the chain ends at 1x1.
#include <gtest/gtest.h>

#include "platform/gl/gl_texture.h"

namespace fb {
namespace {

TEST(MipChainTest, HalfSizeAveragesBlocksAndRepeatsOddEdges) {
    struct Case {
        MipLevel level;
        int channels;
        MipLevel expected;
    };
    const Case cases[] = {
        {{2, 2, {0, 100, 200, 255}}, 1, {1, 1, {139}}},
        {{3, 1, {10, 20, 90}}, 1, {1, 1, {15}}},  // the third column waits for the next level
        {{1, 3, {0, 40, 80}}, 1, {1, 1, {20}}},   // the bottom row repeats on its own
        {{2, 1, {0, 0, 0, 255, 255, 255, 255, 255}}, 4, {1, 1, {128, 128, 128, 255}}},
    };
    for (const Case& c : cases) {
        MipLevel half = HalfSize(c.level, c.channels);
        EXPECT_EQ(half.width, c.expected.width);
        EXPECT_EQ(half.height, c.expected.height);
        EXPECT_EQ(half.pixels, c.expected.pixels);
    }
}

TEST(MipChainTest, ChainsEndAtOnePixel) {
    EXPECT_EQ(MipLevelCount(1, 1), 1);
    EXPECT_EQ(MipLevelCount(3, 1), 2);
    EXPECT_EQ(MipLevelCount(2048, 912), 12);
    EXPECT_EQ(MipLevelCount(64, 64), 7);
}

}  // namespace
}  // namespace fb
