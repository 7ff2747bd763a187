#include "game/modules/module_class.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"
#include "game/controller/module_close_up.h"
#include "game/modules/crate_event.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleClass)

void ModuleClass::Describe(Describer<ModuleClass>& d) {
    d.Field("specialEventModule", &ModuleClass::specialEventModule);
    d.Field("specialEventObject", &ModuleClass::specialEventObject);
    d.State("moduleActive", &ModuleClass::moduleActive);
    d.Field("isBlockedByPanel", &ModuleClass::isBlockedByPanel);
    d.Field("moduleType", &ModuleClass::moduleType);
    d.Field("groupInfo", &ModuleClass::groupInfo);
    d.State("startTouchTime", &ModuleClass::startTouchTime);
    d.State("endTouchTime", &ModuleClass::endTouchTime);
    d.State("touchTime", &ModuleClass::touchTime);
    d.State("touchStartPosition", &ModuleClass::touchStartPosition);
    d.State("touchEndPosition", &ModuleClass::touchEndPosition);
    d.Field("tapMaxDistance", &ModuleClass::tapMaxDistance);
    d.State("clickStartTime", &ModuleClass::clickStartTime);
    d.State("clickEndTime", &ModuleClass::clickEndTime);
    d.State("clickTime", &ModuleClass::clickTime);
    d.State("clickStarted", &ModuleClass::clickStarted);
    d.Field("tapMaxTime", &ModuleClass::tapMaxTime, 0.0f, 10.0f);
    d.State("touchstarted", &ModuleClass::touchstarted);
    d.Field("moduleTime", &ModuleClass::moduleTime, 0.0f, ranges::kMaxShortSeconds);
    d.State("completed", &ModuleClass::completed);
    d.Field("instructionImage", &ModuleClass::instructionImage);
    d.Field("label", &ModuleClass::label);
    d.Field("interactableObjects", &ModuleClass::interactableObjects);
}

std::string ModuleClass::GetLabel() {
    return label;
}

void ModuleClass::Tap(Vec3 touchPosition) {
    RaycastHit hit = RaycastFromMainCamera(GetScene(), Vec2(touchPosition.x, touchPosition.y));
    if (!hit) return;
    const auto named = [&](const ObjectRef& o) { return o == hit.object; };
    // Most modules are not the one hit: they ask without copying their list.
    if (std::none_of(interactableObjects.begin(), interactableObjects.end(), named)) return;
    // Parts smaller than a finger take no taps: the tap brings the module close.
    // Asked only of the module the tap landed on, since measuring its parts
    // casts rays of its own.
    if (!ModuleCloseUp::TakesFingers(*this)) return;
    // Every entry naming the hit object interacts (no early stop). A copy, since
    // Interact may replace the list.
    const std::vector<ObjectRef> objects = interactableObjects;
    for (const ObjectRef& o : objects)
        if (named(o)) Interact(hit.object);
}

void ModuleClass::Interact(Object*) {
    // The device always has a vibrator: every tap that reaches a module shakes,
    // and ticks at once, before (and whatever) the module itself answers: a
    // press that only advances a part state is still heard.
    BombGameManager* gm = Controller("ModuleClass.Interact");
    if (!gm) return;
    gm->InteractionShake();
    gm->PlayModulePressSound();
}

void ModuleClass::SetInteractionArray(std::vector<ObjectRef> newArray) {
    interactableObjects = std::move(newArray);
}

void ModuleClass::CompletedModule() {
    moduleActive = false;
    completed = true;
    Log& log = GetScene().log;
    log.Line("Module Completed: " + Owner().name, Owner().Path());
    if (!specialEventModule) {
        if (OnCompleted.empty()) {
            log.Warning("[ModuleClass] OnCompleted event is null", Owner().Path());
            return;
        }
        RunCallbacks(OnCompleted);
        return;
    }
    // A crate module opens its crate and never reports to the controller.
    Object* eventObject = specialEventObject.Get();
    if (!eventObject) {
        EmptyReference(*this, "ModuleClass.CompletedModule", "specialEventObject");
        return;
    }
    auto* helper = eventObject->GetComponent<ModuleSpecialEventHelper>();
    if (!helper) {
        log.Error("ModuleClass.CompletedModule: \"" + eventObject->Path() +
                      "\" has no ModuleSpecialEventHelper",
                  Owner().Path());
        return;
    }
    if (helper->eventType == ModuleSpecialEventHelper::EventType::OpenCrate) helper->OpenCrate();
}

