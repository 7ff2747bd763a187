/*
 * Runs a timed offer of extra seconds. Enabling the window restarts its clock and writes the bonus
 * text; later frames drain the ring until the time is up, which takes the same path as the refuse
 * button. Both answers are passed to the game manager found through the link, and without one they
 * change nothing in the window.
 */
#include "game/controller/extra_life_window.h"

#include <string>

#include "engine/errors.h"
#include "engine/number_text.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"

namespace fb {

FB_DEFINE_COMPONENT(ExtraLifeWindow)

void ExtraLifeWindow::Describe(Describer<ExtraLifeWindow>& d) {
    d.Field("offerDuration", &ExtraLifeWindow::offerDuration, 0.0f, ranges::kMaxShortSeconds);
    d.State("offerTime", &ExtraLifeWindow::offerTime);
    d.Field("timeToAdd", &ExtraLifeWindow::timeToAdd, 0.0f, ranges::kMaxSeconds);
    d.Field("timeText", &ExtraLifeWindow::timeText);
    d.Field("timerImage", &ExtraLifeWindow::timerImage);
    d.State("used", &ExtraLifeWindow::used);
    // The actions of the window's two buttons.
    d.Operation("Use", &ExtraLifeWindow::Use);
    d.Operation("Refuse", &ExtraLifeWindow::Refuse);
}

void ExtraLifeWindow::Use() {
    BombGameManager* game = link.Get(*this, "ExtraLifeWindow.Use");
    if (!game) return;
    game->UseSecondChance(timeToAdd);
}

// The manager is told before the window is deactivated; when the link yields none, the window
// stays open.
void ExtraLifeWindow::Refuse() {
    BombGameManager* game = link.Get(*this, "ExtraLifeWindow.Refuse");
    if (!game) return;
    game->RefuseSecondChance();
    Owner().SetActive(false);
}

void ExtraLifeWindow::OnEnable() {
    offerTime = 0;
    openedInFrame = GetScene().time.frameCount;
    if (!timeText) return EmptyReference(*this, "ExtraLifeWindow.OnEnable", "timeText");
    timeText->text = "+" + ShortestDecimal(timeToAdd) + "s";
    used = false;
}

void ExtraLifeWindow::OnFrame() {
    // No time is counted once the offer is marked used, so it can no longer refuse itself.
    if (used || GetScene().time.frameCount == openedInFrame) return;
    // Refused in the first frame that finds the offer's time beyond its duration.
    if (offerDuration < offerTime) return Refuse();
    // Added after the check above, so the frame that passes the duration still draws the ring and
    // the next one refuses: with 5 s, reaching 5.02 refuses one frame later.
    offerTime += GetScene().time.deltaTime;
    if (!timerImage) return EmptyReference(*this, "ExtraLifeWindow.OnFrame", "timerImage");
    // An offer of no duration shows an empty ring rather than dividing by zero.
    timerImage->fillAmount = offerDuration > 0 ? 1 - offerTime / offerDuration : 0;
}

}  // namespace fb
