/*
 * Builds the text that answers a print command, read from the scene as it stands at the call.
 * PrintLine picks the form by print kind; the kinds that name an object first resolve its path
 * with FindObject, and component and field prints then walk the class's field descriptions to
 * write values as JSON. When an object, component or field is not found, the result is empty and
 * `why` lists names that would have worked.
 */
#include "platform/headless/script_print.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/errors.h"
#include "engine/scene.h"
#include "engine/state_hash.h"

namespace fb {

namespace {

// Invalid UTF-8 in a text field is replaced rather than ending the run.
std::string Compact(const Json& value) {
    // An indent of -1 keeps the value on one line, and `false` leaves non-ASCII characters
    // unescaped.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "a, b, c", at most `limit` names, for messages.
template <class List, class NameOf>
std::string NameList(const List& list, NameOf nameOf, size_t limit = 12) {
    std::string s;
    size_t n = 0;
    for (auto& item : list) {
        // The dots appear only when an item is left over: 12 names print in full, 13 print as 12
        // and ", ...".
        if (n++ == limit) return s + ", ...";
        s += (s.empty() ? "" : ", ") + nameOf(item);
    }
    return s.empty() ? "none" : s;
}

// The first component of the object whose class, or a base class, has the name.
Component* FindComponent(const Object& object, const std::string& name) {
    // Component order outranks an exact match: an earlier component that fits through a base class
    // wins over a later one whose own class has the name.
    for (auto& c : object.Components()) {
        if (c->IsBeingDestroyed()) continue;
        for (const ClassInfo* k = &c->Class(); k; k = k->base)
            if (k->name == name) return c.get();
    }
    return nullptr;
}

std::optional<std::string> PrintComponent(Scene& scene, const ScriptCommand& c, std::string& why) {
    Object* object = FindObject(scene, c.path, why);
    if (!object) return std::nullopt;
    Component* component = FindComponent(*object, c.component);
    if (!component) {
        why = Quoted(c.path) + " has no component " + Quoted(c.component) +
              "; expected one of its components: " +
              NameList(object->Components(), [](auto& p) { return p->Class().name; });
        return std::nullopt;
    }
    const ClassInfo& type = component->Class();
    // Repeats the names as the script typed them, so a component found through a base class is
    // printed under the base's name.
    const std::string head = c.path + " " + c.component;
    if (c.print == PrintKind::Field) {
        const FieldInfo* field = type.FindField(c.field);
        if (!field) {
            why = type.name + " on " + Quoted(c.path) + " has no field " + Quoted(c.field) +
                  "; expected one of its fields: " +
                  NameList(
                      type.AllFields(), [](const FieldInfo* f) { return f->name; }, 100);
            return std::nullopt;
        }
        return head + "." + c.field + " = " + Compact(field->write(component));
    }
    // Fields in declaration order (a JSON object would sort them).
    std::string fields;
    for (const FieldInfo* f : type.AllFields())
        fields += (fields.empty() ? "" : ",") + Compact(Json(f->name)) + ":" +
                  Compact(f->write(component));
    return head + " = {" + fields + "}";
}

// "Name[N]" -> Name and N; nothing when the part has no index.
std::optional<std::pair<std::string_view, size_t>> IndexedName(std::string_view part) {
    if (part.size() < 4 || part.back() != ']') return std::nullopt;
    const size_t open = part.rfind('[');
    // Refuses an empty name and empty brackets. In "Wire[]" the bracket is at 4 and the size is 6,
    // and 4 + 2 > 5 fails it; "Wire[1]" has size 7, and 6 > 6 is false, so it passes.
    if (open == std::string_view::npos || open == 0 || open + 2 > part.size() - 1)
        return std::nullopt;
    size_t index = 0;
    const char* first = part.data() + open + 1;
    const char* last = part.data() + part.size() - 1;
    auto [end, ec] = std::from_chars(first, last, index);
    // All the text between the brackets must be digits, so "-1" and "1x" are no index. The name
    // returned is a view into `part` and lives only as long as that text.
    if (ec != std::errc() || end != last) return std::nullopt;
    return std::pair{part.substr(0, open), index};
}

// The child of `level` a path part names: a sibling called exactly `part`
// (the first one), else the Nth of those called Name for "Name[N]".
Object* PartOf(const std::vector<std::unique_ptr<Object>>& level, std::string_view part) {
    for (auto& o : level)
        if (o->name == part && !o->IsBeingDestroyed()) return o.get();
    auto indexed = IndexedName(part);
    if (!indexed) return nullptr;
    size_t seen = 0;
    // `seen` is advanced last in the condition, so only live siblings of the right name count. For
    // "Wire[1]" among Wire, Bomb, Wire, the third object is returned.
    for (auto& o : level)
        if (o->name == indexed->first && !o->IsBeingDestroyed() && seen++ == indexed->second)
            return o.get();
    return nullptr;
}

// Scene::Find, plus "Name[N]" for same-named siblings.
Object* Lookup(const Scene& scene, std::string_view path) {
    if (Object* o = scene.Find(path)) return o;
    const std::vector<std::unique_ptr<Object>>* level = &scene.Roots();
    Object* at = nullptr;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        // On the last part `slash` is npos, and npos - start still covers the rest of the path, so
        // substr runs to its end.
        at = PartOf(*level, path.substr(start, slash - start));
        if (!at || slash == std::string_view::npos) return at;
        level = &at->Children();
        start = slash + 1;
    }
}

// World position, rotation (Euler degrees, as content writes them) and scale.
Json WorldTransform(const Object& object) {
    Json out = Json::object();
    out["position"] = FieldTraits<Vec3>::Write(object.Position());
    out["rotation"] = FieldTraits<Vec3>::Write(EulerAngles(object.Rotation()));
    out["scale"] = FieldTraits<Vec3>::Write(object.LossyScale());
    return out;
}

}  // namespace

std::string HashPrint(const Scene& scene) {
    return "hash = {\"frame\":" + std::to_string(scene.time.frameCount) + ",\"hash\":\"" +
           HashText(StateHash(scene)) + "\"}";
}

// Leaves `why` alone on success. A path without a slash has no prefix to try, so its message lists
// the scene's roots.
Object* FindObject(const Scene& scene, const std::string& path, std::string& why) {
    if (Object* o = Lookup(scene, path)) return o;
    // Name the deepest part of the path that exists, and what lies below it.
    std::string found;
    Object* parent = nullptr;
    // Tries ever longer prefixes: for "A/B/C" first "A", then "A/B", as the full path has already
    // failed. It stops at the first one missing, so `found` and `parent` hold the last that
    // resolved.
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        Object* o = Lookup(scene, path.substr(0, slash));
        if (!o) break;
        found = path.substr(0, slash);
        parent = o;
    }
    auto name = [](auto& p) { return p->name; };
    if (parent)
        why = "no object " + Quoted(path) + " in the scene: " + Quoted(found) +
              " has no such child; expected one of its children: " +
              NameList(parent->Children(), name);
    else
        why = "no object " + Quoted(path) +
              " in the scene; expected a path that starts at a root: " +
              NameList(scene.Roots(), name);
    return nullptr;
}

