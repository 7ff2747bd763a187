#include "app/game_setup.h"

#include "engine/audio/audio_backend.h"
#include "engine/content/loader.h"
#include "engine/engine_types.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "game/feedback/language_choice.h"
#include "game/game_types.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"
#include "platform/audio/synth.h"
#include "platform/content/content_files.h"

namespace fb {

namespace {

// Content that loads but looks wrong (a term a table lacks) is told once per load.
void LogWarnings(Scene& scene, const LoadResult& result) {
    for (const ContentProblem& w : result.warnings)
        scene.log.Warning(w.Message());
}

}  // namespace

TypeRegistry AllTypes() {
    TypeRegistry types;
    RegisterEngineTypes(types);
    RegisterGameTypes(types);
    return types;
}

void RegisterBuiltInClips(Scene& scene) {
    if (!scene.audio) return;
    for (const std::string& name : BuiltInClipNames())
        scene.audio->RegisterClip(name, ClipSeconds(name));
}

void InstallSceneSwitching(Scene& scene, const TypeRegistry& types,
                           std::vector<ContentFile> files) {
    // The files are read once: a switch reloads from memory, so a folder
    // changed on disk while the game runs cannot give a half-new game.
    auto content = std::make_shared<const std::pair<TypeRegistry, std::vector<ContentFile>>>(
        types, std::move(files));
    scene.sceneLoader = [content](Scene& s, const std::string& name, std::string& message) {
        auto& [registry, all] = *content;
        // Checked in a throwaway scene first: a broken scene leaves the current one playing.
        LoadResult check = ValidateContent(registry, all, name);
        if (!check.ok) {
            message = check.problem.Message();
            return false;
        }
        s.Unload();
        LoadResult result = LoadContent(s, registry, all, name);
        if (!result.ok) message = result.problem.Message();
        LogWarnings(s, result);
        return result.ok;
    };
}

bool LoadContentFolder(Scene& scene, const TypeRegistry& types, const std::string& assetsDir,
                       std::string& message, const std::string& sceneName) {
    std::vector<ContentFile> files = ReadContentFolder(assetsDir, message);
    if (!message.empty()) return false;
    LoadResult result = LoadContent(scene, types, files, sceneName);
    if (!result.ok) {
        message = result.problem.Message();
        return false;
    }
    LogWarnings(scene, result);
    InstallSceneSwitching(scene, types, std::move(files));
    return true;
}

bool LoadPlayersGame(Scene& scene, const TypeRegistry& types, const std::string& assetsDir,
                     const std::string& sceneName, const std::vector<std::string>& deviceLocales,
                     std::string& message) {
    if (!LoadContentFolder(scene, types, assetsDir, message, sceneName)) return false;
    ApplyStartLanguage(scene, deviceLocales);
    // The bomb game's settings screen applies them as it is made; a scene
    // without one (the wire-order game) gets them here.
    if (!SettingsScreen::instance) ApplyPlayerSettings(scene);
    return true;
}

std::optional<Vec2> UIScreenPoint(Object& object) {
    auto* rect = object.GetComponent<UIRect>();
    if (!rect) return std::nullopt;
    std::optional<PixelRect> r = rect->ScreenRect();
    if (!r) return std::nullopt;
    return r->Center();
}

}  // namespace fb
