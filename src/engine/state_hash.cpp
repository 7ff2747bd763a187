/*
 * Folds a scene into one 64-bit number by feeding values to a running hash in a fixed order: clock
 * values, the random generator, the settings, then the objects, parents before children. The order
 * and the width of what is fed are part of the result, so adding, moving or resizing an entry
 * changes the hashes, and hashes made before and after such a change can't be compared.
 */
#include "engine/state_hash.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/scene.h"

namespace fb {

namespace {

// FNV-1a, 64 bits: simple, and the same on every compiler and machine.
class Fnv {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        Bytes("", 1);  // a separator, so "ab"+"c" differs from "a"+"bc"
    }
    // Hashes the value as it lies in memory, so T must have no padding bytes and the same width on
    // each platform. Floats compare by bits: 0.0f and -0.0f give different hashes.
    template <class T>
    void Value(T v) {
        Bytes(&v, sizeof v);
    }
    uint64_t hash = 14695981039346656037ull;
};

void HashObject(Fnv& h, const Object& object) {
    h.Text(object.name);
    h.Text(object.tag);
    h.Value(object.ActiveSelf());
    const Transform& t = object.transform;
    for (float f : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.w,
                    t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localScale.x,
                    t.localScale.y, t.localScale.z})
        h.Value(f);
    for (auto& c : object.Components()) {
        if (c->IsBeingDestroyed()) continue;
        h.Text(c->Class().name);
        h.Value(c->Enabled());
        // The replace handler puts a substitute character where a string is not valid UTF-8; the
        // default handler would throw here.
        for (const FieldInfo* f : c->Class().AllFields())
            h.Text(f->write(c.get()).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    // The count pins the shape of the tree: a root A with child B and two roots A and B are
    // visited in the same order, and differ only here.
    h.Value(static_cast<uint64_t>(object.Children().size()));  // size_t is narrower on wasm32
}

}  // namespace

uint64_t StateHash(const Scene& scene) {
    Fnv h;
    h.Value(static_cast<int64_t>(scene.time.frameCount));  // long is narrower on wasm32
    h.Value(scene.time.time);
    h.Value(scene.time.timeScale);
    Random next = scene.random;  // a copy: hashing draws nothing from the game's generator
    h.Value(next.NextRaw());
    if (scene.settings)
        for (auto& [key, value] : scene.settings->All()) {
            h.Text(key);
            h.Value(value);
        }
    // Depth-first, parents before children, without recursion.
    std::vector<const Object*> stack;
    // Pushed in reverse because the stack pops the last entry first: for roots A and B, A comes
    // off first and its children then land above B.
    for (auto it = scene.Roots().rbegin(); it != scene.Roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        // This drops the whole subtree, since the children are not pushed.
        if (o->IsBeingDestroyed()) continue;
        HashObject(h, *o);
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            stack.push_back(it->get());
    }
    return h.hash;
}

std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace fb
