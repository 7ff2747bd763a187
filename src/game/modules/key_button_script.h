#pragma once
// A key that turns through a row of visual states, one per tap; it is solved
// when the last state is reached.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/modules/module_class.h"

namespace fb {

class KeyButtonScript : public ModuleClass {
    FB_COMPONENT(KeyButtonScript, ModuleClass)
public:
    std::vector<ObjectRef> states = std::vector<ObjectRef>(3);  // visuals, in turning order
    ObjectRef pressParticles;                                   // not used by the key
    int currentState = 0;                                       // index of the state reached
    Color imageColor{1, 1, 1, 1};                               // nothing reads it
    std::string colorName;                                      // nothing reads it
    static void Describe(Describer<KeyButtonScript>& d);

    // Tap on the key: vibration, the next state shown, then its sound: the
    // switch sound for an intermediate state, the button sound and completion
    // for the last one.
    void Interact(Object* interactObject) override;

    // N states: N - 1 turns, one per state after the first.
    int TapsInAll() const override { return std::max(static_cast<int>(states.size()) - 1, 1); }
    int TapsStillNeeded() const override {
        return completed ? 0 : std::max(TapsInAll() - currentState, 1);
    }

protected:
    void OnCreate() override;  // moduleType KeyButton; the key's own object is its interactable

private:
    void ShowState(int index);  // that entry of `states` shown, every other hidden
};

}  // namespace fb
