#pragma once
// Small helpers the button-like modules share: colour arithmetic, the row of
// visual states a part steps through, and safe shows and hides of configured
// objects (an empty reference or an index off the row is an error line naming
// the operation, never a crash).
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace fb {

class Component;
class MeshRenderer;

// A colour times a number, all four channels.
inline Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
// The colour of a used or released part: a fifth of its own, opaque.
inline Color DimColor(Color c) {
    return WithAlpha(Scaled(c, 0.2f), 1);
}

// The children of `parent`, in order; none for an empty reference.
std::vector<ObjectRef> ChildrenOf(const ObjectRef& parent);

// Shows or hides entry `index` of `states`. An index off the row or an empty
// entry writes an error line naming `operation` (at `module`) and changes nothing.
void ShowState(Component& module, const std::vector<ObjectRef>& states, int index, bool shown,
               const std::string& operation);

// Shows or hides an optional object; nothing when it is not set.
inline void ShowIfSet(const ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The renderer on the object, or nullptr.
MeshRenderer* RendererOn(const ObjectRef& object);

// The renderer on entry `index` of `objects`, or nullptr after an error line
// naming `operation` and `field`.
MeshRenderer* RendererAt(Component& module, const std::vector<ObjectRef>& objects, size_t index,
                         const std::string& operation, const std::string& field);

}  // namespace fb
