#include "engine/content/loader.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/content/json_text.h"
#include "engine/content/references.h"
#include "engine/errors.h"
#include "engine/scene.h"

// Loading runs in two passes over the parsed files, so that a reference may
// point into any file, before or after its own:
//   1. every object tree is made (templates first, then localization tables,
//      then scene objects) and every component is constructed from its class;
//   2. every component's fields are read, references resolved against the
//      trees of pass 1.
// The scene's activation is held from the start: no lifecycle step runs
// before the whole load has succeeded.

namespace fb {

namespace {

enum class FileKind { Scene, Prefab, Asset, Language };

struct ParsedFile {
    const ContentFile* file = nullptr;
    OrderedJson json;
    FileKind kind = FileKind::Scene;
    Object* top = nullptr;  // prefab or data asset root: where relative paths start
};

// A component made in pass 1 whose fields pass 2 reads.
struct PendingComponent {
    const ParsedFile* file;
    Component* component;
    const OrderedJson* def;
    std::vector<std::string> place;  // pointer segments of the component in its file
    bool onObject;                   // on a scene or prefab object: "enabled" is taken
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
    Loader(Scene& scene, const TypeRegistry& types) : scene(scene), types(types) {}

    LoadResult Run(const std::vector<ContentFile>& files, bool activate) {
        scene.HoldActivation();
        try {
            Load(files);
        } catch (const ContentError& e) {
            return {false, {current->name, e.pointer, e.expected, e.found}};
        } catch (const std::exception& e) {
            // A value a field type did not check for; still one clear line.
            return {false, {current->name, "/", "content the loader can read", e.what()}};
        }
        if (activate) scene.ActivateAll();
        return {};
    }

private:
    void Load(const std::vector<ContentFile>& files) {
        parsed.resize(files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            current = &files[i];
            parsed[i].file = &files[i];
            ContentProblem problem;
            if (!ParseContentText(files[i], parsed[i].json, problem))
                throw ContentError{problem.pointer, problem.expected, problem.found};
            LoadContext ctx;
            parsed[i].kind = Classify(parsed[i].json, ctx);
        }
        for (FileKind kind :
             {FileKind::Prefab, FileKind::Asset, FileKind::Language, FileKind::Scene})
            for (auto& f : parsed) {
                if (f.kind != kind) continue;
                current = f.file;
                LoadContext ctx;
                if (kind == FileKind::Scene)
                    LoadScene(f, ctx);
                else if (kind == FileKind::Prefab)
                    LoadPrefab(f, ctx);
                else if (kind == FileKind::Asset)
                    LoadAsset(f, ctx);
                else
                    LoadLanguage(f, ctx);
            }
        for (auto& p : pending)
            ReadFields(p);
    }

    static FileKind Classify(const OrderedJson& j, LoadContext& ctx) {
        const char* expected =
            "a content file: an object with one of the keys \"scene\", \"prefab\", \"asset\" or "
            "\"language\"";
        if (!j.is_object()) ctx.Fail(expected, Json(j));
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
        CheckKeys(f.json, {"scene", "objects"}, ctx);
        std::string name;
        ReadValue(f.json["scene"], "scene", name, ctx);
        const OrderedJson& objects =
            Required(f.json, "objects", "a key \"objects\" with the list of root objects", ctx);
        PathGuard g(ctx, "objects");
        if (!objects.is_array()) ctx.Fail("a list of objects", Json(objects));
        for (size_t i = 0; i < objects.size(); ++i) {
            PathGuard gi(ctx, std::to_string(i));
            MakeObject(f, objects[i], nullptr, false, ctx);
        }
    }

    void LoadPrefab(ParsedFile& f, LoadContext& ctx) {
        CheckKeys(f.json, {"prefab"}, ctx);
        PathGuard g(ctx, "prefab");
        f.top = &MakeObject(f, f.json["prefab"], nullptr, true, ctx);
        PathGuard gn(ctx, "name");
        ClaimTemplateName(f.top->name, "a prefab name", ctx);
    }

    void LoadAsset(ParsedFile& f, LoadContext& ctx) {
        CheckKeys(f.json, {"asset"}, ctx);
        ClaimTemplateName(FileStem(f.file->name), "a file name", ctx);
        PathGuard g(ctx, "asset");
        const OrderedJson& def = f.json["asset"];
        const ClassInfo& info = ComponentClass(def, true, ctx);
        f.top = &scene.CreatePrefab(FileStem(f.file->name));
        Component& c = f.top->AddComponent(info.create());
        pending.push_back({&f, &c, &def, ctx.Segments(), false});
        names.assets[f.top->name] = f.top;
    }

