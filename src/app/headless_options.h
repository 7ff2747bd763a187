#pragma once
// The settings of a scripted run, from the command line: shared by plain and
// drawn (--render) runs, so that both step and tap alike.
#include "app/options.h"
#include "platform/headless/headless_runner.h"

namespace fb {

HeadlessOptions HeadlessFrom(const Options& options);

}  // namespace fb
