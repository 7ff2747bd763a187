#include "game/controller/extra_life_window.h"

namespace fb {

FB_DEFINE_COMPONENT(ExtraLifeWindow)

void ExtraLifeWindow::Describe(Describer<ExtraLifeWindow>& d) {
    d.Field("offerDuration", &ExtraLifeWindow::offerDuration);
    d.State("offerTime", &ExtraLifeWindow::offerTime);
    d.Field("timeToAdd", &ExtraLifeWindow::timeToAdd);
    d.Field("timeText", &ExtraLifeWindow::timeText);
    d.Field("timerImage", &ExtraLifeWindow::timerImage);
    d.State("used", &ExtraLifeWindow::used);
}
void ExtraLifeWindow::Use() {}
void ExtraLifeWindow::Refuse() {}
void ExtraLifeWindow::OnEnable() {}
void ExtraLifeWindow::OnFrame() {}

}  // namespace fb
