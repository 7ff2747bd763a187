#include "engine/content/loader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/content/instances.h"
#include "engine/content/json_text.h"
#include "engine/content/references.h"
#include "engine/errors.h"
#include "engine/printable_text.h"
#include "engine/scene.h"

// Loading runs in two passes over the parsed files, so that a reference may
// point into any file, before or after its own:
//   1. every object tree is made (templates first, then localization tables,
//      then scene objects) and every component is constructed from its class;
//   2. every component's fields are read, references resolved against the
//      trees of pass 1.
// A prefab instance copies its prefab's tree in pass 1 and its values in pass 2
// (instances.h), so a prefab is built before any object that instances it:
// pass 1 builds it on demand, and pass 2 runs in the order pass 1 queued the
// components, which puts every prefab's own components before their copies.
// The scene's activation is held from the start: no lifecycle step runs
// before the whole load has succeeded.

namespace fb {

namespace {

enum class FileKind { Scene, Prefab, Asset, Language };

// A prefab file is built once; "Building" while its tree is being made, so that
// an instance of a prefab that is still being built shows a cycle.
enum class Progress { Waiting, Building, Built };

struct ParsedFile {
    const ContentFile* file = nullptr;
    const OrderedJson* json = nullptr;  // its parsed text; null for another scene's file
    FileKind kind = FileKind::Scene;
    std::string sceneName;   // a scene file's scene, when it was read without parsing
    Object* top = nullptr;   // prefab or data asset root: where relative paths start
    std::string prefabName;  // the name of a prefab file's root, known before it is built
    Progress progress = Progress::Waiting;
};

// What a definition read in pass 2 is: the keys it may hold besides fields.
enum class SourceKind {
    Asset,      // a data asset: "type"
    Component,  // a component on an object: "type", "enabled"
    Override,   // an entry of an instance's "overrides": "path", "type", "index", "enabled"
};

// A JSON object that sets fields of one component.
struct FieldSource {
    const ParsedFile* file;
    const OrderedJson* def;
    std::vector<std::string> place;  // pointer segments of the definition in its file
    SourceKind kind;
};

// A component made in pass 1 whose fields pass 2 fills: from its definition,
// or in an instance, copied from the prefab's component and then overridden.
struct PendingComponent {
    Component* component;
    const ParsedFile* file;             // where it was made: checks report there
    std::vector<std::string> place;     // ... at this place when no source is read
    const Component* copyOf = nullptr;  // the prefab component an instance copies
    const Remapper* map = nullptr;      // the prefab's objects -> the instance's copies
    std::vector<FieldSource> sources;   // read in order, after the copy
};

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (auto& s : items)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Letters to change between two names, ignoring case; for "did you mean".
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The registered class name closest to a misspelt one: " (did you mean "Spinner"?)".
std::string Suggest(const std::string& name, const TypeRegistry& types) {
    const std::string* best = nullptr;
    size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
    for (auto& [candidate, info] : types.All()) {
        size_t d = EditDistance(name, candidate);
        if (d < bestDistance) best = &candidate, bestDistance = d;
    }
    return best ? " (did you mean " + Quoted(*best) + "?)" : "";
}

// "a/b/Level1.json" -> "Level1": the name a data asset is known by.
std::string FileStem(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Every key must be one of `known`; the first one that is not is the problem.
void CheckKeys(const OrderedJson& j, std::initializer_list<std::string> known, LoadContext& ctx) {
    for (auto& [key, value] : j.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        PathGuard g(ctx, key);
        ctx.FailText("one of " + Join(known), "an unknown key " + Quoted(key));
    }
}

// The value of a required key, with the problem naming the key when it is missing.
const OrderedJson& Required(const OrderedJson& j, const char* key, const char* expected,
                            LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) ctx.FailText(expected, "none");
    return *it;
}

template <class T>
void ReadValue(const OrderedJson& j, const char* key, T& out, LoadContext& ctx) {
    PathGuard g(ctx, key);
    FieldTraits<T>::Read(Json(j), out, ctx);
}

class Loader {
public:
    // `docs`, when given, holds the files already parsed, in their order.
    Loader(Scene& scene, const TypeRegistry& types, size_t objectLimit,
           const std::vector<OrderedJson>* docs = nullptr)
        : scene(scene), types(types), docs(docs), objectLimit(objectLimit) {}

