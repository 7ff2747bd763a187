#pragma once
// Screenshots of the current framebuffer.
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

// RGBA8 pixels of the framebuffer's [0, width) x [0, height), bottom row first.
std::vector<uint8_t> ReadFramebufferRgba(int width, int height);
// Reads the framebuffer and writes it to a PNG file. False with a message on failure.
bool SaveFramebufferPng(const std::string& path, int width, int height, std::string* error);

}  // namespace fb