std::optional<std::string> PrintLine(Scene& scene, const ScriptCommand& c, std::string& why) {
    switch (c.print) {
        case PrintKind::Time: {
            char line[96];
            // snprintf cuts the text rather than overrun the buffer. Time is rounded to three
            // decimals, so 0.2 reads 0.200.
            std::snprintf(line, sizeof line, "time = {\"frame\":%ld,\"time\":%.3f}",
                          scene.time.frameCount, static_cast<double>(scene.time.time));
            return std::string(line);
        }
        case PrintKind::AllSettings:
            return "settings = " + Compact(Json(scene.settings->All()));
        case PrintKind::Setting: {
            // An unset key is not an error: a default Json is null, so the line reads `settings
            // KEY = null`, which tells it apart from a stored 0.
            Json value =
                scene.settings->HasKey(c.path) ? Json(scene.settings->GetInt(c.path)) : Json();
            return "settings " + c.path + " = " + Compact(value);
        }
        case PrintKind::Field:
        case PrintKind::Component:
            return PrintComponent(scene, c, why);
        case PrintKind::Active: {
            Object* object = FindObject(scene, c.path, why);
            if (!object) return std::nullopt;
            return c.path + " active = " + (object->ActiveInHierarchy() ? "true" : "false");
        }
        case PrintKind::Transform: {
            Object* object = FindObject(scene, c.path, why);
            if (!object) return std::nullopt;
            return c.path + " transform = " + Compact(WorldTransform(*object));
        }
        case PrintKind::Hash:
            return HashPrint(scene);
    }
    // Each PrintKind returns inside the switch, so this is reached only by a value outside the
    // enum.
    return std::nullopt;
}

}  // namespace fb
