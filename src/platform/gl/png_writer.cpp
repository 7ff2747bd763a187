/*
 * Checks the pixel buffer against the image size, reverses the row order and hands the result to
 * stb_image_write.
 */
#include "platform/gl/png_writer.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace fb {

bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string* error) {
    // Returns false so that each error path can set the message and leave in one statement;
    // `error` may be null.
    auto fail = [&](std::string message) {
        if (error) *error = "PNG: " + message;
        return false;
    };
    if (width <= 0 || height <= 0) {
        return fail("image size " + std::to_string(width) + " x " + std::to_string(height) +
                    " is empty, nothing written to " + path);
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The exact match keeps every row copy below inside the buffer.
    if (rgba.size() != rowBytes * static_cast<size_t>(height)) {
        return fail("expected " + std::to_string(rowBytes * height) + " bytes for " +
                    std::to_string(width) + " x " + std::to_string(height) + " RGBA, got " +
                    std::to_string(rgba.size()));
    }
    // Flip into a copy: stb's own flip switch is global state.
    std::vector<uint8_t> topDown(rgba.size());
    // For height 3, output row 0 comes from source row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&topDown[static_cast<size_t>(y) * rowBytes],
                    &rgba[static_cast<size_t>(height - 1 - y) * rowBytes], rowBytes);
    }
    // Cleared so that a leftover code from an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(),
                        static_cast<int>(rowBytes))) {
        std::string reason = errno ? std::strerror(errno) : "write failed";
        return fail("cannot write " + path + ": " + reason);
    }
    return true;
}

}  // namespace fb
