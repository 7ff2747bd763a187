#pragma once
// Content files: scenes, prefabs, data assets and localization tables, as JSON.
// The engine reads text handed to it; the platform layer reads the files.
//
//   scene:        {"scene": "Name", "objects": [Object...]}
//   prefab:       {"prefab": Object}                   (referenced as "prefab:Name")
//   data asset:   {"asset": {"type": "Class", field: value...}}  ("asset:FileStem")
//   localization: {"language": "English", "terms": {"Key": "Text"...}}
//   Object:       {"name", "tag", "active", "position", "rotation" (Euler degrees),
//                  "scale", "components": [Component...], "children": [Object...]}
//   Component:    {"type": "Class", "enabled": false (optional), field: value...}
//   Instance:     an Object that copies a prefab (instances.h):
//                 {"prefab": "Name", "name", "tag", "active", "position", "rotation",
//                  "scale", "overrides": [{"path", "type", "index", field: value...}],
//                  "children": [Object...]}
// A folder may hold several scenes; one is loaded at a time, with every
// prefab, data asset and localization table. The scene files that give the
// chosen name are merged: their roots sit side by side, in file order, and
// share one namespace of paths. A file that plainly gives another scene (its
// top level read without parsing, json_text.h PeekSceneName) is not parsed at
// all: its problems are told when that scene is loaded, and by
// ValidateEveryScene. Once a load has built the scene, its parsed files are
// freed (on a thread where there are threads).
// References to objects are paths from the file's own top ("Canvas/Menu/Play";
// inside a prefab, from the prefab's root, "." being the root itself), or
// "prefab:Name" / "prefab:Name/Child" / "asset:Name" for templates and data assets.
// Siblings may share a name; a path that names more than one object is a problem
// only when something refers to it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect.h"

namespace fb {

class Scene;

struct ContentFile {
    std::string name;  // the file's path, as shown in messages
    std::string text;  // its JSON text
};

// One clear message for a broken file: the file, the place inside it, what
// was expected and what was found.
struct ContentProblem {
    std::string file;
    std::string pointer;  // JSON pointer, "/objects/3/components/1/moduleTime"
    std::string expected;
    std::string found;
    std::string Message() const;  // "FILE at /pointer: expected X, found Y." on one line
};

struct LoadResult {
    bool ok = true;
    ContentProblem problem;  // the first problem, when !ok
    // What loads but will look wrong (a term a table lacks), each text once.
    std::vector<ContentProblem> warnings;
};

// Loads the files into the scene: prefabs and data assets first (as dormant
// templates), then localization tables, then the objects of the scene named
// `sceneName` (empty: the first scene in file order); then every component's
// fields, so that references may point into any file. A name that no file
// gives is a problem listing the scenes there are. The scene's activation is
// held while loading; on success ActivateAll() runs the creation steps. On
// failure the scene must be thrown away: nothing of it has run.
// At most `objectLimit` objects are made (prefab instances copy whole trees, so
// a few small files could otherwise ask for billions); more is a problem that
// names the chain of instances that would make them.
constexpr size_t kMaxLoadObjects = 1000000;

LoadResult LoadContent(Scene& scene, const TypeRegistry& types,
                       const std::vector<ContentFile>& files, std::string_view sceneName = {},
                       size_t objectLimit = kMaxLoadObjects);

// Loads the files into a throwaway scene and runs no lifecycle step: the check
// behind `fusebox --check`, and the check before a scene switch.
LoadResult ValidateContent(const TypeRegistry& types, const std::vector<ContentFile>& files,
                           std::string_view sceneName = {}, size_t objectLimit = kMaxLoadObjects);

// ValidateContent for every scene the files give (for none, the templates
// alone), in file order, each with the shared templates; the first problem.
// Every file is parsed once, however many scenes there are.
LoadResult ValidateEveryScene(const TypeRegistry& types, const std::vector<ContentFile>& files,
                              size_t objectLimit = kMaxLoadObjects);

// The names of the scenes the files give, each once, in file order; files
// whose top level does not read are left out (loading them reports them).
std::vector<std::string> SceneNames(const std::vector<ContentFile>& files);

// JSON Schema (draft 2020-12) of the content format, from the class records.
// Deterministic: classes appear sorted by name.
Json ContentSchema(const TypeRegistry& types);

}  // namespace fb