    LoadResult Run(const std::vector<ContentFile>& files, std::string_view sceneName,
                   bool activate) {
        scene.HoldActivation();
        try {
            Load(files, sceneName);
        } catch (const ContentError& e) {
            return {false, {FileName(), e.pointer, e.expected, e.found}, {}};
        } catch (const std::exception& e) {
            // A value a field type did not check for; still one clear line.
            return {false, {FileName(), "/", "content the loader can read", e.what()}, {}};
        }
        if (activate) scene.ActivateAll();
        return {true, {}, warnings};
    }

private:
    std::string FileName() const { return current ? current->name : "the content folder"; }

    void Load(const std::vector<ContentFile>& files, std::string_view sceneName) {
        parsed.resize(files.size());
        if (!docs) ParseAhead(files, sceneName);
        // The first scene in file order is the one loaded when none is named.
        std::optional<std::string> wanted;
        if (!sceneName.empty()) wanted = std::string(sceneName);
        for (size_t i = 0; i < files.size(); ++i) {
            current = &files[i];
            parsed[i].file = &files[i];
            if (docs) {
                parsed[i].json = &(*docs)[i];
            } else {
                // Another scene's file is only named: it is parsed when it is played.
                const std::optional<std::string>& peeked = ahead[i].sceneName;
                if (wanted && peeked && *peeked != *wanted) {
                    parsed[i].sceneName = *peeked;
                    continue;
                }
                if (!ahead[i].parsed) ahead[i] = Parse(files[i], own[i], std::move(ahead[i]));
                if (ahead[i].error) std::rethrow_exception(ahead[i].error);
                if (!ahead[i].ok) {
                    const ContentProblem& problem = ahead[i].problem;
                    throw ContentError{problem.pointer, problem.expected, problem.found};
                }
                parsed[i].json = &own[i];
            }
            LoadContext ctx;
            parsed[i].kind = Classify(*parsed[i].json, ctx);
            if (parsed[i].kind == FileKind::Scene && !wanted) wanted = SceneName(parsed[i]);
        }
        IndexPrefabs();
        chosen = ChooseScene(sceneName);
        for (FileKind kind :
             {FileKind::Prefab, FileKind::Asset, FileKind::Language, FileKind::Scene})
            for (auto& f : parsed) {
                if (f.kind != kind) continue;
                current = f.file;
                LoadContext ctx;
                if (kind == FileKind::Scene && SceneName(f) != chosen) continue;
                if (kind == FileKind::Scene)
                    LoadScene(f, ctx);
                else if (kind == FileKind::Prefab)
                    BuildPrefab(f);
                else if (kind == FileKind::Asset)
                    LoadAsset(f, ctx);
                else
                    LoadLanguage(f, ctx);
            }
        for (auto& p : pending)
            ReadFields(p);
    }

    // A file's text read before the load looks at it in order.
    struct AheadParse {
        std::optional<std::string> sceneName;  // a plain scene file's scene (PeekSceneName)
        bool parsed = false;
        bool ok = false;
        ContentProblem problem;    // when !ok
        std::exception_ptr error;  // what the parse threw, given on in file order
    };

    static AheadParse Parse(const ContentFile& file, OrderedJson& out, AheadParse into) {
        into.parsed = true;
        try {
            into.ok = ParseContentText(file, out, into.problem);
        } catch (...) {
            into.error = std::current_exception();
        }
        return into;
    }

