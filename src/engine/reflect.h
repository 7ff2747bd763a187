#pragma once
// Class records: every component class (and every plain struct used inside
// configured fields) declares its configured fields once, by name and type:
//
//   static void Describe(Describer<Spinner>& d) {
//       d.Field("speed", &Spinner::speed);         // configured: content sets it
//       d.State("turns", &Spinner::turns);         // runtime state: printable only
//       d.Operation("Spin", &Spinner::Spin);       // for delayed calls and buttons
//   }
//
// That one declaration drives loading from content files (with error messages
// that name the place), copying objects (references inside the copied tree are
// remapped), printing values in scripted runs and the JSON Schema.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component_steps.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fb {

using Json = nlohmann::json;
class Component;
class Object;

// ---- Errors and contexts ------------------------------------------------------

// A content value that does not fit its field. `pointer` is a JSON pointer
// into the file ("/objects/3/components/1/moduleTime").
struct ContentError {
    std::string pointer;
    std::string expected;
    std::string found;
};

// Short description of a JSON value for messages: "the string \"ten\"", "an array".
// Only the value itself is looked at, never what a list or object holds.
std::string DescribeJson(const Json& value);
std::string DescribeJson(const nlohmann::ordered_json& value);

// Resolves references while content is read.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object a reference string names, or nullptr with `why` filled in.
    virtual Object* ResolveObject(const std::string& reference, std::string& why) = 0;
};

class LoadContext {
public:
    explicit LoadContext(RefResolver* resolver = nullptr) : resolver(resolver) {}

    // Pointer segments, pushed while descending into the JSON tree.
    void Push(const std::string& segment) { path.push_back(segment); }
    void Pop() { path.pop_back(); }
    std::string Pointer() const;
    const std::vector<std::string>& Segments() const { return path; }
    [[noreturn]] void Fail(const std::string& expected, const Json& found) const;
    [[noreturn]] void Fail(const std::string& expected, const nlohmann::ordered_json& found) const;
    [[noreturn]] void FailText(const std::string& expected, const std::string& found) const;
    Object* Resolve(const std::string& reference);

private:
    RefResolver* resolver;
    std::vector<std::string> path;
};

struct PathGuard {
    PathGuard(LoadContext& c, const std::string& s) : ctx(c) { ctx.Push(s); }
    ~PathGuard() { ctx.Pop(); }
    LoadContext& ctx;
};

// Maps originals to copies while a tree is copied.
struct Remapper {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    Object* Map(Object* o) const;
    Component* Map(Component* c) const;
};

// ---- Class records -----------------------------------------------------------

// One declared field. `Erased` is Component for component classes and void
// (the exact struct type) for plain structs. A field is its member pointer,
// kept as bytes, and one shared table of functions per (class, type) pair
// that read, write, copy, remap and describe it: no closure object per field,
// so each declared field costs a few bytes of data and no code of its own.
namespace detail {
// "a number within 0 .. 5999": the text of a range in messages.
std::string RangeText(double low, double high, bool whole);
Json RangeSchema(Json schema, double low, double high);
}  // namespace detail

template <class Erased>
struct BasicFieldInfo {
    struct Ops {
        void (*read)(const void* member, const Json&, Erased*, LoadContext&);
        Json (*write)(const void* member, const Erased*);
        void (*copy)(const void* member, const Erased*, Erased*);
        void (*remap)(const void* member, Erased*, const Remapper&);
        Json (*schema)();
        // Set for a number (or list of numbers) that must lie within low .. high.
        void (*checkRange)(const void* member, const Json&, const Erased*, double low, double high,
                           LoadContext&) = nullptr;
    };

    std::string name;
    bool configurable = true;  // false: runtime state, printed but never loaded
    std::string typeName;      // for messages and the schema
    const Ops* ops = nullptr;
    // The member pointer (a data member pointer is an offset: at most two words).
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    double low = 0, high = 0;  // the range, where ops->checkRange is set

