#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, run by the scene:
//   OnCreate      once, when the object is first active in the hierarchy (at once
//                 during load or instantiation when active, else at first activation)
//   OnEnable      after OnCreate and at every activation while the component is enabled
//   OnFirstFrame  once, just before the component's first OnFrame
//   OnFrame       every frame while enabled and active in the hierarchy
//   OnDisable     at deactivation, disabling, and before OnDestroy
//   OnDestroy     once, when the object or component is destroyed (end of frame)
// A subclass replaces a step by overriding it.
//
// Every component class starts with FB_COMPONENT(Type, Base), may declare its
// configured fields and named operations in `static void Describe(Describer<Type>&)`
// and defines its class record with FB_DEFINE_COMPONENT(Type) in its .cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/component_steps.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace fb {

class Object;
class Scene;
struct ClassInfo;
template <class Owner>
class Describer;

// OwnSteps() tells which frame steps the class (or a base below Component)
// overrides; the scene walks a component only in the passes its class has.
#define FB_COMPONENT(Type, Base)                                                             \
public:                                                                                      \
    using Super = Base;                                                                      \
    static const ::fb::ClassInfo& StaticClass();                                             \
    const ::fb::ClassInfo& Class() const override {                                          \
        return StaticClass();                                                                \
    }                                                                                        \
    static constexpr ::fb::ComponentSteps OwnSteps() {                                       \
        return {!std::is_same_v<decltype(&Type::OnFirstFrame), void (::fb::Component::*)()>, \
                !std::is_same_v<decltype(&Type::OnFrame), void (::fb::Component::*)()>};     \
    }                                                                                        \
                                                                                             \
private:

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& Class() const { return StaticClass(); }

    Object& Owner() const { return *owner; }
    Scene& GetScene() const;
    const std::shared_ptr<ComponentAnchor>& Anchor() const { return anchor; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return destroying; }
    bool IsCreated() const { return created; }

    template <class T>
    T* GetComponent() const;

    // Delayed calls: run the named operation (registered in Describe) after a
    // delay in game seconds. The concrete class's override runs. An unknown name
    // is a warning in the log.
    void CallLater(std::string_view operation, float delaySeconds);
    void CancelCalls();                            // every pending call of this component
    void CancelCalls(std::string_view operation);  // pending calls of one operation
    bool IsCallPending(std::string_view operation) const;
    // Runs a named operation now; false (with a warning) when it is unknown.
    bool CallOperation(std::string_view operation);

    // Frame routines (see routine.h). Starting one on an inactive object warns
    // and does nothing.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class Object;

    Object* owner = nullptr;
    std::shared_ptr<ComponentAnchor> anchor;
    bool enabled = true;
    bool created = false;      // OnCreate ran
    bool enableState = false;  // between OnEnable and OnDisable
    bool started = false;      // OnFirstFrame ran
    bool destroying = false;
    uint64_t creationOrder = 0;  // when OnCreate ran: the order of the frame's passes
};

// Base of data assets: configured data loaded from content (a level package, a
// table) and referenced by name. They live on dormant objects of their own and
// never run lifecycle steps.
class DataAsset : public Component {
    FB_COMPONENT(DataAsset, Component)
};

}  // namespace fb
