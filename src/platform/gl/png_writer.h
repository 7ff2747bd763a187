#pragma once
// Screenshots: RGBA8 pixels as glReadPixels returns them (first row is the
// bottom of the image) written to a PNG file top-down.
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

// Writes `width` x `height` RGBA8 pixels, bottom row first, to `path`.
// False with a message when the size does not match or the file cannot be written.
bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string* error);

}  // namespace fb
