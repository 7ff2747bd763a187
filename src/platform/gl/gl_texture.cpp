#include "platform/gl/gl_texture.h"

#include <algorithm>
#include <vector>

namespace fb {

MipLevel HalfSize(const uint8_t* pixels, int width, int height, int channels) {
    MipLevel half{std::max(width / 2, 1), std::max(height / 2, 1), {}};
    half.pixels.resize(static_cast<size_t>(half.width) * half.height * channels);
    const size_t stride = static_cast<size_t>(width) * channels;
    auto at = [&](int x, int y, int c) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(pixels[static_cast<size_t>(y) * stride + x * channels + c]);
    };
    // Blocks wholly inside the level are read straight from their two rows;
    // only an odd last column or row repeats edge pixels. The font atlas's
    // chain is made on the way to the first frame, so this loop is kept tight.
    const int innerColumns = std::min(half.width, width / 2);
    for (int y = 0; y < half.height; ++y) {
        uint8_t* out = half.pixels.data() + static_cast<size_t>(y) * half.width * channels;
        int x = 0;
        if (2 * y + 1 < height) {
            const uint8_t* top = pixels + static_cast<size_t>(2 * y) * stride;
            const uint8_t* bottom = top + stride;
            for (; x < innerColumns; ++x)
                for (int c = 0; c < channels; ++c) {
                    const size_t left = static_cast<size_t>(2 * x) * channels + c;
                    const size_t right = left + channels;
                    int sum = top[left] + top[right] + bottom[left] + bottom[right];
                    out[x * channels + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
        }
        for (; x < half.width; ++x)
            for (int c = 0; c < channels; ++c) {
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                out[x * channels + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    }
    return half;
}

MipLevel HalfSize(const MipLevel& level, int channels) {
    return HalfSize(level.pixels.data(), level.width, level.height, channels);
}

int MipLevelCount(int width, int height) {
    int count = 1;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++count;
    return count;
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        Release();
        std::swap(id_, other.id_);
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(coverage_, other.coverage_);
    }
    return *this;
}

void GlTexture::Release() {
    if (!GlFunctionsLoaded()) id_ = 0;
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
    width_ = height_ = 0;
    coverage_ = false;
}

bool GlTexture::CreateRgba(int width, int height, const uint8_t* pixels, bool smooth) {
    return Create(width, height, false, pixels, smooth);
}

bool GlTexture::CreateCoverage(int width, int height, const uint8_t* pixels) {
    return Create(width, height, true, pixels, true);
}

namespace {

// Uploads a whole mip chain whose smaller levels are averaged here rather than
// by glGenerateMipmap: software drivers compile a shader for that at its first
// use, which made the first frame wait for a tenth of a second. Where the
// driver can, the storage of every level is made at once: given level by
// level, a driver may first size the texture for one level, then move it.
void UploadMipChain(int width, int height, GLint internalFormat, GLenum format, int channels,
                    const uint8_t* pixels) {
    const int levels = MipLevelCount(width, height);
    const bool storage = glTexStorage2D != nullptr;
    auto upload = [&](int level, int w, int h, const uint8_t* data) {
        if (storage)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, format, GL_UNSIGNED_BYTE, data);
        else
            glTexImage2D(GL_TEXTURE_2D, level, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE,
                         data);
    };
    if (storage)
        glTexStorage2D(GL_TEXTURE_2D, levels, static_cast<GLenum>(internalFormat), width, height);
    upload(0, width, height, pixels);
    // Each level is made from the one above and dropped once the next is made,
    // so at most two small copies live beside the caller's pixels.
    MipLevel level;
    for (int i = 1; i < levels; ++i) {
        level = i == 1 ? HalfSize(pixels, width, height, channels) : HalfSize(level, channels);
        upload(i, level.width, level.height, level.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

}  // namespace

bool GlTexture::Create(int width, int height, bool coverage, const uint8_t* pixels, bool smooth) {
    Release();
    if (width <= 0 || height <= 0 || !pixels) return false;
    // R8 rather than a swizzled alpha texture: WebGL2 has no texture swizzle.
    GLint internalFormat = coverage ? GL_R8 : GL_RGBA8;
    GLenum format = coverage ? GL_RED : GL_RGBA;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows of single-channel images are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (smooth) {
        UploadMipChain(width, height, internalFormat, format, coverage ? 1 : 4, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    width_ = width;
    height_ = height;
    coverage_ = coverage;
    return true;
}

}  // namespace fb
