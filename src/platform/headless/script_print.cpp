#include "platform/headless/script_print.h"

#include <cstdio>

#include "engine/errors.h"
#include "engine/scene.h"

namespace fb {

namespace {

// Invalid UTF-8 in a text field is replaced rather than ending the run.
std::string Compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "a, b, c", at most `limit` names, for messages.
template <class List, class NameOf>
std::string NameList(const List& list, NameOf nameOf, size_t limit = 12) {
    std::string s;
    size_t n = 0;
    for (auto& item : list) {
        if (n++ == limit) return s + ", ...";
        s += (s.empty() ? "" : ", ") + nameOf(item);
    }
    return s.empty() ? "none" : s;
}

// The first component of the object whose class, or a base class, has the name.
Component* FindComponent(const Object& object, const std::string& name) {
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

}  // namespace

Object* FindObject(const Scene& scene, const std::string& path, std::string& why) {
    if (Object* o = scene.Find(path)) return o;
    // Name the deepest part of the path that exists, and what lies below it.
    std::string found;
    Object* parent = nullptr;
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        Object* o = scene.Find(path.substr(0, slash));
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
            std::snprintf(line, sizeof line, "time = {\"frame\":%ld,\"time\":%.3f}",
                          scene.time.frameCount, static_cast<double>(scene.time.time));
            return std::string(line);
        }
        case PrintKind::AllSettings:
            return "settings = " + Compact(Json(scene.settings->All()));
        case PrintKind::Setting: {
            Json value =
                scene.settings->HasKey(c.path) ? Json(scene.settings->GetInt(c.path)) : Json();
            return "settings " + c.path + " = " + Compact(value);
        }
        case PrintKind::Field:
        case PrintKind::Component:
            return PrintComponent(scene, c, why);
    }
    return std::nullopt;
}

}  // namespace fb
