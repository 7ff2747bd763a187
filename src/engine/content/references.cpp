/*
 * Turns the reference strings of content files into object pointers, or into a reason for the
 * error message. ResolveObject picks the starting point from the prefix or from `top`, Below
 * handles the spellings that mean a template's own root, and Walk descends one name per slash. On
 * failure the result is nullptr and `why` holds the text; the scene and the name tables are only
 * read.
 */
#include "engine/content/references.h"

#include <algorithm>

#include "engine/scene.h"

namespace fb {

namespace {

constexpr size_t kMaxListedNames = 10;

// "(children: Play, Quit)" for messages; names listed once, in order.
std::string ListNames(const std::vector<std::string>& names, const char* what) {
    if (names.empty()) return std::string("(there are no ") + what + ")";
    std::string out = std::string("(") + what + ": ";
    for (size_t i = 0; i < names.size() && i < kMaxListedNames; ++i)
        out += (i ? ", " : "") + names[i];
    if (names.size() > kMaxListedNames) out += ", ...";
    return out + ")";
}

// The linear search keeps first-seen order and drops repeats, so siblings that share a name show
// up once in a message.
std::vector<std::string> NamesOf(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (Object* o : objects)
        if (std::find(out.begin(), out.end(), o->name) == out.end()) out.push_back(o->name);
    return out;
}

std::vector<std::string> KeysOf(const std::map<std::string, Object*>& table) {
    std::vector<std::string> out;
    for (auto& [name, object] : table)
        out.push_back(name);
    return out;
}

// Objects already being destroyed are left out, so a path can neither match them nor list them as
// choices.
std::vector<Object*> Live(const std::vector<std::unique_ptr<Object>>& list) {
    std::vector<Object*> out;
    for (auto& o : list)
        if (!o->IsBeingDestroyed()) out.push_back(o.get());
    return out;
}

// Follows `path` one name at a time. `among` holds the objects the first name
// is looked up in, `where` says what they are the children of ("the scene").
// Every object the path names is followed, so that siblings sharing a name
// are only a problem when the path really ends in more than one object.
Object* Walk(std::vector<Object*> among, std::string_view path, std::string where,
             bool fromSceneRoots, std::string& why) {
    std::string walked;
    while (true) {
        // Without a slash, `find` gives npos and `substr` takes the whole rest, which makes this
        // the last name.
        size_t slash = path.find('/');
        std::string name(path.substr(0, slash));
        std::vector<Object*> matches;
        for (Object* o : among)
            if (o->name == name) matches.push_back(o);
        if (matches.empty()) {
            // `walked` is still empty only at the first name, the one step that can be looking at
            // scene roots.
            bool roots = fromSceneRoots && walked.empty();
            why = where + (roots ? " has no root object named \"" : " has no child named \"") +
                  name + "\" " + ListNames(NamesOf(among), roots ? "roots" : "children");
            return nullptr;
        }
        walked += (walked.empty() ? "" : "/") + name;
        if (slash == std::string_view::npos) {
            if (matches.size() == 1) return matches[0];
            why = "it names " + std::to_string(matches.size()) + " objects, siblings called \"" +
                  name + "\"; give them different names so the path is unique";
            return nullptr;
        }
        // The children of every match are pooled for the next name. With two siblings "A" of which
        // one has a child "B", "A/B" finds that child; if both have one, the last step reports 2
        // objects.
        among.clear();
        for (Object* m : matches) {
            auto children = Live(m->Children());
            among.insert(among.end(), children.begin(), children.end());
        }
        where = "\"" + walked + "\"";
        // A trailing slash leaves an empty name for the next round, so "A/" looks for a child with
        // an empty name.
        path = path.substr(slash + 1);
    }
}

// A path below a template root: "" or "." is the root itself.
Object* Below(Object* root, std::string_view path, const std::string& where, std::string& why) {
    // Repeated prefixes are stripped too: "././Wire" becomes "Wire", and "./" becomes empty, which
    // is the root.
    while (path.substr(0, 2) == "./")
        path = path.substr(2);
    if (path.empty() || path == ".") return root;
    return Walk(Live(root->Children()), path, where, false, why);
}

}  // namespace

Object* ContentResolver::ResolveObject(const std::string& reference, std::string& why) {
    std::string_view ref = reference;
    if (ref.empty()) {
        why = "the path is empty (write null for no object)";
        return nullptr;
    }
    // Prefixes are tested before `top`, so a prefab or data asset can also refer to other
    // templates.
    for (auto [prefix, table, what] : {std::tuple{"prefab:", &names.prefabs, "prefabs"},
                                       {"asset:", &names.assets, "data assets"}}) {
        std::string_view p = prefix;
        if (ref.substr(0, p.size()) != p) continue;
        std::string_view rest = ref.substr(p.size());
        std::string name(rest.substr(0, rest.find('/')));
        auto it = table->find(name);
        if (it == table->end()) {
            why = std::string("there is no ") + (p == "prefab:" ? "prefab" : "data asset") +
                  " named \"" + name + "\" " + ListNames(KeysOf(*table), what);
            return nullptr;
        }
        // A longer `rest` means a slash follows the name. For "prefab:Bomb/Wire1", `rest` is
        // "Bomb/Wire1", `name` is "Bomb" and `below` is "Wire1"; "prefab:Bomb" leaves it empty and
        // gives the root itself.
        std::string_view below = name.size() < rest.size() ? rest.substr(name.size() + 1) : "";
        return Below(it->second, below,
                     "\"" + std::string(ref.substr(0, p.size() + name.size())) + "\"", why);
    }
    // With a `top`, an unprefixed path stays below it and never falls back to the scene's roots.
    if (top)
        return Below(top, ref,
                     topWhat.empty() ? "the root \"" + top->name + "\" of this file" : topWhat,
                     why);
    if (ref == "." || ref.substr(0, 2) == "./") {
        why =
            "\".\" is the root of a prefab; in a scene file a path starts with the name of a "
            "root object";
        return nullptr;
    }
    std::vector<Object*> roots;
    // Prefab roots are skipped, so a scene path cannot reach a template by its bare name; that
    // takes the prefix.
    for (auto& r : scene.Roots())
        if (!r->IsBeingDestroyed() && !r->IsPrefab()) roots.push_back(r.get());
    return Walk(roots, ref, "the scene", true, why);
}

}  // namespace fb
