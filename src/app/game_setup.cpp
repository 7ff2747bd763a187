#include "app/game_setup.h"

#include "engine/audio/audio_backend.h"
#include "engine/content/loader.h"
#include "engine/engine_types.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "game/game_types.h"
#include "platform/audio/synth.h"
#include "platform/content/content_files.h"

namespace fb {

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

bool LoadContentFolder(Scene& scene, const TypeRegistry& types, const std::string& assetsDir,
                       std::string& message) {
    std::vector<ContentFile> files = ReadContentFolder(assetsDir, message);
    if (!message.empty()) return false;
    LoadResult result = LoadContent(scene, types, files);
    if (!result.ok) message = result.problem.Message();
    return result.ok;
}

std::optional<Vec2> UIScreenPoint(Object& object) {
    auto* rect = object.GetComponent<UIRect>();
    if (!rect) return std::nullopt;
    std::optional<PixelRect> r = rect->ScreenRect();
    if (!r) return std::nullopt;
    return r->Center();
}

}  // namespace fb
