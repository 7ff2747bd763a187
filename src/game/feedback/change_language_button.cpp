/*
 * Switches the game's language from a button press and passes visibility along a row of sibling
 * buttons. The first frame hooks the listener to the Button on the same object; from then on a
 * press sets the language, stores it if it was accepted, and moves the row on. The row's only
 * state is which child is active.
 */
#include "game/feedback/change_language_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "game/feedback/language_choice.h"

namespace fb {

FB_DEFINE_COMPONENT(ChangeLanguageButton)

void ChangeLanguageButton::Describe(Describer<ChangeLanguageButton>& d) {
    d.Field("parentInCommon", &ChangeLanguageButton::parentInCommon);
    d.Field("language", &ChangeLanguageButton::language);
    d.Check(&ChangeLanguageButton::UnknownLanguage);
}

// A button for a language no table gives would switch to nothing.
std::string ChangeLanguageButton::UnknownLanguage() const {
    // An empty result means no problem; otherwise the message lists the existing tables, so a
    // misspelt name can be compared with them.
    const std::vector<std::string> languages = GetScene().localization.Languages();
    if (std::find(languages.begin(), languages.end(), language) != languages.end()) return {};
    std::string names;
    for (const std::string& name : languages)
        names += (names.empty() ? "" : ", ") + name;
    return "language \"" + language + "\", which no localization table gives" +
           (names.empty() ? " (there are none)" : " (tables: " + names + ")");
}

void ChangeLanguageButton::OnFirstFrame() {
    auto* button = Owner().GetComponent<Button>();
    if (!button) return EmptyReference(*this, "ChangeLanguageButton.OnFirstFrame", "the Button");
    // The listener is kept by the button, so it holds a handle and tests it instead of relying on
    // a bare pointer to this component.
    Ref<ChangeLanguageButton> self(this);
    button->AddListener([self] {
        if (self) self->SetNewLanguage();
    });
    // A button offering the language already in use gives way to its neighbour at once.
    if (GetScene().localization.CurrentLanguage() == language) ActivateNextButton();
}

void ChangeLanguageButton::SetNewLanguage() {
    // A name no table has leaves the language as it is (the package says no);
    // a language taken is the player's choice for the next start too.
    if (GetScene().localization.SetCurrentLanguage(language)) StoreLanguageChoice(GetScene());
    if (parentInCommon) ActivateNextButton();
}

void ChangeLanguageButton::ActivateNextButton() {
    Object* parent = Owner().Parent();
    if (!parent)
        return EmptyReference(*this, "ChangeLanguageButton.ActivateNextButton", "the parent");
    const int n = parent->ChildCount();
    // Stays -1 until the loop meets this button, so the children before it are hidden. With three
    // children and this one at index 1, next becomes 2: 0 and 1 go off, 2 goes on.
    int next = -1;
    for (int k = 0; k < n; ++k) {
        Object* child = parent->Child(k);
        if (child == &Owner()) next = k < n - 1 ? k + 1 : 0;
        child->SetActive(k == next);
    }
    // After the last button, next wraps to 0, but the loop has already hidden child 0, so it is
    // shown here.
    if (next == 0) parent->Child(0)->SetActive(true);
}

}  // namespace fb
