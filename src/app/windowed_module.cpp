// The desktop program's side of the window module (windowed_module.h): opens
// the module on the first windowed call and forwards to it. The languages of
// the device need no window, so they are read here.
#include "app/windowed_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/scene.h"
#include "platform/loop/device_languages.h"

namespace fb {

namespace {

// Beside the running program, so a build folder or an installed copy finds its own.
std::string ModulePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return kWindowedModuleFile;  // the loader's own search (LD_LIBRARY_PATH)
    return (self.parent_path() / kWindowedModuleFile).string();
}

// The module's entries, opened once; null with `error` saying why.
const WindowedEntries* Entries(std::string& error) {
    static const WindowedEntries* entries = nullptr;
    static std::string why;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string path = ModulePath();
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = dlerror();
            why = reason ? reason : "cannot open " + path;
        } else if (auto get = reinterpret_cast<const WindowedEntries* (*)()>(
                       dlsym(module, kWindowedEntriesSymbol))) {
            entries = get();
        } else {
            why = path + " has no " + kWindowedEntriesSymbol;
        }
    }
    error = why;
    return entries;
}

int NoWindow(const std::string& why) {
    std::fprintf(stderr, "fusebox: the desktop window cannot open: %s\n", why.c_str());
    return 2;
}

}  // namespace

int PlayWindowed(std::unique_ptr<Scene> scene, const Options& options, const ContentLoad& load) {
    std::string error;
    const WindowedEntries* e = Entries(error);
    if (!e) return NoWindow(error);
    return e->playWindowed(std::move(scene), options, load);
}

int RunRendered(Scene& scene, const Options& options) {
    std::string error;
    const WindowedEntries* e = Entries(error);
    if (!e) return NoWindow(error);
    return e->runRendered(scene, options);
}

std::vector<std::string> DeviceLocales() {
    return DesktopLocales([](const char* name) { return std::getenv(name); });
}

}  // namespace fb
