#pragma once
// A keypad with a four-digit code drawn when the bomb is made and printed on
// the bomb as a clue. The player types the code on the digit keys and presses
// confirm: the right code solves the module, any other fails it. Clear empties
// what was typed.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/text_mesh.h"
#include "game/modules/module_class.h"

namespace fb {

class KeypadScript : public ModuleClass {
    FB_COMPONENT(KeypadScript, ModuleClass)
public:
    static constexpr int kCodeLength = 4;  // digits in a code; a fifth typed digit is ignored

    std::string password;       // the code, drawn when the object is created
    std::string input;          // the digits typed so far
    Ref<TextMesh> displayText;  // the keypad's display
    Ref<TextMesh> clueText;     // shows the code somewhere on the bomb
    ObjectRef buttons;          // parent of the digit keys, in digit order
    ObjectRef confirmButton;
    ObjectRef clearButton;
    std::vector<ObjectRef> keypadButtons;  // the children of `buttons`, in order
    ObjectRef pressedButton;               // the key pressed last
    bool buttonPressedWasNumber = false;   // nothing reads or writes it
    float pressedDuration = 0.1f;          // seconds a pressed key shows its pressed look
    static void Describe(Describer<KeypadScript>& d);

    // A key was tapped: its pressed look, then clear, confirm or a digit, then
    // the keypad sound (for every key).
    void Interact(Object* interactObject) override;

    void AddInput(Object& digitButton);  // appends the key's digit while fewer than four are typed
    void ClearInput();
    bool CheckPassword() const { return input == password; }
    void UpdateInputText(const std::string& text);  // what the display shows
    void ReturnButtonToPosition();  // delayed call: pressedButton shows its normal look again

    // The digit a key types: the k-th key (from 1) types k, and a tenth key
    // types 0, as on a phone's keypad.
    static int DigitOfKey(int index) { return (index + 1) % 10; }

protected:
    void OnCreate() override;  // moduleType Keypad, the code, the clue, the keys

private:
    // Child 0 of a key is its normal look, child 1 its pressed look.
    void ShowPressed(Object& button, bool pressed);
};

}  // namespace fb
