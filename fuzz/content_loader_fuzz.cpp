// Fuzz target: one content file, loaded into a fresh scene with every engine
// and game component class, activation included (creation steps run). Any
// input must end in a clean load or one message; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fb::TypeRegistry types = fb::AllTypes();
    fb::Scene scene;
    scene.SeedAll(1);
    scene.log.sink = [](const fb::LogEntry&) {};  // warnings are fine; only crashes count
    const std::vector<fb::ContentFile> files{
        {"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)}};
    fb::LoadResult result = fb::LoadContent(scene, types, files);
    if (!result.ok) (void)result.problem.Message();
    return 0;
}
