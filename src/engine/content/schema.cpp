// The JSON Schema of content files, built from the class records so that an
// editor can check and complete files as they are written.
#include "engine/content/loader.h"

namespace fb {

namespace {

Json DefRef(const std::string& def) {
    return {{"$ref", "#/$defs/" + def}};
}

Json ListOf(const Json& items) {
    return {{"type", "array"}, {"items", items}};
}

Json Closed(Json properties, Json required) {
    return {{"type", "object"},
            {"properties", std::move(properties)},
            {"required", std::move(required)},
            {"additionalProperties", false}};
}

// One class: its configured fields, base classes' first. As an override of an
// instance it also takes the keys that address the component.
Json ClassSchema(const ClassInfo& info, bool asOverride = false) {
    Json props = Json::object();
    props["type"] = {{"const", info.name}};
    if (!info.isDataAsset)
        props["enabled"] = {{"type", "boolean"}, {"description", "false: starts disabled"}};
    if (asOverride) {
        props["path"] = {{"type", "string"},
                         {"description", "the object below the instance root; none: the root"}};
        props["index"] = {{"type", "integer"},
                          {"minimum", 0},
                          {"description", "which component of this type, when there are several"}};
    }
    for (const FieldInfo* f : info.AllFields()) {
        if (!f->configurable) continue;
        Json field = f->schema();
        if (!field.contains("description")) field["description"] = f->typeName;
        props[f->name] = std::move(field);
    }
    Json schema = Closed(std::move(props), {"type"});
    schema["description"] = (asOverride         ? "override of "
                             : info.isDataAsset ? "data asset "
                                                : "component ") +
                            info.name;
    return schema;
}

// What a plain object and a prefab instance share: a name, a placement, children.
Json ObjectProperties() {
    Json props = {
        {"name", {{"type", "string"}, {"minLength", 1}, {"pattern", "^[^/]*$"}}},
        {"tag", {{"type", "string"}}},
        {"active", {{"type", "boolean"}}},
        {"position", FieldTraits<Vec3>::Schema()},
        {"rotation", FieldTraits<Quat>::Schema()},
        {"scale", FieldTraits<Vec3>::Schema()},
        {"children", ListOf(DefRef("object"))},
    };
    props["rotation"]["description"] = "Euler angles [x, y, z] in degrees";
    return props;
}

Json PlainObjectSchema() {
    Json props = ObjectProperties();
    props["components"] = ListOf(DefRef("component"));
    return Closed(std::move(props), {"name"});
}

Json InstanceSchema() {
    Json props = ObjectProperties();
    props["prefab"] = {{"type", "string"}, {"description", "the name of the prefab to copy"}};
    props["name"]["description"] = "none: the prefab's name";
    props["overrides"] = ListOf(DefRef("override"));
    Json schema = Closed(std::move(props), {"prefab"});
    schema["description"] = "an instance of a prefab";
    return schema;
}

}  // namespace

Json ContentSchema(const TypeRegistry& types) {
    Json defs = Json::object();
    Json components = Json::array(), assets = Json::array(), overrides = Json::array();
    // The registry is sorted by name, so the output is the same on every run.
    for (auto& [name, info] : types.All()) {
        if (!info->create) continue;  // abstract: no file can name it
        defs[name] = ClassSchema(*info);
        (info->isDataAsset ? assets : components).push_back(DefRef(name));
        if (!info->isDataAsset) overrides.push_back(ClassSchema(*info, true));
    }
    defs["component"] = {{"oneOf", components}};
    defs["dataAsset"] = {{"oneOf", assets}};
    defs["override"] = {{"oneOf", overrides}};
    defs["plainObject"] = PlainObjectSchema();
    defs["instance"] = InstanceSchema();
    defs["object"] = {{"oneOf", {DefRef("plainObject"), DefRef("instance")}}};
    defs["sceneFile"] =
        Closed({{"scene", {{"type", "string"}}}, {"objects", ListOf(DefRef("object"))}},
               {"scene", "objects"});
    defs["prefabFile"] = Closed({{"prefab", DefRef("object")}}, {"prefab"});
    defs["assetFile"] = Closed({{"asset", DefRef("dataAsset")}}, {"asset"});
    defs["languageFile"] =
        Closed({{"language", {{"type", "string"}}},
                {"terms", {{"type", "object"}, {"additionalProperties", {{"type", "string"}}}}}},
               {"language", "terms"});
    return {
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"title", "fusebox content file"},
        {"oneOf",
         {DefRef("sceneFile"), DefRef("prefabFile"), DefRef("assetFile"), DefRef("languageFile")}},
        {"$defs", std::move(defs)}};
}

}  // namespace fb
