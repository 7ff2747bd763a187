// Fuzz target: a whole content folder. The input is several files, each
// begun by a line "%% NAME" (text before the first such line is a file of its
// own); they are loaded together, so prefab instances resolve across files,
// with every engine and game component class, and a loaded scene plays a few
// frames with a tap. Any input must end in a clean load or one message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace {

// A cap far below the game's: a fuzz input that makes more objects than this
// is refused quickly (the game's own cap has its tests).
constexpr size_t kObjectLimit = 20000;

std::vector<fb::ContentFile> SplitFiles(std::string_view input) {
    std::vector<fb::ContentFile> files;
    fb::ContentFile current{"0.json", {}};
    size_t at = 0;
    while (at <= input.size()) {
        size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(at, end - at);
        if (line.rfind("%% ", 0) == 0) {
            if (!current.text.empty() || files.empty()) files.push_back(std::move(current));
            current = {std::string(line.substr(3)) + ".json", {}};
        } else {
            current.text.append(line);
            current.text += '\n';
        }
        at = end + 1;
    }
    files.push_back(std::move(current));
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fb::TypeRegistry types = fb::AllTypes();
    const std::vector<fb::ContentFile> files =
        SplitFiles({reinterpret_cast<const char*>(data), size});
    fb::Scene scene;
    scene.SeedAll(1);
    scene.log.sink = [](const fb::LogEntry&) {};  // warnings are fine; only crashes count
    fb::LoadResult result = fb::LoadContent(scene, types, files, {}, kObjectLimit);
    if (!result.ok) {
        (void)result.problem.Message();
        return 0;
    }
    for (const fb::ContentProblem& w : result.warnings)
        (void)w.Message();
    // A tap in the middle of the screen, then two idle frames.
    fb::InputBuilder input;
    input.SetScreenSize({390, 844});
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 0) input.FingerDown(0, {195, 422});
        if (frame == 1) input.FingerUp(0, {195, 422});
        scene.input = input.NextFrame();
        scene.Step(1.0f / 60);
    }
    return 0;
}
