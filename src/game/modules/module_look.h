#pragma once
// What a player sees of a module that tells it apart from the others on the
// bomb, and that its instruction card repeats: its colour with the letter
// printed on it (R, B, Y, G, W, K), and a name written on it (a switch's A).
// Each module kind reports its own look (ModuleClass::Look); the card takes
// colour and letter from there, never from its template.
#include <string>

#include "engine/math.h"

namespace fb {

struct ModuleLook {
    bool coloured = false;  // the module has a colour of the palette that names it
    Color color{1, 1, 1, 1};
    std::string letter;  // the palette letter of `color`, as printed on the module
    std::string name;    // a name written on the module ("A"), upper case; may be empty
};

// The look of a part of colour `c`: the palette entry nearest to it gives the
// letter; a colour far from every entry has no letter.
ModuleLook ColouredLook(Color c);

// The ink that reads on a colour: near-black on light colours, white on dark.
Color InkOn(Color c);

}  // namespace fb
