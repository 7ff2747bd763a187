#include "platform/gl/png_writer.h"

#include <gtest/gtest.h>
// The reader is for this test only: the game writes PNGs, it never reads them.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

namespace fb {
namespace {

std::filesystem::path TempPng(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("fusebox_png_") + std::to_string(::getpid()) + "_" + name);
}

TEST(PngWriter, WritesBottomUpPixelsTopDown) {
    // 2 x 3 image; the bottom row (first in memory) is red, the top row blue.
    std::vector<uint8_t> pixels = {
        255, 0,   0,   255, 255, 0,   0,   255,  // bottom
        0,   255, 0,   128, 0,   255, 0,   128,  // middle
        0,   0,   255, 255, 0,   0,   255, 255,  // top
    };
    std::filesystem::path path = TempPng("flip.png");
    std::string error;
    ASSERT_TRUE(WritePngBottomUp(path.string(), 2, 3, pixels, &error)) << error;

    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    // PNG rows run top-down: blue first, red last, alpha kept.
    EXPECT_EQ(read[2], 255);
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[8 + 1], 255);
    EXPECT_EQ(read[8 + 3], 128);
    EXPECT_EQ(read[16], 255);
    EXPECT_EQ(read[16 + 2], 0);
    stbi_image_free(read);
    std::filesystem::remove(path);
}

TEST(PngWriter, FailsWithAMessage) {
    std::string error;
    EXPECT_FALSE(WritePngBottomUp("/no/such/dir/shot.png", 1, 1, {0, 0, 0, 255}, &error));
    EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(WritePngBottomUp(TempPng("short.png").string(), 2, 2, {0, 0, 0, 255}, &error));
    EXPECT_NE(error.find("expected 16 bytes"), std::string::npos) << error;
    EXPECT_FALSE(WritePngBottomUp(TempPng("empty.png").string(), 0, 5, {}, &error));
    EXPECT_FALSE(std::filesystem::exists(TempPng("short.png")));
}

}  // namespace
}  // namespace fb
