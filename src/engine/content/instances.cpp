/*
 * Builds the object tree of a prefab instance and finds the components its overrides address.
 * CopyTemplateTree must finish the whole tree first, because CopyFieldValues needs the complete
 * map of originals to copies: a field may refer to an object that is copied later. OverrideTarget
 * then works on the finished tree and reports bad entries through the load context.
 */
#include "engine/content/instances.h"

#include "engine/content/references.h"
#include "engine/errors.h"
#include "engine/scene.h"

namespace fb {

namespace {

// "(components: MeshRenderer, BoxCollider)" for messages.
std::string ComponentList(const Object& o) {
    if (o.Components().empty()) return "(it has no components)";
    std::string out;
    for (auto& c : o.Components())
        out += (out.empty() ? "" : ", ") + c->Class().name;
    return "(components: " + out + ")";
}

// The object at the entry's "path" below the instance root.
Object& OverridePath(Object& root, const OrderedJson& entry, LoadContext& ctx) {
    auto it = entry.find("path");
    if (it == entry.end()) return root;
    PathGuard g(ctx, "path");
    const char* expected = "a path below the instance (\".\", \"Label\", \"Cut/Left\")";
    if (!it->is_string()) ctx.Fail(expected, Json(*it));
    std::string path = it->get<std::string>();
    // rfind with position 0 tests the start of the text only, so a "prefab:" further along the
    // path does not count.
    if (path.rfind("prefab:", 0) == 0 || path.rfind("asset:", 0) == 0)
        ctx.FailText(expected, Quoted(path) + ", which leaves the instance");
    ContentNames none;
    ContentResolver inside(root.GetScene(), none, &root, "the instance " + Quoted(root.name));
    std::string why;
    Object* target = inside.ResolveObject(path, why);
    if (!target) ctx.FailText(expected, Quoted(path) + ": " + why);
    return *target;
}

}  // namespace

void CopyTemplateTree(Scene& scene, const Object& source, Object& into, Remapper& map,
                      std::vector<CopiedComponent>& copied) {
    into.tag = source.tag;
    into.transform = source.transform;
    into.SetActive(source.ActiveSelf());  // the loader holds activation: no step runs
    // The root's name is not copied: the instance keeps the one it was made with, while children
    // take theirs from the source.
    map.objects[&source] = &into;
    for (auto& c : source.Components()) {
        // A component that is skipped here gets no entry in `map` or `copied`, so the copy has no
        // counterpart for it.
        if (c->IsBeingDestroyed() || !c->Class().create) continue;
        Component& made = into.AddComponent(c->Class().create());
        // The new component has not been through OnCreate, so this sets the flag without running
        // OnEnable or OnDisable.
        made.SetEnabled(c->Enabled());
        map.components[c.get()] = &made;
        copied.push_back({c.get(), &made});
    }
    for (auto& child : source.Children()) {
        if (child->IsBeingDestroyed()) continue;
        // Called after this object's own components are recorded, which keeps `copied` in
        // parents-first order.
        CopyTemplateTree(scene, *child, scene.CreateObject(child->name, &into), map, copied);
    }
}

void CopyFieldValues(const Component& source, Component& copy, const Remapper& map) {
    for (const FieldInfo* f : source.Class().AllFields()) {
        // The copy brings over references that still point into the source tree, and remap then
        // redirects them. In the other order the copy would overwrite the redirected ones.
        f->copy(&source, &copy);
        f->remap(&copy, map);
    }
}

bool IsOverrideAddressKey(const std::string& key) {
    return key == "path" || key == "type" || key == "index" || key == "enabled";
}

Component& OverrideTarget(Object& instanceRoot, const OrderedJson& entry, LoadContext& ctx) {
    if (!entry.is_object())
        ctx.Fail("an override: an object with the \"type\" of the component it changes",
                 Json(entry));
    Object& target = OverridePath(instanceRoot, entry, ctx);
    std::string where = &target == &instanceRoot ? "the instance " + Quoted(instanceRoot.name)
                                                 : Quoted(target.name);

    auto type = entry.find("type");
    // The code below dereferences `type` without another test, so it relies on FailText not
    // returning.
    if (type == entry.end())
        ctx.FailText("a \"type\" naming a component of " + where + " " + ComponentList(target),
                     "none");
    // Gathered in the order of the object's components, and "index" counts within this list only.
    // With MeshRenderer, BoxCollider, BoxCollider, the type BoxCollider and index 1 pick the third
    // component.
    std::vector<Component*> ofType;
    {
        PathGuard g(ctx, "type");
        if (!type->is_string()) ctx.Fail("the name of a component class", Json(*type));
        for (auto& c : target.Components())
            if (c->Class().name == type->get<std::string>()) ofType.push_back(c.get());
        if (ofType.empty())
            ctx.FailText("a component of " + where + " " + ComponentList(target),
                         Quoted(type->get<std::string>()) + ", which it does not have");
    }

    // Without an "index" the first component of the type is taken, even when there are several.
    int index = 0;
    if (auto it = entry.find("index"); it != entry.end()) {
        PathGuard g(ctx, "index");
        FieldTraits<int>::Read(Json(*it), index, ctx);
        // `ofType` is not empty here, so size() - 1 in the message cannot wrap around.
        if (index < 0 || index >= static_cast<int>(ofType.size()))
            ctx.FailText("an index from 0 to " + std::to_string(ofType.size() - 1) + " (" + where +
                             " has " + std::to_string(ofType.size()) + " " +
                             type->get<std::string>() + ")",
                         "the number " + std::to_string(index));
    }
    return *ofType[static_cast<size_t>(index)];
}

}  // namespace fb
