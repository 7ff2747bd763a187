#pragma once
// A fingerprint of the whole state of a scene, so that two runs of the same
// seed and input can be compared frame by frame (`--hash-every N`, the replay
// and soak tests). It covers every live object in hierarchy order (name, tag,
// own active flag, local transform), every component on it (class, enabled
// flag and every declared field, configured and runtime state alike, written
// as a scripted run prints them), game time and frame count, the time scale,
// the position of the shared random generator and the stored settings.
// Undeclared private state is not covered: what a component wants compared
// must be declared with State in its Describe.
#include <cstdint>
#include <string>

namespace fb {

class Scene;

uint64_t StateHash(const Scene& scene);
// 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace fb