void ModuleClass::FailedModule() {
    moduleActive = false;
    Log& log = GetScene().log;
    log.Line("Module Failed", Owner().Path());
    if (OnFailed.empty()) {
        log.Warning("[ModuleClass] OnFailed event is null", Owner().Path());
        return;
    }
    RunCallbacks(OnFailed);
}

void ModuleClass::ShowTip(Tool ntool) {
    if (BombGameManager* gm = Controller("ModuleClass.ShowTip")) gm->ShowToolMessage(ntool);
}

void ModuleClass::HideTip() {
    if (BombGameManager* gm = Controller("ModuleClass.HideTip")) gm->HideToolMessage();
}

void ModuleClass::HoldModule(bool isHolding) {
    if (BombGameManager* gm = Controller("ModuleClass.HoldModule")) gm->HoldModule(isHolding);
}

void ModuleClass::StartModule() {
    moduleActive = true;
}

void ModuleClass::DeactivateModule() {
    moduleActive = false;
}

void ModuleClass::OnFirstFrame() {
    moduleActive = false;
}

void ModuleClass::OnFrame() {
    BombGameManager* gm = Controller("ModuleClass.OnFrame", "the module stays inactive");
    if (!gm) {
        moduleActive = false;
        return;
    }
    const bool play = gm->ModulesMayAct();
    if (moduleActive) {
        if (!play)
            moduleActive = false;
        else if (gm->inGameInstructions)
            IgnorePresses();
        else
            TapVerification();
    }
    // Re-read the controller: a tap's callbacks may have changed the state.
    gm = ControllerIfAny();
    if (!moduleActive && gm && !completed && gm->ModulesMayAct() && !gm->inGameInstructions)
        moduleActive = true;  // taps are recognised from the next frame
}

void ModuleClass::TapVerification() {
    const Input& in = GetScene().input;
    const float now = GetScene().time.time;
    const PressFrame press = taps.Update(in, now, TapRules());
    const Vec3 position(press.position, 0);
    if (press.source == PressSource::Touch) {
        if (press.began) {
            touchstarted = true;
            startTouchTime = now;
            touchStartPosition = position;
        }
        if (press.ended) {
            endTouchTime = now;
            touchTime = press.seconds;
            touchEndPosition = position;
        }
        if (press.ended || press.canceled) touchstarted = false;
    } else {
        if (press.began) {
            clickStartTime = now;
            clickStarted = true;
        }
        if (press.ended) {
            clickEndTime = now;
            clickTime = press.seconds;
        }
        if (press.ended || press.canceled) clickStarted = false;
    }
    if (press.tap) Tap(position);
}

void ModuleClass::IgnorePresses() {
    // Under the instruction window a press is the window's: the release that
    // closes it must not also reach the module drawn behind it.
    const Scene& scene = GetScene();
    taps.Update(scene.input, scene.time.time, TapRules());
    taps.Forget(PressSource::Touch);
    taps.Forget(PressSource::Mouse);
}

BombGameManager* ModuleClass::Controller(std::string_view where, std::string_view consequence) {
    return ReachController(*this, reportedNoController, where, consequence);
}

BombGameManager* ModuleClass::ControllerIfAny() {
    return ControllerLink::Find();
}

void ModuleClass::RunCallbacks(const std::vector<Callback>& callbacks) {
    // A copy: a handler may add to or clear the list it is called from.
    const std::vector<Callback> handlers = callbacks;
    for (const Callback& handler : handlers)
        if (handler) handler(*this);
}

}  // namespace fb
