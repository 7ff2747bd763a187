// Mip levels averaged on the CPU: each pixel is the rounded mean of the 2x2
// block above it, odd edges repeat, and the chain ends at 1x1.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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

// Blocks inside the level and blocks on an odd edge are averaged alike, at
// every channel count, whatever the size.
TEST(MipChainTest, EveryBlockIsTheMeanOfItsClampedPixels) {
    for (int channels : {1, 4})
        for (auto size : {std::pair{7, 5}, {8, 3}, {1, 6}, {6, 1}, {16, 16}}) {
            const int w = size.first, h = size.second;
            MipLevel level{w, h, {}};
            for (int i = 0; i < w * h * channels; ++i)
                level.pixels.push_back(static_cast<uint8_t>(i * 37 % 251));
            MipLevel half = HalfSize(level, channels);
            auto at = [&](int x, int y, int c) {
                x = std::min(x, w - 1), y = std::min(y, h - 1);
                return level.pixels[(static_cast<size_t>(y) * w + x) * channels + c];
            };
            for (int y = 0; y < half.height; ++y)
                for (int x = 0; x < half.width; ++x)
                    for (int c = 0; c < channels; ++c) {
                        int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                  at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                        ASSERT_EQ(
                            half.pixels[(static_cast<size_t>(y) * half.width + x) * channels + c],
                            (sum + 2) / 4)
                            << w << "x" << h << " channels " << channels << " at " << x << "," << y;
                    }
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
