// Fuzz target: content built from the input by a generator, so that every
// case is well-formed JSON and the loader's deeper rules are what is tried.
// One byte picks the kind:
//   - instance chains: prefabs whose roots and children are instances of each
//     other (loops included), with overrides, and a scene of instances. A loop
//     must be refused naming it; a small chain with no loop and no override
//     must load.
//   - wire-order levels: the built-in wire-order scene with a generated level
//     table. It must load exactly when every level lies within its ranges, and
//     then play legal input for a while with no error line, a score never
//     negative and at most one loss per game.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "game/wireorder/game_manager.h"
#include "platform/content/content_files.h"

namespace {

using Json = nlohmann::ordered_json;

// A broken rule: said on the error stream, then a crash libFuzzer keeps.
[[noreturn]] void Broken(const std::string& why) {
    std::fprintf(stderr, "content_structured_fuzz: %s\n", why.c_str());
    std::abort();
}
constexpr size_t kObjectLimit = 4000;  // far below the game's: a refusal comes quickly

// ---- Instance chains ---------------------------------------------------------------

struct Chain {
    std::vector<std::vector<int>> uses;  // per prefab, the prefabs its instances copy
    bool overrides = false;
};

Json Override(FuzzedDataProvider& in) {
    static const char* paths[] = {"", ".", "c0", "c1/c0", "Glow", "nope/x"};
    static const char* types[] = {"MeshRenderer", "Transform", "UIText", "Nothing"};
    Json o = Json::object();
    const char* path = paths[in.ConsumeIntegralInRange<size_t>(0, 5)];
    if (*path) o["path"] = path;
    o["type"] = types[in.ConsumeIntegralInRange<size_t>(0, 3)];
    if (in.ConsumeBool()) o["index"] = in.ConsumeIntegralInRange<int>(-1, 2);
    o["enabled"] = in.ConsumeBool();
    return o;
}

Json Instance(FuzzedDataProvider& in, int prefabs, std::vector<int>& uses, Chain& chain) {
    const int target = in.ConsumeIntegralInRange<int>(0, prefabs - 1);
    uses.push_back(target);
    Json o = {{"prefab", "P" + std::to_string(target)}};
    if (in.ConsumeBool()) o["position"] = {in.ConsumeIntegralInRange<int>(-5, 5), 0, 0};
    if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
        o["overrides"] = Json::array({Override(in)});
        chain.overrides = true;
    }
    return o;
}

bool HasLoop(const Chain& chain) {
    // Depth-first search with colours: 1 on the path, 2 done.
    std::vector<int> colour(chain.uses.size(), 0);
    auto visit = [&](auto& self, int p) -> bool {
        colour[p] = 1;
        for (int q : chain.uses[p])
            if (colour[q] == 1 || (colour[q] == 0 && self(self, q))) return true;
        colour[p] = 2;
        return false;
    };
    for (size_t p = 0; p < chain.uses.size(); ++p)
        if (colour[p] == 0 && visit(visit, static_cast<int>(p))) return true;
    return false;
}

// Objects one copy of each prefab makes, or a large number when a loop or a
// size beyond `cap` makes it meaningless.
double CopySize(const Chain& chain, int p, int depth = 0) {
    if (depth > 16) return 1e9;
    double size = 1;
    for (int q : chain.uses[p])
        size += CopySize(chain, q, depth + 1);
    return size;
}

void FuzzInstanceChains(FuzzedDataProvider& in, const fb::TypeRegistry& types) {
    const int prefabs = in.ConsumeIntegralInRange<int>(1, 8);
    Chain chain;
    chain.uses.resize(static_cast<size_t>(prefabs));
    std::vector<fb::ContentFile> files;
    for (int p = 0; p < prefabs; ++p) {
        std::vector<int>& uses = chain.uses[static_cast<size_t>(p)];
        const std::string name = "P" + std::to_string(p);
        // A root that is itself an instance names itself; the root instance's
        // copy counts as its own object, not one more.
        Json root = in.ConsumeIntegralInRange<int>(0, 4) == 0
                        ? Instance(in, prefabs, uses, chain)
                        : Json{{"components", Json::array({{{"type", "MeshRenderer"}}})}};
        root["name"] = name;
        Json children = Json::array();
        for (int c = in.ConsumeIntegralInRange<int>(0, 3); c > 0; --c) {
            Json child = in.ConsumeBool() ? Instance(in, prefabs, uses, chain) : Json::object();
            child["name"] = "c" + std::to_string(children.size());
            children.push_back(std::move(child));
        }
        if (!children.empty()) root["children"] = std::move(children);
        files.push_back({name + ".json", Json{{"prefab", std::move(root)}}.dump()});
    }
    Json objects = Json::array();
    std::vector<int> sceneUses;
    for (int i = in.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
        Json o = Instance(in, prefabs, sceneUses, chain);
        o["name"] = "S" + std::to_string(objects.size());
        objects.push_back(std::move(o));
    }
    files.push_back({"scene.json", Json{{"scene", "S"}, {"objects", objects}}.dump()});
    // Files come in any order.
    for (size_t i = files.size(); i > 1; --i)
        std::swap(files[i - 1], files[in.ConsumeIntegralInRange<size_t>(0, i - 1)]);

    fb::Scene scene;
    scene.log.sink = [](const fb::LogEntry&) {};
    const fb::LoadResult result = fb::LoadContent(scene, types, files, {}, kObjectLimit);
    if (!result.ok) (void)result.problem.Message();
    const bool loop = HasLoop(chain);
    if (loop &&
        (result.ok || result.problem.found.find("leads back to itself") == std::string::npos))
        Broken("a loop of instances was not refused: " + result.problem.Message());
    if (loop || chain.overrides) return;
    double total = 0;
    for (int p = 0; p < prefabs; ++p)
        total += 2 * CopySize(chain, p);
    for (int q : sceneUses)
        total += CopySize(chain, q);
    if (total < kObjectLimit / 4 && !result.ok)
        Broken("a small chain with no loop did not load: " + result.problem.Message());
}