    // Parses, side by side on a few threads where there are threads, every
    // file the load is sure to need or likely to: all but plain files of
    // scenes other than the one asked for (without a name, the first plain
    // scene's). The load then takes the files in order as before, so its
    // choices and the first problem it reports are the same; a file parsed
    // here that it then leaves is dropped with its problem.
    void ParseAhead(const std::vector<ContentFile>& files, std::string_view sceneName) {
        own.resize(files.size());
        ahead.resize(files.size());
        std::string guess(sceneName);
        for (size_t i = 0; i < files.size(); ++i) {
            ahead[i].sceneName = PeekSceneName(files[i].text);
            if (guess.empty() && ahead[i].sceneName) guess = *ahead[i].sceneName;
        }
        std::vector<size_t> todo;
        for (size_t i = 0; i < files.size(); ++i)
            if (!ahead[i].sceneName || *ahead[i].sceneName == guess) todo.push_back(i);
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t n; (n = next++) < todo.size();) {
                const size_t i = todo[n];
                ahead[i] = Parse(files[i], own[i], std::move(ahead[i]));
            }
        };
        std::vector<std::thread> helpers;
#ifndef __EMSCRIPTEN__
        constexpr size_t kParseThreads = 4;  // the loading thread included
        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t count = std::min({kParseThreads, cores, todo.size()});
        try {
            for (size_t t = 1; t < count; ++t)
                helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer helpers: the rest is parsed here.
        }
#endif
        work();
        for (auto& h : helpers)
            h.join();
    }

    // The name a scene file gives its scene; empty when it gives none (the
    // file is found broken when loaded, if it is the chosen one).
    static std::string SceneName(const ParsedFile& f) {
        if (!f.json) return f.sceneName;
        auto name = f.json->find("scene");
        return name != f.json->end() && name->is_string() ? name->get<std::string>() : "";
    }

    // The scene to load: the one asked for, or without a name the first scene
    // in file order. A name no file gives is a problem that lists the scenes.
    std::string ChooseScene(std::string_view asked) {
        std::vector<std::string> known;
        const ContentFile* firstScene = nullptr;
        for (auto& f : parsed) {
            if (f.kind != FileKind::Scene) continue;
            if (!firstScene) firstScene = f.file;
            std::string name = SceneName(f);
            if (asked.empty()) return name;
            if (name == asked) return name;
            if (std::find(known.begin(), known.end(), Quoted(name)) == known.end())
                known.push_back(Quoted(name));
        }
        if (asked.empty()) return "";
        if (firstScene) current = firstScene;
        throw ContentError{"/scene", "a scene named " + Quoted(asked),
                           known.empty() ? "no scene file" : "only the scenes " + Join(known)};
    }

    // Prefab files by the name of their root, so that an instance can have its
    // prefab built first. A file whose root has no name is found broken when built.
    void IndexPrefabs() {
        for (auto& f : parsed) {
            if (f.kind != FileKind::Prefab) continue;
            auto root = f.json->find("prefab");
            if (!root->is_object()) continue;
            auto name = root->find("name");
            if (name == root->end() || !name->is_string()) continue;
            f.prefabName = name->get<std::string>();
            prefabFiles.emplace(f.prefabName, &f);
        }
    }

    static FileKind Classify(const OrderedJson& j, LoadContext& ctx) {
        const char* expected =
            "a content file: an object with one of the keys \"scene\", \"prefab\", \"asset\" or "
            "\"language\"";
        if (!j.is_object()) ctx.Fail(expected, j);
        std::vector<std::string> kinds, keys;
        for (auto& [key, value] : j.items()) {
            keys.push_back(Quoted(key));
            if (key == "scene" || key == "prefab" || key == "asset" || key == "language")
                kinds.push_back(Quoted(key));
        }
        if (kinds.empty())
            ctx.FailText(expected, keys.empty() ? "an empty object" : "the keys " + Join(keys));
        if (kinds.size() > 1)
            ctx.FailText("one kind of content per file", "both " + kinds[0] + " and " + kinds[1]);
        if (j.contains("scene")) return FileKind::Scene;
        if (j.contains("prefab")) return FileKind::Prefab;
        if (j.contains("asset")) return FileKind::Asset;
        return FileKind::Language;
    }

    // ---- Pass 1: object trees ------------------------------------------------------

    void LoadScene(ParsedFile& f, LoadContext& ctx) {
        CheckKeys(*f.json, {"scene", "objects"}, ctx);
        std::string name;
        ReadValue((*f.json)["scene"], "scene", name, ctx);
        const OrderedJson& objects =
            Required(*f.json, "objects", "a key \"objects\" with the list of root objects", ctx);
        PathGuard g(ctx, "objects");
        if (!objects.is_array()) ctx.Fail("a list of objects", objects);
        for (size_t i = 0; i < objects.size(); ++i) {
            PathGuard gi(ctx, std::to_string(i));
            MakeObject(f, objects[i], nullptr, false, ctx);
        }
    }

