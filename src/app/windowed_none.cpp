// A build without a renderer: scripted runs only.
#include <cstdio>

#include "app/windowed.h"
#include "engine/scene.h"

namespace fb {

// The scene belongs to this call and is destroyed on return; `load` is never called, so no content
// is read.
int PlayWindowed(std::unique_ptr<Scene>, const Options&, const ContentLoad&) {
    std::fprintf(stderr, "fusebox: this build has no window; run with --headless --script FILE\n");
    return 2;
}

std::vector<std::string> DeviceLocales() {
    // Empty means no language preference is known.
    return {};
}

int RunRendered(Scene&, const Options&) {
    std::fprintf(stderr, "fusebox: this build has no renderer; run the script without --render\n");
    return 2;
}

}  // namespace fb
