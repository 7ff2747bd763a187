/*
 * Runs a code lock from the drawn code to its verdict. OnCreate draws the code, writes it on the
 * clue and registers the keys, and the base class then turns taps into Interact calls. Interact
 * tells keys apart by object identity: clear, confirm, and anything else goes to AddInput, which
 * finds the digit from the key's place in keypadButtons. The typed digits gather in input until
 * confirm compares them with password.
 */
#include "game/modules/keypad_script.h"

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(KeypadScript)

namespace {

// What the display says after the confirm key, in the player's language.
constexpr const char* kRightCodeTerm = "OK";
constexpr const char* kWrongCodeTerm = "FAIL";

}  // namespace

void KeypadScript::Describe(Describer<KeypadScript>& d) {
    d.State("password", &KeypadScript::password);
    d.State("input", &KeypadScript::input);
    d.Field("displayText", &KeypadScript::displayText);
    d.Field("clueText", &KeypadScript::clueText);
    d.Field("buttons", &KeypadScript::buttons);
    d.Field("confirmButton", &KeypadScript::confirmButton);
    d.Field("clearButton", &KeypadScript::clearButton);
    d.State("keypadButtons", &KeypadScript::keypadButtons);
    d.State("pressedButton", &KeypadScript::pressedButton);
    d.State("buttonPressedWasNumber", &KeypadScript::buttonPressedWasNumber);
    d.Field("pressedDuration", &KeypadScript::pressedDuration);
    d.Operation("ReturnButtonToPosition", &KeypadScript::ReturnButtonToPosition);
    d.Operation("ClearInput", &KeypadScript::ClearInput);
}

void KeypadScript::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::Keypad;
    // Digits 1 to 8: a code never holds 0 or 9.
    password.clear();
    for (int i = 0; i < kCodeLength; ++i)
        password += std::to_string(GetScene().random.Range(1, 9));
    if (clueText)
        clueText->text = password;
    else
        EmptyReference(*this, "KeypadScript.OnCreate", "clueText", "the code is shown nowhere");

    keypadButtons.clear();
    if (buttons)
        for (const auto& child : buttons->Children())
            keypadButtons.push_back(child->Handle());
    else
        EmptyReference(*this, "KeypadScript.OnCreate", "buttons", "the keypad has no digit keys");
    // Tap passes on only hits on objects in this list, so confirm and clear must be in it too.
    // They are added to a copy because AddInput reads a digit from the position in keypadButtons,
    // which must hold digit keys alone.
    std::vector<ObjectRef> interactable = keypadButtons;
    interactable.push_back(confirmButton);
    interactable.push_back(clearButton);
    SetInteractionArray(std::move(interactable));
}

void KeypadScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    if (!interactObject) return;
    Object& button = *interactObject;

    // A key pressed while the previous one still shows its pressed look: that
    // one comes back up now, since the pending call only returns the latest key.
    if (pressedButton && pressedButton.Get() != &button) ShowPressed(*pressedButton, false);
    pressedButton = button.Handle();
    ShowPressed(button, true);
    // Restarts the wait for the latest key. With 0.1 s, keys tapped at 0 and 0.06 s would
    // otherwise let the first call release the second key at 0.10 instead of 0.16.
    CancelCalls("ReturnButtonToPosition");
    CallLater("ReturnButtonToPosition", pressedDuration);

    if (&button == clearButton.Get()) {
        ClearInput();
    } else if (&button == confirmButton.Get()) {
        // The whole strings must match, so a code confirmed too early, such as "12" against
        // "1234", fails like a wrong one.
        if (input == password) {
            // The display is written before the outcome is reported, since CompletedModule and
            // FailedModule run their callbacks at once and those may end the game.
            UpdateInputText(GetScene().localization.Get(kRightCodeTerm));
            CompletedModule();
        } else {
            UpdateInputText(GetScene().localization.Get(kWrongCodeTerm));
            FailedModule();
        }
    } else {
        AddInput(button);
    }
    HideTip();
    // Completion or failure may have ended the game; look the controller up again.
    if (BombGameManager* game = ControllerIfAny()) game->PlayKeypadSound();
}

// The key's index gives its digit: with "12" typed, the key at index 2 makes it "123", and one at
// index 9 types 0. A key outside keypadButtons leaves the input unchanged and logs an error.
void KeypadScript::AddInput(Object& digitButton) {
    if (static_cast<int>(input.size()) >= kCodeLength) return;
    for (size_t i = 0; i < keypadButtons.size(); ++i) {
        if (keypadButtons[i].Get() != &digitButton) continue;
        input += std::to_string(DigitOfKey(static_cast<int>(i)));
        UpdateInputText(input);
        return;
    }
    GetScene().log.Error("KeypadScript.AddInput: \"" + digitButton.Path() + "\" is not a digit key",
                         Owner().Path());
}

void KeypadScript::ClearInput() {
    input.clear();
    UpdateInputText("");
}

void KeypadScript::UpdateInputText(const std::string& text) {
    if (!displayText) {
        EmptyReference(*this, "KeypadScript.UpdateInputText", "displayText");
        return;
    }
    displayText->text = text;
}

void KeypadScript::ReturnButtonToPosition() {
    if (pressedButton) ShowPressed(*pressedButton, false);
}

// Both looks are looked up before either is switched, so a key lacking one keeps its present
// appearance instead of vanishing.
void KeypadScript::ShowPressed(Object& button, bool pressed) {
    Object* normal = button.Child(0);
    Object* down = button.Child(1);
    if (!normal || !down) {
        GetScene().log.Error("KeypadScript: key \"" + button.Path() +
                                 "\" needs two children, its normal and its pressed look",
                             Owner().Path());
        return;
    }
    normal->SetActive(!pressed);
    down->SetActive(pressed);
}

}  // namespace fb
