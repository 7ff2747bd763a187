/*
 * Copies a run's settings out of the parsed options and sends scripted taps on UI widgets through
 * UIScreenPoint.
 */
#include "app/headless_options.h"

#include "app/game_setup.h"

namespace fb {

HeadlessOptions HeadlessFrom(const Options& o) {
    HeadlessOptions h;
    h.dt = o.dt;
    h.screen = {static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
    h.trace = o.trace;
    h.seed = o.seed;
    h.hashEvery = o.hashEvery;
    h.screenPointOf = UIScreenPoint;
    return h;
}

}  // namespace fb
