#include "game/modules/button_module_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_burst.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/module_close_up.h"
#include "game/modules/module_parts.h"
#include "game/settings/player_settings.h"

namespace fb {

FB_DEFINE_COMPONENT(ButtonModuleScript)

namespace {

// What the hold text says once the button has been held long enough.
constexpr const char* kHeldTerm = "OK";

// Seconds with one decimal, as the hold text shows them.
std::string OneDecimal(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

}  // namespace

void ButtonModuleScript::Describe(Describer<ButtonModuleScript>& d) {
    d.Field("partStates", &ButtonModuleScript::partStates);
    d.Field("usedState", &ButtonModuleScript::usedState);
    d.Field("pressParticles", &ButtonModuleScript::pressParticles);
    d.Field("completionEffect", &ButtonModuleScript::completionEffect);
    d.Field("holdProgressionBar", &ButtonModuleScript::holdProgressionBar);
    d.State("partState", &ButtonModuleScript::partState);
    d.State("numberOfTapsNeeded", &ButtonModuleScript::numberOfTapsNeeded);
    d.State("imageColor", &ButtonModuleScript::imageColor);
    d.Field("colorName", &ButtonModuleScript::colorName);
    d.Field("haveToHold", &ButtonModuleScript::haveToHold);
    d.Field("timeToHold", &ButtonModuleScript::timeToHold, 0.0f, ranges::kMaxShortSeconds);
    d.State("holdingTime", &ButtonModuleScript::holdingTime);
    d.Field("timeVariant", &ButtonModuleScript::timeVariant, 0.0f, ranges::kMaxShortSeconds);
    d.State("holdedCorrectly", &ButtonModuleScript::holdedCorrectly);
    d.State("latched", &ButtonModuleScript::latched);
    d.State("hasTouched", &ButtonModuleScript::hasTouched);
    d.State("ready", &ButtonModuleScript::ready);
    d.Field("covered", &ButtonModuleScript::covered);
    d.Field("coverAnimator", &ButtonModuleScript::coverAnimator);
    d.Field("holdingTimeTxt", &ButtonModuleScript::holdingTimeTxt);
    d.Field("materialsToChangeColor", &ButtonModuleScript::materialsToChangeColor);
    d.Field("holdButtonAudio", &ButtonModuleScript::holdButtonAudio);
    d.Operation("Use", &ButtonModuleScript::Use);
}

void ButtonModuleScript::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = haveToHold ? ModuleType::HoldButton : ModuleType::Button;
    SetInteractionArray({Owner().Handle()});

    if (!partStates)
        EmptyReference(*this, "ButtonModuleScript.OnCreate", "partStates", "one press solves it");
    partState = ChildrenOf(partStates);
    numberOfTapsNeeded = static_cast<int>(partState.size());
    startedCovered = covered;
    for (size_t i = 0; i < partState.size(); ++i)
        partState[i]->SetActive(i == 0);

    if (MeshRenderer* colour = RendererAt(*this, materialsToChangeColor, 0, "ButtonModuleScript",
                                          "materialsToChangeColor"))
        imageColor = colour->GetColor();
    if (haveToHold && (!holdProgressionBar || !holdingTimeTxt))
        GetScene().log.Warning(
            "ButtonModuleScript: a hold button without holdProgressionBar or holdingTimeTxt "
            "shows no progress",
            Owner().Path());
    if (usedState) {
        SetPressedColor(DimColor(imageColor));
        if (auto* particles =
                pressParticles ? pressParticles->GetComponent<ParticleBurst>() : nullptr)
            particles->startColor = imageColor;
    }
}

void ButtonModuleScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    Use();
    HideTip();
}

