#pragma once
// Handles to scene objects and components that read as empty once the target is
// gone. Every object and component owns an anchor; the anchor outlives it and is
// cleared when it is destroyed, so a handle can never dangle.
//
// Dereferencing an empty handle is a fault of the caller: `->` and `*` give a
// null pointer (undefined behaviour, in practice a crash) and nothing catches
// it. Test the handle first (`if (!ref)`), and when an operation cannot go on
// without it, end the operation with EmptyReference() (engine/errors.h).
#include <memory>
#include <type_traits>

namespace fb {

class Object;
class Component;

struct ObjectAnchor {
    Object* target = nullptr;
};
struct ComponentAnchor {
    Component* target = nullptr;
};

// A handle to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(std::shared_ptr<ObjectAnchor> a) : anchor(std::move(a)) {}
    ObjectRef(Object* object);  // empty for nullptr
    ObjectRef(Object& object) : ObjectRef(&object) {}

    Object* Get() const { return anchor ? anchor->target : nullptr; }
    Object* operator->() const { return Get(); }
    Object& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return Get() == o.Get(); }
    bool operator==(const Object* o) const { return Get() == o; }

private:
    std::shared_ptr<ObjectAnchor> anchor;
};

// A handle to a component of type T (or a subclass of T).
template <class T>
class Ref {
public:
    Ref() = default;
    // Empty for nullptr. (T is complete wherever a handle is made from a pointer.)
    Ref(T* component) : anchor(component ? component->Anchor() : nullptr) {}
    Ref(T& component) : Ref(&component) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : anchor(other.Anchor()) {}
    explicit Ref(std::shared_ptr<ComponentAnchor> a) : anchor(std::move(a)) {}

    T* Get() const { return anchor && anchor->target ? static_cast<T*>(anchor->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const Component*>(Get()) == static_cast<const Component*>(o.Get());
    }
    bool operator==(const T* o) const { return Get() == o; }
    const std::shared_ptr<ComponentAnchor>& Anchor() const { return anchor; }

private:
    std::shared_ptr<ComponentAnchor> anchor;
};

}  // namespace fb
