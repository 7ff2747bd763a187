#pragma once
// The language button: a row of buttons under one parent, one per language,
// of which one is shown. Pressing the shown one switches the game to its
// language and shows the next button of the row, so the shown button always
// offers a language other than the current one.
#include <string>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class ChangeLanguageButton : public Component {
    FB_COMPONENT(ChangeLanguageButton, Component)
public:
    bool parentInCommon = true;  // the row shares one parent and cycles on press
    std::string language;        // as the localization tables name it
    static void Describe(Describer<ChangeLanguageButton>& d);
    // A problem when no localization table has `language`.
    std::string UnknownLanguage() const;

    void SetNewLanguage();
    // Shows the sibling after this button (the first after the last), hides the rest.
    void ActivateNextButton();

protected:
    void OnFirstFrame() override;
};

}  // namespace fb