void ButtonModuleScript::Use() {
    if (haveToHold && !holdedCorrectly) {
        FailedModule();
        return;
    }
    const int states = static_cast<int>(partState.size());
    int left;
    if (covered) {
        covered = false;
        if (coverAnimator)
            coverAnimator->SetTrigger("Open");
        else
            EmptyReference(*this, "ButtonModuleScript.Use", "coverAnimator");
        left = numberOfTapsNeeded;
    } else if (numberOfTapsNeeded <= 0) {
        if (states > 0) ShowState(*this, partState, states - 1, false, "ButtonModuleScript.Use");
        left = numberOfTapsNeeded;
    } else {
        ShowState(*this, partState, states - numberOfTapsNeeded, false, "ButtonModuleScript.Use");
        left = --numberOfTapsNeeded;
    }
    if (left > 0) {
        ShowState(*this, partState, states - left, true, "ButtonModuleScript.Use");
        return;
    }
    // Solved. The sound belongs to the used look: without one the press is silent.
    if (usedState) {
        usedState->SetActive(true);
        if (haveToHold) SetPressedColor(DimColor(imageColor));
        if (BombGameManager* game = ControllerIfAny()) game->PlayButtonSound();
    }
    CompletedModule();
    // No ray reaches a solved button again.
    if (auto* collider = Owner().GetComponent<Collider>()) collider->SetEnabled(false);
}

Routine ButtonModuleScript::PlayCompletionEffect() {
    if (!completionEffect) co_return;
    completionEffect->SetActive(true);
    co_await WaitSeconds{0.5f};
    if (completionEffect) completionEffect->SetActive(false);
}

void ButtonModuleScript::OnFrame() {
    if (!haveToHold) {
        ModuleClass::OnFrame();
        return;
    }
    if (moduleActive) {
        // Outside Play as well: a release then still counts (and can fail). A
        // paused game takes no press (pausing waits until no module is held).
        BombGameManager* game = ControllerIfAny();
        if (!(game && game->gamePaused)) HoldCheck();
        return;
    }
    BombGameManager* game = Controller("ButtonModuleScript.OnFrame", "the button stays inactive");
    if (!game) return;
    // Not gated on `completed`: a solved hold button comes back, with its
    // collider off, and only resets its display.
    if (game->ModulesMayAct() && !game->inGameInstructions) StartModule();
}

void ButtonModuleScript::HoldCheck() {
    Scene& scene = GetScene();
    if (HoldsLatch(scene)) return LatchCheck();
    // The assist was switched off during a tapped hold: it ends unjudged.
    if (latched) {
        latched = touchstarted = false;
        HoldingFeedback(false);
    }
    const Input& in = scene.input;
    const float now = scene.time.time;
    // One rule for a finger and the mouse: the shared tracker follows the
    // press, and only which fields record it differs.
    const PressFrame press = taps.Update(in, now, TapRules());
    const bool mouse = press.source == PressSource::Mouse;
    bool& started = mouse ? clickStarted : touchstarted;
    // The ray is cast only while a press is in progress or starts or ends now:
    // an idle hold button costs no ray.
    RaycastHit hit;
    if (started || press.began || press.ended) hit = RaycastFromMainCamera(scene, press.position);
    const bool over = hit && hit.object == &Owner();
    // A ray into empty space keeps the hold; only another object ends it.
    if (started && hit && !over) {
        started = false;
        taps.Forget(press.source);
        HoldingFeedback(false);
        SetCutoff(0);
    }
    if (press.began) {
        if (over && ModuleCloseUp::TakesFingers(*this)) {
            (mouse ? clickStartTime : startTouchTime) = now;
            started = true;
            HoldingFeedback(true);
        } else {
            taps.Forget(press.source);  // a press that began beside the button never counts
        }
    }
    // The system took the finger (a call, a gesture) or the window lost the
    // mouse button: the hold ends without a release, neither solved nor failed.
    // Left running, the bar would fill and the hum play on with nothing held.
    if (press.canceled && started) {
        started = false;
        HoldingFeedback(false);
    }
    if (press.ended) {
        if (over) {
            (mouse ? clickEndTime : endTouchTime) = now;
            (mouse ? clickTime : touchTime) = press.seconds;
            if (started) {
                if (press.seconds > timeToHold) holdedCorrectly = true;
                Use();  // too short: fails unless a hold already succeeded
            }
            if (mouse)
                scene.log.Line(std::to_string(std::fabs(clickTime - timeToHold)), Owner().Path());
        }
        started = false;
        HoldingFeedback(false);
    }
    UpdateHoldDisplay();
}

