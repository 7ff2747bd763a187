#pragma once
// Showing and hiding the optional objects of a screen: an empty reference is a
// part the content left out, so it changes nothing and says nothing.
#include "engine/handle.h"
#include "engine/object.h"

namespace fb {

inline void SetShown(const ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace fb
