#pragma once
// A label in the player's language: writes the text of `term` in the current
// language into the UIText or TextMesh on its object when it is enabled and
// whenever the language changes.
#include <string>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class LocalizedText : public Component {
    FB_COMPONENT(LocalizedText, Component)
public:
    std::string term;  // the localization term key
    static void Describe(Describer<LocalizedText>& d);
    // A warning when a localization table lacks the term.
    std::string MissingTerm() const;

    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnFrame() override;

private:
    std::string appliedLanguage, appliedTerm;
};

}  // namespace fb