    // Builds a prefab file's tree, once; an instance may ask for it before its
    // turn comes.
    void BuildPrefab(ParsedFile& f) {
        if (f.progress == Progress::Built) return;
        const ContentFile* outer = current;
        current = f.file;
        f.progress = Progress::Building;
        building.push_back(&f);
        LoadContext ctx;
        CheckKeys(*f.json, {"prefab"}, ctx);
        {
            PathGuard g(ctx, "prefab");
            f.top = &MakeObject(f, (*f.json)["prefab"], nullptr, true, ctx);
            PathGuard gn(ctx, "name");
            ClaimTemplateName(f.top->name, "a prefab name", ctx);
        }
        building.pop_back();
        f.progress = Progress::Built;
        current = outer;
    }

    void LoadAsset(ParsedFile& f, LoadContext& ctx) {
        CheckKeys(*f.json, {"asset"}, ctx);
        ClaimTemplateName(FileStem(f.file->name), "a file name", ctx);
        PathGuard g(ctx, "asset");
        const OrderedJson& def = (*f.json)["asset"];
        const ClassInfo& info = ComponentClass(def, true, ctx);
        f.top = &scene.CreatePrefab(FileStem(f.file->name));
        Component& c = f.top->AddComponent(info.create());
        pending.push_back({&c,
                           &f,
                           ctx.Segments(),
                           nullptr,
                           nullptr,
                           {{&f, &def, ctx.Segments(), SourceKind::Asset}}});
        names.assets[f.top->name] = f.top;
    }

    void LoadLanguage(ParsedFile& f, LoadContext& ctx) {
        CheckKeys(*f.json, {"language", "terms"}, ctx);
        std::string language;
        ReadValue((*f.json)["language"], "language", language, ctx);
        const OrderedJson& terms =
            Required(*f.json, "terms", "a key \"terms\" with an object of \"Key\": \"Text\"", ctx);
        PathGuard g(ctx, "terms");
        if (!terms.is_object()) ctx.Fail("an object of \"Key\": \"Text\"", terms);
        std::map<std::string, std::string> table;
        for (auto& [key, text] : terms.items())
            ReadValue(text, key.c_str(), table[key], ctx);
        scene.localization.AddLanguage(language, std::move(table));
    }

    // Prefabs and data assets share one set of names: both are scene templates.
    void ClaimTemplateName(const std::string& name, const char* what, LoadContext& ctx) {
        auto [it, fresh] = templateFiles.emplace(name, current->name);
        if (!fresh)
            ctx.FailText(std::string(what) + " no other prefab or data asset uses",
                         Quoted(name) + ", already the name of " + it->second);
    }

    Object& MakeObject(ParsedFile& f, const OrderedJson& def, Object* parent, bool prefabRoot,
                       LoadContext& ctx) {
        if (!def.is_object()) ctx.Fail("an object with a \"name\"", def);
        if (def.contains("prefab")) return MakeInstance(f, def, parent, prefabRoot, ctx);
        CheckKeys(def,
                  {"name", "prefab", "tag", "active", "position", "rotation", "scale", "components",
                   "children"},
                  ctx);
        Object& o = NewObject(ObjectName(def, ctx), parent, prefabRoot, ctx);
        ReadPlacement(def, o, ctx);
        if (def.contains("components")) {
            const OrderedJson& list = def["components"];
            PathGuard g(ctx, "components");
            if (!list.is_array()) ctx.Fail("a list of components", list);
            for (size_t i = 0; i < list.size(); ++i) {
                PathGuard gi(ctx, std::to_string(i));
                MakeComponent(f, list[i], o, ctx);
            }
        }
        MakeChildren(f, def, o, ctx);
        return o;
    }

