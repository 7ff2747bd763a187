/*
 * Moves component fields between JSON and C++ values and looks up classes, fields and operations
 * by name. For each field type, FieldTraits supplies Read, Write and Schema; lists and structs are
 * built from the traits of their parts. A LoadContext travels through the readers, carrying the
 * path of the value being read and the resolver for object references. A bad value ends the read
 * with a ContentError that tells where it was, what was expected and what was found.
 */
#include "engine/reflect.h"

#include <cmath>
#include <cstdio>

#include "engine/component.h"
#include "engine/object.h"

namespace fb {

namespace {

// A template, so that the plain and the ordered JSON types share one wording for error messages.
template <class AnyJson>
std::string Describe(const AnyJson& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return v.template get<bool>() ? "true" : "false";
        case Json::value_t::string:
            // dump() adds the quotes and escapes, so the text 5 and the number 5 look different in
            // a message.
            return "the text " + v.dump();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + v.dump();
        case Json::value_t::array:
            return "a list of " + std::to_string(v.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

}  // namespace

std::string DescribeJson(const Json& v) {
    return Describe(v);
}

std::string DescribeJson(const nlohmann::ordered_json& v) {
    return Describe(v);
}

// Follows JSON Pointer escaping, so a key that contains a slash stays one segment: "a/b~c" becomes
// "a~1b~0c".
static std::string EscapePointerSegment(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

// The segments "items" and "2" give "/items/2"; an empty path gives "/".
std::string LoadContext::Pointer() const {
    if (path.empty()) return "/";
    std::string p;
    for (auto& s : path)
        p += "/" + EscapePointerSegment(s);
    return p;
}

// Always throws. The readers below depend on that: they go on after a failed check without a
// return of their own.
void LoadContext::Fail(const std::string& expected, const Json& found) const {
    throw ContentError{Pointer(), expected, DescribeJson(found)};
}

void LoadContext::Fail(const std::string& expected, const nlohmann::ordered_json& found) const {
    throw ContentError{Pointer(), expected, DescribeJson(found)};
}

// Takes the found part as finished text, for problems that are not about the JSON value itself,
// such as a reference that leads nowhere.
void LoadContext::FailText(const std::string& expected, const std::string& found) const {
    throw ContentError{Pointer(), expected, found};
}

Object* LoadContext::Resolve(const std::string& reference) {
    // This reason stands when there is no resolver; otherwise the resolver can replace it with its
    // own.
    std::string why = "nothing to resolve references against";
    Object* o = resolver ? resolver->ResolveObject(reference, why) : nullptr;
    // Callers can use the result without a null check, since a failed lookup throws here.
    if (!o) FailText("a reference to an existing object", "\"" + reference + "\": " + why);
    return o;
}

// A pointer that is not in the map comes back unchanged, so references to objects outside the
// mapped set stay as they are.
Object* Remapper::Map(Object* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

Component* Remapper::Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
}

// Compares addresses, not names, so each class must have a single ClassInfo. A class counts as
// being itself.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    // Searches from the class itself towards its bases, so a derived field hides a base field of
    // the same name.
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& op : c->operations)
            if (op.name == n) return &op;
    return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    // Inserting at the front puts the root base class first, so inherited fields are listed before
    // the class's own.
    for (const ClassInfo* c = this; c; c = c->base)
        chain.insert(chain.begin(), c);
    std::vector<const FieldInfo*> out;
    // The result points into the classes' own field lists and stays valid only while those lists
    // are not changed.
    for (auto* c : chain)
        for (auto& f : c->fields)
            out.push_back(&f);
    return out;
}

const ClassInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

// ---- Simple traits --------------------------------------------------------------

const char* FieldTraits<bool>::Name() {
    return "boolean";
}
void FieldTraits<bool>::Read(const Json& j, bool& out, LoadContext& c) {
    // The numbers 0 and 1 are refused; there is no conversion to boolean.
    if (!j.is_boolean()) c.Fail("true or false", j);
    out = j.get<bool>();
}
Json FieldTraits<bool>::Write(const bool& v) {
    return v;
}
Json FieldTraits<bool>::Schema() {
    return {{"type", "boolean"}};
}

const char* FieldTraits<int>::Name() {
    return "integer";
}
void FieldTraits<int>::Read(const Json& j, int& out, LoadContext& c) {
    // Goes by how the number is written: 3 passes, while 3.0 is a floating-point value and fails.
    if (!j.is_number_integer()) c.Fail("a whole number", j);
    // Reads 64 bits first, so that 3000000000 reaches the range check with its real value instead
    // of a narrowed one.
    auto v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) c.Fail("a whole number that fits 32 bits", j);
    out = static_cast<int>(v);
}
Json FieldTraits<int>::Write(const int& v) {
    return v;
}
Json FieldTraits<int>::Schema() {
    return {{"type", "integer"}};
}

const char* FieldTraits<float>::Name() {
    return "number";
}
void FieldTraits<float>::Read(const Json& j, float& out, LoadContext& c) {
    if (!j.is_number()) c.Fail("a number", j);
    out = j.get<float>();
    // JSON has no infinity, but 1e39 is beyond the range of a float and becomes one in the
    // conversion.
    if (!std::isfinite(out)) c.Fail("a finite number", j);
}
Json FieldTraits<float>::Write(const float& v) {
    // Shortest text that reads back as the same float, so printed values are stable.
    char buf[32];
    // 0.1f already reads back from six digits and is written as 0.1, not 0.100000001. Nine digits
    // are enough for any finite float, so the loop needs no further fallback.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    // Parsing the text keeps the short form; storing the float directly would widen it to a double
    // and print the extra digits.
    return Json::parse(buf);
}
Json FieldTraits<float>::Schema() {
    return {{"type", "number"}};
}

const char* FieldTraits<std::string>::Name() {
    return "text";
}
void FieldTraits<std::string>::Read(const Json& j, std::string& out, LoadContext& c) {
    if (!j.is_string()) c.Fail("a text in quotes", j);
    out = j.get<std::string>();
}
Json FieldTraits<std::string>::Write(const std::string& v) {
    return v;
}
Json FieldTraits<std::string>::Schema() {
    return {{"type", "string"}};
}

template <int N>
static void ReadFloats(const Json& j, float* out, LoadContext& c, const char* expected) {
    // The length must match exactly, which also keeps the loop within both the list and the N
    // floats at out.
    if (!j.is_array() || j.size() != N) c.Fail(expected, j);
    for (int i = 0; i < N; ++i) {
        // Puts the index on the path while the item is read, so an error names the single bad
        // number. Items before it have already been stored by then.
        PathGuard g(c, std::to_string(i));
        FieldTraits<float>::Read(j[i], out[i], c);
    }
}

static Json NumberList(int n) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", n}, {"maxItems", n}};
}

