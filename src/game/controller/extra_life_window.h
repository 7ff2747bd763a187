#pragma once
// The second-chance offer: a window with a countdown ring that lets the player
// continue the bomb with extra seconds, or refuse and lose.
#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "game/controller/controller_link.h"

namespace fb {

class ExtraLifeWindow : public Component {
    FB_COMPONENT(ExtraLifeWindow, Component)
public:
    float offerDuration = 0;
    float offerTime = 0;
    float timeToAdd = 20;
    Ref<UIText> timeText;
    Ref<UIImage> timerImage;
    bool used = false;
    static void Describe(Describer<ExtraLifeWindow>& d);

    void Use();
    void Refuse();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    // The frame in which the window opened: its countdown starts with the
    // next frame, whether the window opened between frames or during the
    // per-frame pass, before or after its own turn in it.
    long openedInFrame = -1;
    ControllerLink link;
};

}  // namespace fb