    void read(const Json& j, Erased* o, LoadContext& c) const {
        ops->read(member, j, o, c);
        if (ops->checkRange) ops->checkRange(member, j, o, low, high, c);
    }
    Json write(const Erased* o) const { return ops->write(member, o); }
    void copy(const Erased* src, Erased* dst) const { ops->copy(member, src, dst); }
    void remap(Erased* o, const Remapper& r) const { ops->remap(member, o, r); }
    Json schema() const {
        return ops->checkRange ? detail::RangeSchema(ops->schema(), low, high) : ops->schema();
    }
};
using FieldInfo = BasicFieldInfo<Component>;
using StructFieldInfo = BasicFieldInfo<void>;

// A named operation: a member function without arguments, called through one
// shared function per class.
struct OperationInfo {
    std::string name;
    void (*invoke)(const void* function, Component&) = nullptr;
    // The member function pointer (at most two words, plus room for odd ABIs).
    alignas(void*) unsigned char function[4 * sizeof(void*)] = {};

    void call(Component& c) const { invoke(function, c); }
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    bool isDataAsset = false;
    ComponentSteps steps;                              // the frame steps the class overrides
    std::unique_ptr<Component> (*create)() = nullptr;  // empty for abstract classes
    std::vector<FieldInfo> fields;                     // own fields, in declaration order
    std::vector<OperationInfo> operations;             // own operations
    // Optional consistency check of a loaded component: empty when it is fine,
    // else what is wrong (the content loader stops with it).
    std::function<std::string(const Component&)> check;
    // Optional check whose findings are warnings: the content still loads.
    // Returns what was expected and what was found, or two empty texts.
    using Warning = std::function<std::pair<std::string, std::string>(const Component&)>;
    Warning warn;

