#pragma once
// How content files name objects: a path from the file's own top, "prefab:Name"
// (optionally "prefab:Name/Child/...") and "asset:Name".
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect.h"

namespace fb {

class Scene;

// Templates and data assets by name, as the loader made them.
struct ContentNames {
    std::map<std::string, Object*> prefabs;  // prefab roots by prefab name
    std::map<std::string, Object*> assets;   // data asset roots by file stem
};

// Resolves the references of one file. `top` is the file's own root (a prefab or
// a data asset) that "." and relative paths start from; nullptr for a scene
// file, whose paths start with the name of one of the scene's roots. `topWhat`
// names `top` in messages ("the instance \"SwitchA\""); by default it is the
// file's root.
class ContentResolver : public RefResolver {
public:
    ContentResolver(const Scene& scene, const ContentNames& names, Object* top,
                    std::string topWhat = {})
        : scene(scene), names(names), top(top), topWhat(std::move(topWhat)) {}
    Object* ResolveObject(const std::string& reference, std::string& why) override;

private:
    const Scene& scene;
    const ContentNames& names;
    Object* top;
    std::string topWhat;
};

}  // namespace fb