    // An object that copies a prefab: the prefab's tree now, its values in pass 2,
    // then the instance's own name, placement, overrides and added children.
    Object& MakeInstance(ParsedFile& f, const OrderedJson& def, Object* parent, bool prefabRoot,
                         LoadContext& ctx) {
        if (def.contains("components")) {
            PathGuard g(ctx, "components");
            ctx.FailText(
                "no \"components\" on a prefab instance (change the prefab's components in "
                "\"overrides\", or add a child object)",
                "a key \"components\"");
        }
        CheckKeys(def,
                  {"prefab", "name", "tag", "active", "position", "rotation", "scale", "overrides",
                   "children"},
                  ctx);
        const Object& source = InstancedPrefab(def["prefab"], ctx);
        // The copy's root is the instance's own object, counted when it is made.
        ClaimObjects(TreeSize(source) - 1, &def["prefab"].get_ref<const std::string&>(), ctx);
        // A prefab's root needs a name of its own: the instanced prefab has this one.
        std::string name = def.contains("name") || prefabRoot ? ObjectName(def, ctx) : source.name;
        Object& o = NewObject(name, parent, prefabRoot, ctx);
        const Remapper& map = *maps.emplace_back(std::make_unique<Remapper>());
        std::vector<CopiedComponent> copied;
        CopyTemplateTree(scene, source, o, *maps.back(), copied);
        for (auto& [from, copy] : copied) {
            pendingOf[copy] = pending.size();
            pending.push_back({copy, &f, ctx.Segments(), from, &map, {}});
        }
        ReadPlacement(def, o, ctx);
        ReadOverrides(f, def, o, ctx);
        MakeChildren(f, def, o, ctx);
        return o;
    }

    // The prefab an instance names, built first if its turn has not come yet.
    const Object& InstancedPrefab(const OrderedJson& value, LoadContext& ctx) {
        PathGuard g(ctx, "prefab");
        if (!value.is_string()) ctx.Fail("the name of a prefab", value);
        std::string name = value.get<std::string>();
        if (name.rfind("prefab:", 0) == 0)
            ctx.FailText("the name of a prefab alone",
                         Quoted(name) + " (write " + Quoted(name.substr(7)) + ")");
        auto it = prefabFiles.find(name);
        if (it == prefabFiles.end()) {
            for (auto& f : parsed)
                if (f.kind == FileKind::Asset && FileStem(f.file->name) == name)
                    ctx.FailText("the name of a prefab", Quoted(name) + ", a data asset");
            std::vector<std::string> known;
            for (auto& [prefab, file] : prefabFiles)
                known.push_back(prefab);
            ctx.FailText("the name of a prefab (" +
                             (known.empty() ? std::string("there are none") : Join(known)) + ")",
                         "the unknown prefab " + Quoted(name));
        }
        ParsedFile& file = *it->second;
        if (file.progress == Progress::Building) {
            std::string chain;
            auto from = std::find(building.begin(), building.end(), &file);
            for (auto b = from; b != building.end(); ++b)
                chain += (*b)->prefabName + " -> ";
            ctx.FailText("a prefab that does not hold an instance of itself",
                         Quoted(name) + ", which leads back to itself: " + chain + name);
        }
        BuildPrefab(file);
        return *file.top;
    }

    // The entries of "overrides": each addresses one copied component, whose
    // fields pass 2 reads from it after the prefab's values.
    void ReadOverrides(ParsedFile& f, const OrderedJson& def, Object& instance, LoadContext& ctx) {
        auto list = def.find("overrides");
        if (list == def.end()) return;
        PathGuard g(ctx, "overrides");
        if (!list->is_array()) ctx.Fail("a list of overrides", *list);
        for (size_t i = 0; i < list->size(); ++i) {
            PathGuard gi(ctx, std::to_string(i));
            const OrderedJson& entry = (*list)[i];
            Component& c = OverrideTarget(instance, entry, ctx);
            if (entry.contains("enabled")) {
                bool enabled = true;
                ReadValue(entry["enabled"], "enabled", enabled, ctx);
                c.SetEnabled(enabled);
            }
            // Added children are made after the overrides, so the target is a copy.
            pending[pendingOf.at(&c)].sources.push_back(
                {&f, &entry, ctx.Segments(), SourceKind::Override});
        }
    }

    std::string ObjectName(const OrderedJson& def, LoadContext& ctx) {
        std::string name;
        ReadValue(Required(def, "name", "a \"name\" for the object", ctx), "name", name, ctx);
        if (name.empty() || name.find('/') != std::string::npos) {
            PathGuard g(ctx, "name");
            ctx.FailText("a name that is not empty and has no \"/\" (paths use it)", Quoted(name));
        }
        return name;
    }

