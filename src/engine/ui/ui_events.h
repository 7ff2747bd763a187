#pragma once
// UI pointer events: pointer-down and pointer-up go to the top-most widget under
// the pointer; a pointer-up goes to the widget that took the pointer-down.
namespace fb {
class Scene;
// Frame step 2: turns this frame's touches and mouse presses into UI events.
void DispatchPointerEvents(Scene& scene);
}  // namespace fb