static Json WriteFloats(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(FieldTraits<float>::Write(v[i]));
    return a;
}

const char* FieldTraits<Vec2>::Name() {
    return "[x, y]";
}
void FieldTraits<Vec2>::Read(const Json& j, Vec2& out, LoadContext& c) {
    // Passes the address of the first component, counting on the components lying next to each
    // other as plain floats. The other vector types and Color do the same.
    ReadFloats<2>(j, &out.x, c, "a list of 2 numbers [x, y]");
}
Json FieldTraits<Vec2>::Write(const Vec2& v) {
    return WriteFloats(&v.x, 2);
}
Json FieldTraits<Vec2>::Schema() {
    return NumberList(2);
}

const char* FieldTraits<Vec3>::Name() {
    return "[x, y, z]";
}
void FieldTraits<Vec3>::Read(const Json& j, Vec3& out, LoadContext& c) {
    ReadFloats<3>(j, &out.x, c, "a list of 3 numbers [x, y, z]");
}
Json FieldTraits<Vec3>::Write(const Vec3& v) {
    return WriteFloats(&v.x, 3);
}
Json FieldTraits<Vec3>::Schema() {
    return NumberList(3);
}

const char* FieldTraits<Vec4>::Name() {
    return "[x, y, z, w]";
}
void FieldTraits<Vec4>::Read(const Json& j, Vec4& out, LoadContext& c) {
    ReadFloats<4>(j, &out.x, c, "a list of 4 numbers [x, y, z, w]");
}
Json FieldTraits<Vec4>::Write(const Vec4& v) {
    return WriteFloats(&v.x, 4);
}
Json FieldTraits<Vec4>::Schema() {
    return NumberList(4);
}

