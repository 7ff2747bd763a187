#pragma once
// LocalizedLabel: shows the text of `term` in the current language on its
// object's UIText, when it becomes active and whenever the language changes.
#include <string>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class LocalizedLabel : public Component {
    FB_COMPONENT(LocalizedLabel, Component)
public:
    std::string term;
    static void Describe(Describer<LocalizedLabel>& d);
    // A warning when a localization table lacks the term.
    std::string MissingTerm() const;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Show();
    std::string shownLanguage;  // the language the label was last written in
};

}  // namespace fb
