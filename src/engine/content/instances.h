#pragma once
// Prefab instances in content files: an object that names a prefab instead of
// spelling out a copy of it.
//
//   {"prefab": "Switch", "name": "SwitchA", "position": [...],
//    "overrides": [{"type": "ToggleSwitchModuleScript", "moduleTime": 8},
//                  {"path": "Label", "type": "TextMesh", "text": "A"}],
//    "children": [Object...]}
//
// The loader builds an instance in two steps, like every other object:
//   1. when the object is made, the prefab's tree is copied under it, objects
//      and components but no field values (those are not read yet);
//   2. when fields are read, each copied component takes the values of the
//      component it copies, references into the prefab moved into this copy,
//      and then the fields its overrides set.
// Step 2 needs the prefab's own values first, so a prefab is built before any
// instance of it (on demand, whatever the order of the files).
#include <string>
#include <vector>

#include "engine/content/json_text.h"
#include "engine/reflect.h"

namespace fb {

class Scene;

// A component of an instance and the prefab component it is a copy of.
struct CopiedComponent {
    const Component* source;
    Component* copy;
};

// Copies the tree of `source` into `into`, which stands for the source's root:
// its tag, transform and active flag, its components (made, not yet filled) and
// its children. Records every pair of originals and copies in `map`, and the
// components in `copied`, parents first.
void CopyTemplateTree(Scene& scene, const Object& source, Object& into, Remapper& map,
                      std::vector<CopiedComponent>& copied);

// Fills a copied component from its source: every declared field, then
// references into the copied tree moved to the copies.
void CopyFieldValues(const Component& source, Component& copy, const Remapper& map);

// The component that one entry of "overrides" addresses: the object at its
// "path" below the instance root (the root itself when there is none), the
// component of its "type", and among several of that type the one at "index".
// Fails with the entry's place in the file when any of them does not exist.
Component& OverrideTarget(Object& instanceRoot, const OrderedJson& entry, LoadContext& ctx);

// Keys of an override entry that address the component rather than set fields.
bool IsOverrideAddressKey(const std::string& key);

}  // namespace fb
