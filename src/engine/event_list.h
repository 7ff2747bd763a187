#pragma once
// Event lists: calls configured in content (a named operation of a component
// on some object) followed by listeners added while the game runs. Buttons'
// clicks and the game's configured events are event lists.
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/reflect.h"

namespace fb {

class Scene;

// A call configured in content: runs a named operation of a component.
struct UICall {
    ObjectRef target;
    std::string component;  // class name (or a base's); empty: the first that offers the operation
    std::string operation;  // registered with d.Operation in that class
    static void Describe(Describer<UICall>& d);
};

struct EventList {
    std::vector<UICall> calls;                     // configured in content
    std::vector<std::function<void()>> listeners;  // added at run time

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners.clear(); }  // the configured calls stay
    bool Empty() const { return calls.empty() && listeners.empty(); }
    // Runs the configured calls, then the listeners, each as they were when the
    // call began (a listener may change the list or destroy its owner). A call
    // whose target is missing is an error line naming `what` and `where`; the
    // others still run.
    void Invoke(Scene& scene, const std::string& what, const std::string& where) const;
};

// In content an event list is written as its list of calls.
template <>
struct FieldTraits<EventList> {
    static std::string Name() { return "list of calls"; }
    static void Read(const Json& j, EventList& out, LoadContext& c) {
        FieldTraits<std::vector<UICall>>::Read(j, out.calls, c);
    }
    static Json Write(const EventList& v) {
        return FieldTraits<std::vector<UICall>>::Write(v.calls);
    }
    static void Remap(EventList& v, const Remapper& r) {
        FieldTraits<std::vector<UICall>>::Remap(v.calls, r);
    }
    static Json Schema() { return FieldTraits<std::vector<UICall>>::Schema(); }
};

}  // namespace fb
