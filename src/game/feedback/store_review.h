#pragma once
// The store review request: one shared object whose request only writes
// "Asked for review" to the log. A phone build would open the platform's
// review dialog here.
#include "engine/component.h"
#include "engine/handle.h"

namespace fb {

class StoreReview : public Component {
    FB_COMPONENT(StoreReview, Component)
public:
    static Ref<StoreReview> instance;  // the one review object of the application

    static void CallForReview();

protected:
    void OnCreate() override;  // a second review object removes itself
    void OnDestroy() override;
};

}  // namespace fb
