// Loading the built-in content: parsing, building objects, reading fields and
// running the creation steps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "engine/content/json_text.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "platform/content/content_check.h"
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

// `--check` over a folder of 2,000 prefab files and 200 scenes: the work
// must grow with the files, not with their pairs.
void BM_CheckManyFiles(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("fusebox-bench-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<fs::path> files;
    for (int n = 0; n < 2200; ++n) {
        bool scene = n < 200;
        files.push_back(dir / ((scene ? "S" : "P") + std::to_string(n) + ".json"));
        std::ofstream(files.back())
            << (scene ? "{\"scene\": \"S" + std::to_string(n) +
                            "\", \"objects\": [{\"name\": \"A\"}]}"
                      : "{\"prefab\": {\"name\": \"P" + std::to_string(n) + "\"}}");
    }
    TypeRegistry types = AllTypes();
    for (auto _ : state) {
        CheckReport report = CheckContent(types, FUSEBOX_ASSETS_DIR, files);
        if (report.exitCode != 0) state.SkipWithError(report.text.c_str());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_CheckManyFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fb
