#pragma once
// The desktop window as a module the program loads when it first needs a
// window: runs without one (headless, --check, --schema) then load no video,
// GL or audio library at all. The module defines one C entry point that hands
// back its table of entries; the program (windowed_module.cpp) forwards
// PlayWindowed and RunRendered through it.
#include "app/windowed.h"

namespace fb {

struct WindowedEntries {
    int (*playWindowed)(std::unique_ptr<Scene> scene, const Options& options,
                        const ContentLoad& load);
    int (*runRendered)(Scene& scene, const Options& options);
};

// The module's file name, looked for beside the program.
inline constexpr const char* kWindowedModuleFile = "fusebox_window.so";
inline constexpr const char* kWindowedEntriesSymbol = "fusebox_windowed_entries";

}  // namespace fb

extern "C" const fb::WindowedEntries* fusebox_windowed_entries();