// Rotations are written as Euler angles in degrees: [x, y, z].
const char* FieldTraits<Quat>::Name() {
    return "Euler angles [x, y, z] in degrees";
}
void FieldTraits<Quat>::Read(const Json& j, Quat& out, LoadContext& c) {
    Vec3 e;
    ReadFloats<3>(j, &e.x, c, "Euler angles in degrees, a list of 3 numbers [x, y, z]");
    out = Euler(e);
}
Json FieldTraits<Quat>::Write(const Quat& v) {
    Vec3 e = EulerAngles(v);
    // Rounds to thousandths of a degree to hide noise from the conversion: 89.99999 is written as
    // 90. A rotation read back can therefore differ very slightly.
    for (int i = 0; i < 3; ++i)
        e[i] = std::round(e[i] * 1000.0f) / 1000.0f;
    return FieldTraits<Vec3>::Write(e);
}
Json FieldTraits<Quat>::Schema() {
    return NumberList(3);
}

// Colours: "#rrggbb", "#rrggbbaa" or a list [r, g, b] / [r, g, b, a] of 0..1.
const char* FieldTraits<Color>::Name() {
    return "colour";
}
void FieldTraits<Color>::Read(const Json& j, Color& out, LoadContext& c) {
    const char* expected = "a colour: \"#rrggbb\", \"#rrggbbaa\" or a list [r, g, b, a] of 0..1";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned v = 0;
        // Counts the digits after the '#'. An empty text gives -1, but the test below catches it
        // before looking at the first character.
        int len = static_cast<int>(s.size()) - 1;
        if (s.empty() || s[0] != '#' || (len != 6 && len != 8) ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            c.Fail(expected, j);
        // The check above left only six or eight hex digits, so stoul cannot fail, and the value
        // fits 32 bits.
        v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
        // Six digits get an opaque alpha appended, so both forms unpack alike: "#ff8000" becomes
        // ff8000ff, which gives red 1, green 128/255, blue 0 and alpha 1.
        if (len == 6) v = (v << 8) | 0xff;
        out = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
               (v & 255) / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail(expected, j);
    // The last 1 remains as alpha when the list has only three numbers.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        PathGuard g(c, std::to_string(i));
        FieldTraits<float>::Read(j[i], v[i], c);
    }
    out = {v[0], v[1], v[2], v[3]};
}
Json FieldTraits<Color>::Write(const Color& v) {
    // Writes four numbers even if the colour was read from a "#" text; Read accepts both.
    return WriteFloats(&v.r, 4);
}
Json FieldTraits<Color>::Schema() {
    return {
        {"oneOf",
         {{{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}},
          {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}}}}};
}

// ---- References -----------------------------------------------------------------

static Json RefSchema(const std::string& description) {
    return {{"type", {"string", "null"}}, {"description", description}};
}

void FieldTraits<ObjectRef>::Read(const Json& j, ObjectRef& out, LoadContext& c) {
    // Null is a valid value that clears the reference; a text that resolves to nothing is an
    // error.
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) c.Fail("a reference: an object path, \"prefab:Name\" or null", j);
    out = ObjectRef(c.Resolve(j.get<std::string>()));
}
// Written the way content files name them, so that a printed reference reads back.
Json FieldTraits<ObjectRef>::Write(const ObjectRef& v) {
    // An empty reference becomes null, which Read takes back as empty.
    if (!v) return Json();
    if (!v->IsPrefab()) return v->Path();
    // The prefix depends on the top of the template tree: a reference to a child looks for the
    // DataAsset component on its root, not on the child.
    const Object* root = v.Get();
    while (root->Parent())
        root = root->Parent();
    bool asset = root->GetComponent(DataAsset::StaticClass()) != nullptr;
    return (asset ? "asset:" : "prefab:") + v->Path();
}
void FieldTraits<ObjectRef>::Remap(ObjectRef& v, const Remapper& r) {
    // An empty reference is left alone. Others follow the map, or keep their target when it has no
    // entry.
    if (v) v = ObjectRef(r.Map(v.Get()));
}
Json FieldTraits<ObjectRef>::Schema() {
    return RefSchema("object path (\"Parent/Child\"), \"prefab:Name\" or null");
}