// ---- Wire-order levels -------------------------------------------------------------

// The built-in files the wire-order scene needs, read once.
const std::vector<fb::ContentFile>& WireOrderFiles() {
    static const std::vector<fb::ContentFile> files = [] {
        std::string error;
        std::vector<fb::ContentFile> all = fb::ReadContentFolder(FUSEBOX_ASSETS_DIR, error);
        std::vector<fb::ContentFile> kept;
        for (fb::ContentFile& f : all)
            if (f.name.find("wireorder.json") != std::string::npos ||
                f.name.find("WireOrderExplosion") != std::string::npos ||
                f.name.find("localization") != std::string::npos)
                kept.push_back(std::move(f));
        return kept;
    }();
    return files;
}

template <class T>
T Pick(FuzzedDataProvider& in, std::initializer_list<T> values) {
    return *(values.begin() + in.ConsumeIntegralInRange<size_t>(0, values.size() - 1));
}

void FuzzWireOrderLevels(FuzzedDataProvider& in, const fb::TypeRegistry& types) {
    using fb::LevelConfig;
    Json levels = Json::array();
    bool playable = true;
    for (int i = in.ConsumeIntegralInRange<int>(0, 4); i > 0; --i) {
        Json level = Json::object();
        if (in.ConsumeBool()) {
            const int wires = in.ConsumeIntegralInRange<int>(-3, 70);
            playable &= wires >= 1 && wires <= LevelConfig::kMaxWires;
            level["wireAmount"] = wires;
        }
        for (const char* field : {"levelTime", "timeToShowWireOrder"}) {
            if (!in.ConsumeBool()) continue;
            const double t = Pick<double>(in, {-1, 0, 0.05, 0.1, 0.5, 3, 12, 5999, 6000, 3e38});
            const double low = std::string(field) == "levelTime" ? 0.1 : 0;
            playable &= t >= low && t <= LevelConfig::kMaxSeconds;
            level[field] = t;
        }
        if (in.ConsumeBool()) {
            const int points = Pick<int>(in, {-5, 0, 10, 1000000, 1000001, 2000000000});
            playable &= points >= 0 && points <= LevelConfig::kMaxLevelPoints;
            level["levelPoints"] = points;
        }
        levels.push_back(std::move(level));
    }
    playable &= !levels.empty();
    std::vector<fb::ContentFile> files = WireOrderFiles();
    files.push_back({"data/WireOrderLevels.json",
                     Json{{"asset", {{"type", "LevelConfig"}, {"level", levels}}}}.dump()});

    fb::Scene scene;
    scene.SeedAll(in.ConsumeIntegral<uint8_t>());
    std::string errorLine;
    int losses = 0;
    scene.log.sink = [&](const fb::LogEntry& e) {
        if (e.level == fb::LogLevel::Error && errorLine.empty()) errorLine = e.text;
        losses += e.level == fb::LogLevel::Line && e.text == "LOSE";
    };
    const fb::LoadResult result = fb::LoadContent(scene, types, files, "WireOrder");
    if (result.ok != playable)  // loads exactly when every level is in range
        Broken(result.ok ? "levels out of range loaded"
                         : "levels in range were refused: " + result.problem.Message());
    if (!result.ok) return;

    using Cameras = fb::GameManager::Cameras;
    Cameras camera = Cameras::Menu;
    scene.Step(1.0f / 10);  // the first frame sets the game up; a player's tap comes later
    for (int action = 0; action < 80 && in.remaining_bytes() > 0; ++action) {
        fb::GameManager* game = fb::GameManager::instance.Get();
        if (!game) Broken("no wire-order controller");
        // What a player could press now.
        switch (in.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                if (game->currentCamera == Cameras::Menu) game->OnClickPlayMenu();
                break;
            case 1:
                if (game->enablePopupCountdown) game->OnClickPlayPopup();
                break;
            case 2:
            case 3:
                if (game->enableCountdown)
                    game->OnWireClick(in.ConsumeBool() ? game->nextWire
                                                       : in.ConsumeIntegralInRange<int>(0, 5));
                break;
            case 4:
                if (game->currentCamera == Cameras::Score) game->PlayAgain();
                break;
            default:  // the back key; in the menu it would leave for the bomb game, not loaded here
                if (game->currentCamera != Cameras::Menu) game->BackKeyPressed();
        }
        // Up to a second of game time, in few frames: the countdowns matter, not smoothness.
        for (int frame = in.ConsumeIntegralInRange<int>(1, 10); frame > 0; --frame)
            scene.Step(1.0f / 10);
        if (game->currentCamera == Cameras::Game && camera != Cameras::Game) losses = 0;
        camera = game->currentCamera;
        if (!errorLine.empty()) Broken("an error line: " + errorLine);
        if (game->currentScore < 0) Broken("a negative score");
        if (losses > 1) Broken("a second loss in one game");
    }
    fb::GameManager::instance = {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fb::TypeRegistry types = fb::AllTypes();
    FuzzedDataProvider in(data, size);
    // A wire-order case loads and plays a whole scene, a chain only a few
    // small files: one case in four is a wire-order one.
    if (in.ConsumeIntegralInRange<int>(0, 3) != 0)
        FuzzInstanceChains(in, types);
    else
        FuzzWireOrderLevels(in, types);
    return 0;
}
