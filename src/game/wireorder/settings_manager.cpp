/*
 * Keeps the high score as one integer under a single key in the scene's settings, and overwrites
 * it without comparing.
 */
#include "game/wireorder/settings_manager.h"

#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(SettingsManager)

const std::string SettingsManager::KEY_HIGHSCORE = "HIGHSCORE";

// Empty because the component has no fields for content to set.
void SettingsManager::Describe(Describer<SettingsManager>&) {}

int SettingsManager::GetHighScore(Scene& scene) {
    scene.log.Line("Getting Highscore");
    return scene.settings->GetInt(KEY_HIGHSCORE);
}

void SettingsManager::SaveHighScore(Scene& scene, int score) {
    scene.settings->SetInt(KEY_HIGHSCORE, score);
    scene.log.Line("Saved New Highscore");
}

}  // namespace fb
