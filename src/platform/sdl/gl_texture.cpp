/*
 * Owns one GL texture id with its size and kind, and hands it over on a move. Both creators end in
 * Create, which releases the old texture first, so a refused size or null pixels leave the object
 * empty instead of holding its former image. Uploading needs a current context with the GL
 * functions loaded.
 */
#include "platform/sdl/gl_texture.h"

namespace fb {

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        // After the release this object holds zeros, so the swaps leave `other` empty and the id
        // keeps a single owner.
        Release();
        std::swap(id_, other.id_);
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(coverage_, other.coverage_);
    }
    return *this;
}

void GlTexture::Release() {
    // Without loaded functions GL cannot be called, so the id is only forgotten.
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
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // Back to GL's default for later uploads; under it a coverage row 5 pixels wide would be read
    // as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (smooth) {
        // The minifying filter below samples these smaller levels; without them the texture would
        // be incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    width_ = width;
    height_ = height;
    coverage_ = coverage;
    return true;
}

}  // namespace fb
