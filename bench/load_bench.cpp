// Loading the built-in content: parsing, building objects, reading fields and
// running the creation steps.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "engine/content/json_text.h"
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

// A localization table of 2.5 MB (about 46,000 terms): parsing must stay
// linear in the text however many keys one object holds.
void BM_ParseLargeTable(benchmark::State& state) {
    std::string text = "{\"language\": \"Large\", \"terms\": {\n";
    for (int n = 0; text.size() < 2500000; ++n) {
        if (n) text += ",\n";
        text += "  \"Term" + std::to_string(n) + "\": \"Some words of text for term " +
                std::to_string(n) + "\"";
    }
    text += "\n}}\n";
    ContentFile file{"Large.json", text};
    for (auto _ : state) {
        OrderedJson json;
        ContentProblem problem;
        if (!ParseContentText(file, json, problem)) state.SkipWithError(problem.Message().c_str());
        benchmark::DoNotOptimize(json["terms"].size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargeTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fb