    bool IsA(const ClassInfo& other) const;
    const FieldInfo* FindField(std::string_view name) const;  // own or inherited
    const OperationInfo* FindOperation(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;  // base first
};

// Every registered class by name; the content loader and the schema use it.
class TypeRegistry {
public:
    template <class T>
    void Add() {
        Add(T::StaticClass());
    }
    void Add(const ClassInfo& info) { classes[info.name] = &info; }
    const ClassInfo* Find(const std::string& name) const;
    const std::map<std::string, const ClassInfo*>& All() const { return classes; }

private:
    std::map<std::string, const ClassInfo*> classes;
};

// ---- Enums -------------------------------------------------------------------

// An enum becomes a field type by declaring its names, found by lookup:
//   inline std::span<const EnumEntry<Tool>> EnumEntries(Tool) { static const ... }
template <class E>
struct EnumEntry {
    const char* name;
    E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumEntries(e);
};

template <NamedEnum E>
const char* EnumName(E value) {
    for (auto& entry : EnumEntries(E{}))
        if (entry.value == value) return entry.name;
    return "?";
}

template <NamedEnum E>
bool ParseEnum(const std::string& name, E& out) {
    for (auto& entry : EnumEntries(E{}))
        if (name == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

// ---- Field traits: how each value type is read, written, remapped, described --

template <class T, class = void>
struct FieldTraits;  // unsupported field type: declare a FieldTraits specialization

template <class T>
concept Described = requires(T t) {
    T::Describe;
};

#define FB_SIMPLE_TRAITS(Type)                                      \
    template <>                                                     \
    struct FieldTraits<Type> {                                      \
        static const char* Name();                                  \
        static void Read(const Json& j, Type& out, LoadContext& c); \
        static Json Write(const Type& v);                           \
        static void Remap(Type&, const Remapper&) {}                \
        static Json Schema();                                       \
    };
FB_SIMPLE_TRAITS(bool)
FB_SIMPLE_TRAITS(int)
FB_SIMPLE_TRAITS(float)
FB_SIMPLE_TRAITS(std::string)
FB_SIMPLE_TRAITS(Vec2)
FB_SIMPLE_TRAITS(Vec3)
FB_SIMPLE_TRAITS(Vec4)
FB_SIMPLE_TRAITS(Quat)
FB_SIMPLE_TRAITS(Color)
#undef FB_SIMPLE_TRAITS

template <>
struct FieldTraits<ObjectRef> {
    static const char* Name() { return "object reference"; }
    static void Read(const Json& j, ObjectRef& out, LoadContext& c);
    static Json Write(const ObjectRef& v);
    static void Remap(ObjectRef& v, const Remapper& r);
    static Json Schema();
};

// Shared parts of component references, so that Ref<T> needs little code.
namespace detail {
Component* ReadComponentRef(const Json& j, const ClassInfo& type, LoadContext& c);
Json WriteComponentRef(const Component* c);
Json ComponentRefSchema(const ClassInfo& type);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Name() {
        return "component reference";
    }  // no class lookup: records may refer to themselves
    static void Read(const Json& j, Ref<T>& out, LoadContext& c) {
        out = Ref<T>(static_cast<T*>(detail::ReadComponentRef(j, T::StaticClass(), c)));
    }
    static Json Write(const Ref<T>& v) { return detail::WriteComponentRef(v.Get()); }
    static void Remap(Ref<T>& v, const Remapper& r) {
        if (v) v = Ref<T>(static_cast<T*>(r.Map(static_cast<Component*>(v.Get()))));
    }
    static Json Schema() { return detail::ComponentRefSchema(T::StaticClass()); }
};

template <NamedEnum E>
struct FieldTraits<E> {
    static std::string Name() { return "name"; }
    static void Read(const Json& j, E& out, LoadContext& c) {
        if (!j.is_string() || !ParseEnum(j.get<std::string>(), out)) c.Fail(Expected(), j);
    }
    static Json Write(const E& v) { return EnumName(v); }
    static void Remap(E&, const Remapper&) {}
    static Json Schema() {
        Json names = Json::array();
        for (auto& e : EnumEntries(E{}))
            names.push_back(e.name);
        return {{"enum", names}};
    }
    static std::string Expected() {
        std::string s = "one of";
        for (auto& e : EnumEntries(E{}))
            s += std::string(" ") + e.name;
        return s;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Name() {
        std::string name = "list of ";  // appended, not added: GCC 12 warns wrongly on +
        name += FieldTraits<T>::Name();
        return name;
    }
    static void Read(const Json& j, std::vector<T>& out, LoadContext& c) {
        if (!j.is_array()) c.Fail("a list", j);
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard g(c, std::to_string(i));
            FieldTraits<T>::Read(j[i], items[i], c);
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& item : v)
            a.push_back(FieldTraits<T>::Write(item));
        return a;
    }
    static void Remap(std::vector<T>& v, const Remapper& r) {
        for (auto& item : v)
            FieldTraits<T>::Remap(item, r);
    }
    static Json Schema() { return {{"type", "array"}, {"items", FieldTraits<T>::Schema()}}; }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
    static std::string Name() {
        std::string name = "map of ";  // appended, not added: GCC 12 warns wrongly on +
        name += FieldTraits<T>::Name();
        return name;
    }
    static void Read(const Json& j, std::map<std::string, T>& out, LoadContext& c) {
        if (!j.is_object()) c.Fail("an object of named values", j);
        std::map<std::string, T> items;
        for (auto& [k, v] : j.items()) {
            PathGuard g(c, k);
            FieldTraits<T>::Read(v, items[k], c);
        }
        out = std::move(items);
    }
    static Json Write(const std::map<std::string, T>& v) {
        Json o = Json::object();
        for (auto& [k, item] : v)
            o[k] = FieldTraits<T>::Write(item);
        return o;
    }
    static void Remap(std::map<std::string, T>& v, const Remapper& r) {
        for (auto& [k, item] : v)
            FieldTraits<T>::Remap(item, r);
    }
    static Json Schema() {
        return {{"type", "object"}, {"additionalProperties", FieldTraits<T>::Schema()}};
    }
};

// Plain structs with their own Describe(Describer<S>&).
template <class S>
const std::vector<StructFieldInfo>& StructFields();

namespace detail {
void ReadStruct(const Json& j, void* s, const std::vector<StructFieldInfo>& fields,
                const char* typeName, LoadContext& c);
Json WriteStruct(const void* s, const std::vector<StructFieldInfo>& fields);
Json StructSchema(const std::vector<StructFieldInfo>& fields);
}  // namespace detail

template <class S>
    struct FieldTraits < S,
    std::enable_if_t < std::is_class_v<S> && !std::is_base_of_v<Component, S> && requires {
    &S::Describe;
} >> {static std::string Name(){return "object";
}  // namespace fb
static void Read(const Json& j, S& out, LoadContext& c) {
    detail::ReadStruct(j, &out, StructFields<S>(), "an object", c);
}
static Json Write(const S& v) {
    return detail::WriteStruct(&v, StructFields<S>());
}
static void Remap(S& v, const Remapper& r) {
    for (auto& f : StructFields<S>())
        f.remap(&v, r);
}
static Json Schema() {
    return detail::StructSchema(StructFields<S>());
}
}
;

// ---- Ranges of configured numbers ---------------------------------------------

namespace detail {

template <class N>
void CheckRange(const Json& j, N value, N low, N high, LoadContext& c) {
    if (value >= low && value <= high) return;
    c.Fail(RangeText(static_cast<double>(low), static_cast<double>(high), std::is_integral_v<N>),
           j);
}
template <class N>
void CheckRange(const Json& j, const std::vector<N>& values, N low, N high, LoadContext& c) {
    for (size_t i = 0; i < values.size(); ++i) {
        PathGuard g(c, std::to_string(i));
        CheckRange(j[i], values[i], low, high, c);
    }
}
}  // namespace detail

// ---- Describer ----------------------------------------------------------------

template <class Owner>
class Describer {
    using Erased = std::conditional_t<std::is_base_of_v<Component, Owner>, Component, void>;
    using Info = BasicFieldInfo<Erased>;
    using Warning = ClassInfo::Warning;

public:
    Describer(std::vector<Info>& fields, std::vector<OperationInfo>* operations,
              std::function<std::string(const Component&)>* check = nullptr,
              Warning* warn = nullptr)
        : fields(fields), operations(operations), check(check), warn(warn) {}

    // A configured field: content may set it.
    template <class T>
    Describer& Field(const char* name, T Owner::*member) {
        fields.push_back(Make(name, member, true));
        return *this;
    }
    // A configured number (or list of numbers) that must lie within low .. high:
    // a value outside is refused where it is written, and the schema says so.
    template <class T, class N>
    requires std::is_arithmetic_v<N> Describer& Field(const char* name, T Owner::*member, N low,
                                                      N high) {
        Info f = Make(name, member, true);
        f.ops = &RangedOps<T, N>::table;
        f.low = static_cast<double>(low);
        f.high = static_cast<double>(high);
        fields.push_back(std::move(f));
        return *this;
    }
    // Runtime state: shown when printed, never read from content.
    template <class T>
    Describer& State(const char* name, T Owner::*member) {
        fields.push_back(Make(name, member, false));
        return *this;
    }
    // A named operation, for delayed calls and button listeners. Virtual
    // operations dispatch to the concrete class's override.
    Describer& Operation(const char* name, void (Owner::*fn)()) {
        if (!operations) return *this;
        using Fn = void (Owner::*)();
        static_assert(sizeof(Fn) <= sizeof(OperationInfo::function));
        OperationInfo op;
        op.name = name;
        op.invoke = &Invoke;
        std::memcpy(op.function, &fn, sizeof fn);
        operations->push_back(std::move(op));
        return *this;
    }

    // A check that content loading runs once the fields are read: returns what
    // is inconsistent, or an empty text.
    Describer& Check(std::string (Owner::*fn)() const) {
        if (check)
            *check = [fn](const Component& c) { return (static_cast<const Owner&>(c).*fn)(); };
        return *this;
    }
    // Like Check, but what it finds is a warning: the content still loads, and
    // the loader reports "expected `expected`, found <what fn returns>" with the
    // file and place.
    Describer& Warn(const char* expected, std::string (Owner::*fn)() const) {
        if (warn)
            *warn = [expected, fn](const Component& c) {
                std::string found = (static_cast<const Owner&>(c).*fn)();
                return found.empty() ? std::pair<std::string, std::string>{}
                                     : std::pair<std::string, std::string>{expected, found};
            };
        return *this;
    }

private:
    static Owner* Cast(Erased* p) { return static_cast<Owner*>(p); }
    static const Owner* Cast(const Erased* p) { return static_cast<const Owner*>(p); }

    static void Invoke(const void* function, Component& c) {
        void (Owner::*fn)();
        std::memcpy(&fn, function, sizeof fn);
        (static_cast<Owner&>(c).*fn)();
    }

    // The shared functions of every field of type T in Owner.
    template <class T>
    struct Ops {
        using Tr = FieldTraits<T>;
        static T Owner::*Member(const void* bytes) {
            T Owner::*m;
            std::memcpy(&m, bytes, sizeof m);
            return m;
        }
        static void Read(const void* m, const Json& j, Erased* o, LoadContext& c) {
            Tr::Read(j, Cast(o)->*Member(m), c);
        }
        static Json Write(const void* m, const Erased* o) { return Tr::Write(Cast(o)->*Member(m)); }
        static void Copy(const void* m, const Erased* src, Erased* dst) {
            Cast(dst)->*Member(m) = Cast(src)->*Member(m);
        }
        static void Remap(const void* m, Erased* o, const Remapper& r) {
            Tr::Remap(Cast(o)->*Member(m), r);
        }
        static Json Schema() { return Tr::Schema(); }
        static constexpr typename Info::Ops table{&Read, &Write, &Copy, &Remap, &Schema};
    };
    // The same, for a number field with a range: the value read is checked.
    template <class T, class N>
    struct RangedOps : Ops<T> {
        static void Check(const void* m, const Json& j, const Erased* o, double low, double high,
                          LoadContext& c) {
            detail::CheckRange(j, Cast(o)->*Ops<T>::Member(m), static_cast<N>(low),
                               static_cast<N>(high), c);
        }
        static constexpr typename Info::Ops table{&Ops<T>::Read,  &Ops<T>::Write,  &Ops<T>::Copy,
                                                  &Ops<T>::Remap, &Ops<T>::Schema, &Check};
    };

    // Out of line: GCC 12 warns wrongly about the inlined string copies otherwise.
    template <class T>
    [[gnu::noinline]] static std::string TypeName() {
        return FieldTraits<T>::Name();
    }

    template <class T>
    static Info Make(const char* name, T Owner::*m, bool configurable) {
        static_assert(sizeof m <= sizeof(Info::member));
        Info f;
        f.name = name;
        f.configurable = configurable;
        f.typeName = TypeName<T>();
        f.ops = &Ops<T>::table;
        std::memcpy(f.member, &m, sizeof m);
        return f;
    }

    std::vector<Info>& fields;
    std::vector<OperationInfo>* operations;
    std::function<std::string(const Component&)>* check;
    Warning* warn;
};

template <class S>
const std::vector<StructFieldInfo>& StructFields() {
    static const std::vector<StructFieldInfo> fields = [] {
        std::vector<StructFieldInfo> out;
        Describer<S> d(out, nullptr);
        S::Describe(d);
        return out;
    }();
    return fields;
}

// Builds the record of a component class; used by FB_DEFINE_COMPONENT.
template <class T>
ClassInfo MakeClassInfo(const char* name, const ClassInfo* base, bool isDataAsset) {
    ClassInfo info;
    info.name = name;
    info.base = base;
    info.isDataAsset = isDataAsset;
    info.steps = T::OwnSteps();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(Describer<T> & d) { T::Describe(d); }) {
        Describer<T> d(info.fields, &info.operations, &info.check, &info.warn);
        T::Describe(d);
    }
    return info;
}

}  // namespace fb

// Defines Type::StaticClass(); put it in the class's .cpp file.
#define FB_DEFINE_COMPONENT(Type)                                                    \
    const ::fb::ClassInfo& Type::StaticClass() {                                     \
        static const ::fb::ClassInfo info = ::fb::MakeClassInfo<Type>(               \
            #Type, &Super::StaticClass(), std::is_base_of_v<::fb::DataAsset, Type>); \
        return info;                                                                 \
    }