    // The objects in a built tree, counted once per tree.
    size_t TreeSize(const Object& root) {
        auto [it, fresh] = treeSizes.emplace(&root, 1);
        if (!fresh) return it->second;
        std::vector<const Object*> todo{&root};
        size_t count = 0;
        while (!todo.empty()) {
            const Object* o = todo.back();
            todo.pop_back();
            ++count;
            for (auto& child : o->Children())
                todo.push_back(child.get());
        }
        return it->second = count;
    }

    // Counts `count` more objects against the load's limit before they are
    // made, so that a chain of instances fails before it fills the memory.
    // `prefab` names the prefab an instance copies; null for a plain object.
    void ClaimObjects(size_t count, const std::string* prefab, LoadContext& ctx) {
        if (count <= objectLimit - std::min(objectLimit, made)) {
            made += count;
            return;
        }
        const std::string expected =
            "content that makes at most " + std::to_string(objectLimit) + " objects in one load";
        if (!prefab) ctx.FailText(expected, "one more object after " + std::to_string(made));
        // The innermost prefabs being built: those the copying happens in.
        std::string chain;
        const size_t shown = std::min<size_t>(building.size(), 8);
        if (shown < building.size()) chain = building.front()->prefabName + " -> ... -> ";
        for (size_t i = building.size() - shown; i < building.size(); ++i)
            chain += building[i]->prefabName + " -> ";
        PathGuard g(ctx, "prefab");
        ctx.FailText(expected, "the instance chain " + chain + *prefab + ", where an instance of " +
                                   Quoted(*prefab) + " copies " + std::to_string(count) +
                                   " more objects after " + std::to_string(made));
    }

    Object& NewObject(const std::string& name, Object* parent, bool prefabRoot, LoadContext& ctx) {
        ClaimObjects(1, nullptr, ctx);
        Object& o = prefabRoot ? scene.CreatePrefab(name) : scene.CreateObject(name, parent);
        if (prefabRoot) names.prefabs[name] = &o;
        return o;
    }

    // Tag, transform and active flag: what an instance may change of its root too.
    void ReadPlacement(const OrderedJson& def, Object& o, LoadContext& ctx) {
        if (def.contains("tag")) ReadValue(def["tag"], "tag", o.tag, ctx);
        if (def.contains("position"))
            ReadValue(def["position"], "position", o.transform.localPosition, ctx);
        if (def.contains("rotation"))
            ReadValue(def["rotation"], "rotation", o.transform.localRotation, ctx);
        if (def.contains("scale")) ReadValue(def["scale"], "scale", o.transform.localScale, ctx);
        if (def.contains("active")) {
            bool active = true;
            ReadValue(def["active"], "active", active, ctx);
            o.SetActive(active);  // activation is held: no step runs now
        }
    }

    void MakeChildren(ParsedFile& f, const OrderedJson& def, Object& o, LoadContext& ctx) {
        if (!def.contains("children")) return;
        const OrderedJson& list = def["children"];
        PathGuard g(ctx, "children");
        if (!list.is_array()) ctx.Fail("a list of objects", list);
        for (size_t i = 0; i < list.size(); ++i) {
            PathGuard gi(ctx, std::to_string(i));
            MakeObject(f, list[i], &o, false, ctx);
        }
    }

    void MakeComponent(ParsedFile& f, const OrderedJson& def, Object& o, LoadContext& ctx) {
        const ClassInfo& info = ComponentClass(def, false, ctx);
        Component& c = o.AddComponent(info.create());
        if (def.contains("enabled")) {
            bool enabled = true;
            ReadValue(def["enabled"], "enabled", enabled, ctx);
            c.SetEnabled(enabled);
        }
        // Its place is its source's: checks report there (ReadFields).
        pending.push_back(
            {&c, &f, {}, nullptr, nullptr, {{&f, &def, ctx.Segments(), SourceKind::Component}}});
    }

