/*
 * Reads pixels back from the current GL context and hands them, still bottom row first, to the PNG
 * writer.
 */
#include "platform/gl/gl_capture.h"

#include "platform/gl/gl_functions.h"
#include "platform/gl/png_writer.h"

namespace fb {

std::vector<uint8_t> ReadFramebufferRgba(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // No row padding: at alignment 8, rows of 3 pixels would start 16 bytes apart instead of 12
    // and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool SaveFramebufferPng(const std::string& path, int width, int height, std::string* error) {
    return WritePngBottomUp(path, width, height, ReadFramebufferRgba(width, height), error);
}

}  // namespace fb
