/*
 * Reads and switches configured scene objects, checking each reference before using it. ShowState
 * and RendererAt report a bad entry under the caller's operation name, while ChildrenOf and
 * RendererOn quietly return an empty result.
 */
#include "game/modules/module_parts.h"

#include "engine/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

namespace fb {

std::vector<ObjectRef> ChildrenOf(const ObjectRef& parent) {
    std::vector<ObjectRef> out;
    if (!parent) return out;
    for (const auto& child : parent->Children())
        out.push_back(child->Handle());
    return out;
}

// Only the one entry changes, so a caller moving from state 1 to 2 must hide 1 and show 2 in
// separate calls.
void ShowState(Component& module, const std::vector<ObjectRef>& states, int index, bool shown,
               const std::string& operation) {
    // Negatives are refused before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(states.size())) {
        module.GetScene().log.Error(operation + ": no part state " + std::to_string(index) +
                                        " (there are " + std::to_string(states.size()) + ")",
                                    module.Owner().Path());
        return;
    }
    const ObjectRef& state = states[static_cast<size_t>(index)];
    if (!state) {
        EmptyReference(module, operation, "part state " + std::to_string(index));
        return;
    }
    state->SetActive(shown);
}

MeshRenderer* RendererOn(const ObjectRef& object) {
    return object ? object->GetComponent<MeshRenderer>() : nullptr;
}

MeshRenderer* RendererAt(Component& module, const std::vector<ObjectRef>& objects, size_t index,
                         const std::string& operation, const std::string& field) {
    // The bound is tested before the entry is read. An index off the list, an empty entry and an
    // object without a renderer all end in the same error line and nullptr, which callers must
    // check.
    MeshRenderer* renderer = index < objects.size() ? RendererOn(objects[index]) : nullptr;
    if (!renderer)
        module.GetScene().log.Error(
            operation + ": " + field + " entry " + std::to_string(index) + " has no MeshRenderer",
            module.Owner().Path());
    return renderer;
}

}  // namespace fb