    // The class a component definition names, checked for the place it is used in.
    const ClassInfo& ComponentClass(const OrderedJson& def, bool asset, LoadContext& ctx) {
        if (!def.is_object())
            ctx.Fail(asset ? "a data asset: an object with a \"type\""
                           : "a component: an object with a \"type\"",
                     Json(def));
        const OrderedJson& type =
            Required(def, "type", "a \"type\" naming the component class", ctx);
        PathGuard g(ctx, "type");
        if (!type.is_string()) ctx.Fail("the name of a component class", type);
        std::string name = type.get<std::string>();
        const ClassInfo* info = types.Find(name);
        if (!info)
            ctx.FailText("the name of a registered component class",
                         "the unknown type " + Quoted(name) + Suggest(name, types));
        if (!info->create) {
            std::vector<std::string> kinds;
            for (auto& [n, other] : types.All())
                if (other != info && other->create && other->IsA(*info)) kinds.push_back(n);
            ctx.FailText("a class that can be made" +
                             (kinds.empty() ? std::string() : " (one of " + Join(kinds) + ")"),
                         "the abstract class " + Quoted(name));
        }
        if (asset && !info->isDataAsset)
            ctx.FailText("a data asset class",
                         Quoted(name) +
                             ", a component for objects (it belongs in an object's "
                             "\"components\")");
        if (!asset && info->isDataAsset)
            ctx.FailText("a component class for objects",
                         Quoted(name) +
                             ", a data asset class (a data asset is a file of its own: "
                             "{\"asset\": {\"type\": \"" +
                             name + "\", ...}})");
        return *info;
    }

    // ---- Pass 2: fields --------------------------------------------------------------

    void ReadFields(const PendingComponent& p) {
        if (p.copyOf) CopyFieldValues(*p.copyOf, *p.component, *p.map);
        for (const FieldSource& source : p.sources)
            ReadSource(*p.component, source);
        const FieldSource* last = p.sources.empty() ? nullptr : &p.sources.back();
        current = (last ? last->file : p.file)->file;
        LoadContext ctx;
        for (auto& s : last ? last->place : p.place)
            ctx.Push(s);
        const ClassInfo& info = p.component->Class();
        for (const ClassInfo* c = &info; c; c = c->base) {
            if (!c->check) continue;
            std::string problem = c->check(*p.component);
            if (!problem.empty()) ctx.FailText("a consistent " + info.name, problem);
        }
        for (const ClassInfo* c = &info; c; c = c->base) {
            if (!c->warn) continue;
            auto [expected, found] = c->warn(*p.component);
            if (found.empty() || !warned.insert(found).second) continue;
            warnings.push_back({FileName(), ctx.Pointer(), expected, found});
        }
    }

    static bool IsAddressKey(const std::string& key, SourceKind kind) {
        switch (kind) {
            case SourceKind::Asset:
                return key == "type";
            case SourceKind::Component:
                return key == "type" || key == "enabled";
            case SourceKind::Override:
                return IsOverrideAddressKey(key);
        }
        return false;
    }

    void ReadSource(Component& component, const FieldSource& source) {
        current = source.file->file;
        ContentResolver resolver(scene, names, source.file->top);
        LoadContext ctx(&resolver);
        for (auto& s : source.place)
            ctx.Push(s);
        const ClassInfo& info = component.Class();
        for (auto& [key, value] : source.def->items()) {
            if (IsAddressKey(key, source.kind)) continue;
            PathGuard g(ctx, key);
            const FieldInfo* field = info.FindField(key);
            if (!field || !field->configurable) {
                std::vector<std::string> known;
                for (const FieldInfo* k : info.AllFields())
                    if (k->configurable) known.push_back(k->name);
                ctx.FailText(
                    known.empty() ? info.name + " to have no fields to set"
                                  : "one of the fields of " + info.name + ": " + Join(known),
                    field ? Quoted(key) + ", which is runtime state and not read from files"
                          : "an unknown field " + Quoted(key));
            }
            field->read(Json(value), &component, ctx);
        }
    }

