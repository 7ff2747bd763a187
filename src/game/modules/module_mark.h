#pragma once
// The mark that tells a module apart from a look-alike on the same bomb (two
// keys, two clocks): a small numbered tag in the corner of the module's plate,
// repeated on its instruction card. Added when the bomb is set up
// (MarkLookalikeModules, game/instructions/lookalike_marks.h); a module
// without one has no look-alike.
#include <string>

#include "engine/component.h"

namespace fb {

class ModuleClass;

class ModuleMark : public Component {
    FB_COMPONENT(ModuleMark, Component)
public:
    std::string text;  // "2"; shown on the tag and on the card
    static void Describe(Describer<ModuleMark>& d);

    // Writes `text` on the module's tag, making the tag the first time.
    void Show(const std::string& newText);

    // The mark of a module, or "" when it has none.
    static std::string Of(const ModuleClass& module);
};

}  // namespace fb
