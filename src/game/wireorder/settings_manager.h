#pragma once
// SettingsManager: the wire-order game's high score in the stored settings.
// Every member is static; the component exists so that content may name it.
#include <string>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class Scene;

class SettingsManager : public Component {
    FB_COMPONENT(SettingsManager, Component)
public:
    static const std::string KEY_HIGHSCORE;  // "HIGHSCORE"
    static void Describe(Describer<SettingsManager>& d);

    // The stored high score, 0 when none was stored. Logs "Getting Highscore".
    static int GetHighScore(Scene& scene);
    // Stores `score` as the high score, whatever was there (the caller decides
    // whether it is better). Logs "Saved New Highscore".
    static void SaveHighScore(Scene& scene, int score);
};

}  // namespace fb