    Scene& scene;
    const TypeRegistry& types;
    const ContentFile* current = nullptr;  // the file being read, for problems
    std::string chosen;                    // the scene whose files are loaded
    const std::vector<OrderedJson>* docs;  // parsed by the caller, or null
    std::vector<OrderedJson> own;          // parsed here when not
    std::vector<AheadParse> ahead;         // ... and how that went, one per file
    std::vector<ParsedFile> parsed;
    std::vector<PendingComponent> pending;
    ContentNames names;
    std::map<std::string, std::string> templateFiles;  // prefab or asset name -> file
    std::map<std::string, ParsedFile*> prefabFiles;    // prefab name -> its file
    std::vector<const ParsedFile*> building;           // prefab files being built, outermost first
    std::vector<std::unique_ptr<Remapper>> maps;       // one per instance, read in pass 2
    std::map<const Component*, size_t> pendingOf;      // a copied component -> its pending entry
    std::map<const Object*, size_t> treeSizes;         // a prefab root -> the objects of its tree
    size_t objectLimit;
    size_t made = 0;                       // objects made so far, against objectLimit
    std::vector<ContentProblem> warnings;  // in the order found, each text once
    std::set<std::string> warned;
};

}  // namespace

std::string ContentProblem::Message() const {
    std::string s = file + " at " + pointer + ": expected " + expected + ", found " + found;
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (s.back() != '.') s += '.';
    return PrintableText(s);
}

namespace {

// A load's working state (the parsed tree of every file, the lists of pass 2)
// is freed on a thread of its own where there are threads, and its pages are
// handed back: the scene is ready as soon as it is built, and the first frames
// do not wait for a hundred thousand frees. The state holds no object of the
// scene, only pointers it never follows again.
void DisposeLater(std::unique_ptr<Loader> loader) {
#ifndef __EMSCRIPTEN__
    try {
        std::thread([state = std::move(loader)]() mutable {
            state.reset();
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        }).detach();
        return;
    } catch (const std::system_error&) {
        // No thread to spare: the state went with the lambda, freed as it unwound.
    }
#endif
    loader.reset();
}

}  // namespace

LoadResult LoadContent(Scene& scene, const TypeRegistry& types,
                       const std::vector<ContentFile>& files, std::string_view sceneName,
                       size_t objectLimit) {
    auto loader = std::make_unique<Loader>(scene, types, objectLimit);
    LoadResult result = loader->Run(files, sceneName, true);
    DisposeLater(std::move(loader));
    return result;
}

LoadResult ValidateContent(const TypeRegistry& types, const std::vector<ContentFile>& files,
                           std::string_view sceneName, size_t objectLimit) {
    Scene scratch;
    return Loader(scratch, types, objectLimit).Run(files, sceneName, false);
}

LoadResult ValidateEveryScene(const TypeRegistry& types, const std::vector<ContentFile>& files,
                              size_t objectLimit) {
    std::vector<OrderedJson> docs(files.size());
    std::vector<std::string> scenes;
    for (size_t i = 0; i < files.size(); ++i) {
        ContentProblem problem;
        if (!ParseContentText(files[i], docs[i], problem)) return {false, problem, {}};
        auto name = docs[i].is_object() ? docs[i].find("scene") : docs[i].end();
        if (name == docs[i].end() || !name->is_string()) continue;
        std::string n = name->get<std::string>();
        if (std::find(scenes.begin(), scenes.end(), n) == scenes.end()) scenes.push_back(n);
    }
    if (scenes.empty()) scenes.emplace_back();  // the templates alone
    LoadResult all;
    std::set<std::string> warned;  // the templates' warnings come with every scene: once
    for (const std::string& name : scenes) {
        Scene scratch;
        LoadResult result = Loader(scratch, types, objectLimit, &docs).Run(files, name, false);
        if (!result.ok) return result;
        for (ContentProblem& w : result.warnings)
            if (warned.insert(w.found).second) all.warnings.push_back(std::move(w));
    }
    return all;
}

std::vector<std::string> SceneNames(const std::vector<ContentFile>& files) {
    std::vector<std::string> names;
    for (const ContentFile& f : files) {
        std::optional<std::string> n = PeekSceneName(f.text);
        if (!n) {
            OrderedJson json;
            ContentProblem ignored;
            if (!ParseContentText(f, json, ignored) || !json.is_object()) continue;
            auto name = json.find("scene");
            if (name == json.end() || !name->is_string()) continue;
            n = name->get<std::string>();
        }
        if (std::find(names.begin(), names.end(), *n) == names.end()) names.push_back(*n);
    }
    return names;
}

}  // namespace fb
