#pragma once
// Scene objects: a name, a tag, an active flag, a parent, ordered children, a
// transform and components. An object is active in the hierarchy when it and
// all its ancestors are active (and it belongs to a scene, not to a prefab).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/transform.h"

namespace fb {

class Scene;
class Component;
struct ClassInfo;

class Object {
public:
    std::string name;
    std::string tag = "Untagged";
    Transform transform;

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& GetScene() const { return *scene; }
    ObjectRef Handle() const { return ObjectRef(anchor); }

    // Activation. SetActive(true) runs the creation step of components not yet
    // created and the enable step of enabled ones, for the whole subtree that
    // becomes active; SetActive(false) runs the disable steps and stops the
    // frame routines of every component in the subtree.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying; }
    bool IsPrefab() const { return prefab; }  // part of a dormant template tree

    // Hierarchy.
    Object* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object* Child(int index) const;                  // nullptr when out of range
    Object* FindChild(std::string_view path) const;  // "A/B/C" below this object
    int SiblingIndex() const;
    // Moves the object under a new parent (nullptr: a root of the scene).
    // With keepWorld the world position, rotation and scale stay as they are.
    void SetParent(Object* newParent, bool keepWorld = true);
    bool IsDescendantOf(const Object& ancestor) const;
    std::string Path() const;  // "Root/Child/Grandchild"

    // World-space transform.
    Mat4 LocalToWorld() const;
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const ClassInfo& type) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class Scene;
    Object(Scene& scene, std::string name);

    void RefreshActive(std::vector<Object*>& becameActive, std::vector<Object*>& becameInactive);
    void CollectSubtree(std::vector<Object*>& out);

    Scene* scene;
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::shared_ptr<ObjectAnchor> anchor;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    bool prefab = false;
};

}  // namespace fb

#include "engine/component.h"

namespace fb {

inline ObjectRef::ObjectRef(Object* object) : anchor(object ? object->Handle().anchor : nullptr) {}

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy && !prefab) return out;
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
    for (auto& child : children) {
        if (!includeInactive && !child->activeSelf) continue;
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace fb
