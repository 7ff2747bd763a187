#pragma once
// Crates on a bomb: a group of modules whose joint completion fires an event
// (ModuleCompletionSpecialEvent), and the crate itself, opened by an animation
// trigger (ModuleSpecialEventHelper).
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/event_list.h"
#include "game/modules/module_class.h"

namespace fb {

class ModuleCompletionSpecialEvent : public Component {
    FB_COMPONENT(ModuleCompletionSpecialEvent, Component)
public:
    std::vector<Ref<ModuleClass>> modules;  // whose joint completion fires the event
    EventList completionEvent;
    bool usedInstructions = false;  // the crate's instruction step has been built
    static void Describe(Describer<ModuleCompletionSpecialEvent>& d);

    // Virtual operations, the creation step first.
    virtual void SetupModules();
    virtual void OnModuleCompletion();
    virtual void OnCompleted();

protected:
    void OnCreate() override;  // SetupModules
    void CheckForCompletion();

private:
    bool reportedNoController = false;  // the missing-controller error is written once
};

class ModuleSpecialEventHelper : public Component {
    FB_COMPONENT(ModuleSpecialEventHelper, Component)
public:
    enum class EventType { OpenCrate = 0 };
    EventType eventType = EventType::OpenCrate;
    static void Describe(Describer<ModuleSpecialEventHelper>& d);

    void ActivateSpecialEvent();
    void OpenCrate();  // sends "Crate_Open" to the animator on this object
};

inline std::span<const EnumEntry<ModuleSpecialEventHelper::EventType>> EnumEntries(
    ModuleSpecialEventHelper::EventType) {
    static const EnumEntry<ModuleSpecialEventHelper::EventType> e[] = {
        {"OpenCrate", ModuleSpecialEventHelper::EventType::OpenCrate}};
    return e;
}

}  // namespace fb