    void LoadLanguage(ParsedFile& f, LoadContext& ctx) {
        CheckKeys(f.json, {"language", "terms"}, ctx);
        std::string language;
        ReadValue(f.json["language"], "language", language, ctx);
        const OrderedJson& terms =
            Required(f.json, "terms", "a key \"terms\" with an object of \"Key\": \"Text\"", ctx);
        PathGuard g(ctx, "terms");
        if (!terms.is_object()) ctx.Fail("an object of \"Key\": \"Text\"", Json(terms));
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
        if (!def.is_object()) ctx.Fail("an object with a \"name\"", Json(def));
        CheckKeys(
            def,
            {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
            ctx);
        std::string name;
        ReadValue(Required(def, "name", "a \"name\" for the object", ctx), "name", name, ctx);
        if (name.empty() || name.find('/') != std::string::npos) {
            PathGuard g(ctx, "name");
            ctx.FailText("a name that is not empty and has no \"/\" (paths use it)", Quoted(name));
        }
        Object& o = prefabRoot ? scene.CreatePrefab(name) : scene.CreateObject(name, parent);
        if (prefabRoot) names.prefabs[name] = &o;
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
        if (def.contains("components")) {
            const OrderedJson& list = def["components"];
            PathGuard g(ctx, "components");
            if (!list.is_array()) ctx.Fail("a list of components", Json(list));
            for (size_t i = 0; i < list.size(); ++i) {
                PathGuard gi(ctx, std::to_string(i));
                MakeComponent(f, list[i], o, ctx);
            }
        }
        if (def.contains("children")) {
            const OrderedJson& list = def["children"];
            PathGuard g(ctx, "children");
            if (!list.is_array()) ctx.Fail("a list of objects", Json(list));
            for (size_t i = 0; i < list.size(); ++i) {
                PathGuard gi(ctx, std::to_string(i));
                MakeObject(f, list[i], &o, false, ctx);
            }
        }
        return o;
    }

    void MakeComponent(ParsedFile& f, const OrderedJson& def, Object& o, LoadContext& ctx) {
        const ClassInfo& info = ComponentClass(def, false, ctx);
        Component& c = o.AddComponent(info.create());
        if (def.contains("enabled")) {
            bool enabled = true;
            ReadValue(def["enabled"], "enabled", enabled, ctx);
            c.SetEnabled(enabled);
        }
        pending.push_back({&f, &c, &def, ctx.Segments(), true});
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
        if (!type.is_string()) ctx.Fail("the name of a component class", Json(type));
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
        current = p.file->file;
        ContentResolver resolver(scene, names, p.file->top);
        LoadContext ctx(&resolver);
        for (auto& s : p.place)
            ctx.Push(s);
        const ClassInfo& info = p.component->Class();
        for (auto& [key, value] : p.def->items()) {
            if (key == "type" || (p.onObject && key == "enabled")) continue;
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
            field->read(Json(value), p.component, ctx);
        }
        for (const ClassInfo* c = &info; c; c = c->base) {
            if (!c->check) continue;
            std::string problem = c->check(*p.component);
            if (!problem.empty()) ctx.FailText("a consistent " + info.name, problem);
        }
    }

    Scene& scene;
    const TypeRegistry& types;
    const ContentFile* current = nullptr;  // the file being read, for problems
    std::vector<ParsedFile> parsed;
    std::vector<PendingComponent> pending;
    ContentNames names;
    std::map<std::string, std::string> templateFiles;  // prefab or asset name -> file
};

}  // namespace

std::string ContentProblem::Message() const {
    std::string s = file + " at " + pointer + ": expected " + expected + ", found " + found;
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (s.back() != '.') s += '.';
    return s;
}

LoadResult LoadContent(Scene& scene, const TypeRegistry& types,
                       const std::vector<ContentFile>& files) {
    return Loader(scene, types).Run(files, true);
}

LoadResult ValidateContent(const TypeRegistry& types, const std::vector<ContentFile>& files) {
    Scene scratch;
    return Loader(scratch, types).Run(files, false);
}

}  // namespace fb