namespace detail {

Component* ReadComponentRef(const Json& j, const ClassInfo& type, LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_string())
        c.Fail("a reference to an object with a " + type.name + " component (a path) or null", j);
    Object* o = c.Resolve(j.get<std::string>());
    // The text names only an object; the component is then looked up on it by class. Such a
    // reference cannot tell apart two components of one class on the same object.
    Component* found = o->GetComponent(type);
    if (!found)
        c.FailText("an object with a " + type.name + " component",
                   "\"" + j.get<std::string>() + "\", which has none");
    return found;
}

Json WriteComponentRef(const Component* comp) {
    if (!comp) return Json();
    // Writes the path of the owning object, the form ReadComponentRef expects.
    return FieldTraits<ObjectRef>::Write(ObjectRef(&comp->Owner()));
}

Json ComponentRefSchema(const ClassInfo& type) {
    return RefSchema("path of an object with a " + type.name + " component, or null");
}

void ReadStruct(const Json& j, void* s, const std::vector<StructFieldInfo>& fields,
                const char* typeName, LoadContext& c) {
    if (!j.is_object()) c.Fail(typeName, j);
    // Goes through the keys that are present, so a field left out of the JSON keeps the value it
    // already had in the struct.
    for (auto& [key, value] : j.items()) {
        const StructFieldInfo* field = nullptr;
        // A field that is not configurable is treated like an unknown one and does not appear in
        // the list of known names.
        for (auto& f : fields)
            if (f.name == key && f.configurable) field = &f;
        // Set before the unknown-field check, so that error also points at the key itself.
        PathGuard g(c, key);
        if (!field) {
            std::string known;
            for (auto& f : fields)
                if (f.configurable) known += (known.empty() ? "" : ", ") + f.name;
            c.FailText("one of the fields: " + known, "an unknown field \"" + key + "\"");
        }
        // The reader gets the address of the whole struct and finds its member there, so s must
        // point at the struct type these fields describe.
        field->read(value, s, c);
    }
}

Json WriteStruct(const void* s, const std::vector<StructFieldInfo>& fields) {
    Json o = Json::object();
    // Includes the fields that are not configurable, which ReadStruct does not accept as input.
    for (auto& f : fields)
        o[f.name] = f.write(s);
    return o;
}

static std::string RangeNumber(double v, bool whole) {
    char buf[32];
    // With %g a bound such as 2147483647 would appear as 2.14748e+09, so whole numbers are printed
    // in full.
    std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%g", v);
    return buf;
}

std::string RangeText(double low, double high, bool whole) {
    return std::string(whole ? "a whole number" : "a number") + " within " +
           RangeNumber(low, whole) + " .. " + RangeNumber(high, whole);
}

// The bounds go on the number itself, or on each item of a list of numbers.
Json RangeSchema(Json schema, double low, double high) {
    // Refers into the schema passed by value, so the bounds change this copy and not the caller's.
    // For a vector they land on "items" and apply to each component.
    Json& number = schema.contains("items") ? schema["items"] : schema;
    number["minimum"] = low;
    number["maximum"] = high;
    return schema;
}

Json StructSchema(const std::vector<StructFieldInfo>& fields) {
    Json props = Json::object();
    for (auto& f : fields)
        if (f.configurable) props[f.name] = f.schema();
    // Refuses extra keys just as ReadStruct does. No field is listed as required, since a missing
    // one keeps its value.
    return {{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
}

}  // namespace detail

}  // namespace fb
