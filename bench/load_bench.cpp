// Loading the built-in content: parsing, building objects, reading fields and
// running the creation steps.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "platform/content/content_files.h"

namespace fb {
namespace {

void BM_LoadBuiltInContent(benchmark::State& state) {
    std::string error;
    std::vector<ContentFile> files = ReadContentFolder(FUSEBOX_ASSETS_DIR, error);
    TypeRegistry types = AllTypes();
    for (auto _ : state) {
        Scene scene;
        LoadResult result = LoadContent(scene, types, files);
        if (!result.ok) state.SkipWithError(result.problem.Message().c_str());
        benchmark::DoNotOptimize(scene.Roots().size());
    }
}
BENCHMARK(BM_LoadBuiltInContent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fb
