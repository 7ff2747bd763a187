#pragma once
// 2D textures for the drawers. Pixel rows are given top row first, as image files
// and the font atlas store them, so v = 0 is the top of the picture.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gl/gl_functions.h"

namespace fb {

// One level of a mip chain: tightly packed rows of `channels` bytes per pixel.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};
// The next smaller level: half the size (at least 1), each pixel the rounded
// mean of the 2x2 block above it (edge pixels repeat for odd sizes).
MipLevel HalfSize(const MipLevel& level, int channels);
// The same from pixels the caller keeps (no copy of the larger level is made).
MipLevel HalfSize(const uint8_t* pixels, int width, int height, int channels);
// Levels of a full chain down to 1 x 1: 1 + floor(log2(max(width, height))).
int MipLevelCount(int width, int height);

// Owns one GL texture. Destroy it before the context; after CloseGlWindow it
// only forgets it (the driver freed it with the context).
class GlTexture {
public:
    GlTexture() = default;
    GlTexture(GlTexture&& other) noexcept { *this = std::move(other); }
    GlTexture& operator=(GlTexture&& other) noexcept;
    ~GlTexture() { Release(); }

    // RGBA8 colour image; `smooth` picks linear filtering with mipmaps, else nearest.
    bool CreateRgba(int width, int height, const uint8_t* pixels, bool smooth = true);
    // Single-channel coverage (font atlas, soft dot): drawn as tint colour with
    // this as alpha. Linear filtering with mipmaps.
    bool CreateCoverage(int width, int height, const uint8_t* pixels);
    void Release();

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // True for CreateCoverage textures: shaders read alpha from the red channel.
    bool coverage() const { return coverage_; }

private:
    bool Create(int width, int height, bool coverage, const uint8_t* pixels, bool smooth);

    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    bool coverage_ = false;
};

}  // namespace fb