// Tap to hold: a press that begins on the button starts the hold, and the
// next one that begins on it ends the hold and is judged as a release would
// be, by the game time held. Lifting the finger, pressing beside the button
// or the system taking the finger change nothing in between.
void ButtonModuleScript::LatchCheck() {
    Scene& scene = GetScene();
    const PressFrame press = taps.Update(scene.input, scene.time.time, TapRules());
    if (press.began && RaycastFromMainCamera(scene, press.position).object == &Owner()) {
        if (!latched) {
            latched = touchstarted = true;
            startTouchTime = scene.time.time;
            HoldingFeedback(true);
        } else {
            latched = touchstarted = false;
            endTouchTime = scene.time.time;
            touchTime = holdingTime;
            if (holdingTime > timeToHold) holdedCorrectly = true;
            Use();  // too short: fails unless a hold already succeeded
            HoldingFeedback(false);
        }
    }
    UpdateHoldDisplay();
}

void ButtonModuleScript::HoldingFeedback(bool holding) {
    SetPressedColor(holding ? kHoldingColor : DimColor(imageColor));
    if (AudioSource* hum = holdButtonAudio.Get()) {
        if (holding && !hum->IsPlaying()) hum->Play();
        if (!holding && hum->IsPlaying()) hum->Stop();
    }
    if (holdedCorrectly) return;
    // Until a hold has succeeded the button looks pressed exactly while held.
    if (!partState.empty())
        ShowState(*this, partState, ShownStateIndex(), !holding,
                  "ButtonModuleScript.HoldingFeedback");
    ShowIfSet(usedState, holding);
}

void ButtonModuleScript::UpdateHoldDisplay() {
    if (clickStarted || touchstarted) {
        if (holdProgressionBar) holdProgressionBar->Owner().SetActive(true);
        holdingTime += GetScene().time.deltaTime;
        if (!ready && holdingTime > timeToHold) {
            ready = true;
            if (completionEffect) StartRoutine(PlayCompletionEffect());
            SetHoldText(GetScene().localization.Get(kHeldTerm));
        }
        if (!ready && holdingTime <= timeToHold) {
            SetHoldText(OneDecimal(holdingTime));
            const float a = holdingTime / timeToHold;
            SetCutoff(a > 0 ? 1 - a : kBarStartCutoff);
        }
        if (AudioSource* hum = holdButtonAudio.Get())
            hum->SetPitch(std::clamp(holdingTime * 0.5f, 0.0f, 1.0f));
        return;
    }
    if (holdProgressionBar) holdProgressionBar->Owner().SetActive(false);
    if (moduleActive) {
        holdingTime = 0;
        SetHoldText(OneDecimal(0));
    }
}

void ButtonModuleScript::SetPressedColor(Color c) {
    if (MeshRenderer* pressed = RendererAt(*this, materialsToChangeColor, 1, "ButtonModuleScript",
                                           "materialsToChangeColor"))
        pressed->SetColor(c);
}

void ButtonModuleScript::SetCutoff(float value) {
    if (holdProgressionBar) holdProgressionBar->SetFloat("_Cutoff", value);
}

void ButtonModuleScript::SetHoldText(const std::string& text) {
    if (holdingTimeTxt) holdingTimeTxt->text = text;
}

int ButtonModuleScript::ShownStateIndex() const {
    const int states = static_cast<int>(partState.size());
    return numberOfTapsNeeded <= 0 ? states - 1 : states - numberOfTapsNeeded;
}

// A hold is one gesture; a tap button needs one press per part state (at
// least one) and one more while its cover is shut.
int ButtonModuleScript::TapsInAll() const {
    if (haveToHold) return 1;
    return std::max(static_cast<int>(partState.size()), 1) + (startedCovered ? 1 : 0);
}

int ButtonModuleScript::TapsStillNeeded() const {
    if (completed) return 0;
    if (haveToHold) return 1;
    return std::max(numberOfTapsNeeded, 1) + (covered ? 1 : 0);
}

}  // namespace fb
