#pragma once
// The components one pass of the frame visits, in creation order. The scene
// keeps one for first-frame steps and one for per-frame steps, holding only
// components that are enabled on an active object (and whose class has the
// step), so that a frame costs what is live, not what exists.
//
// A pass may change the list it walks: a step may enable, disable, create or
// destroy components. Removing leaves a hole that Compact() closes after the
// pass; an entry inserted before the one being visited moves the walk along
// with it, so nothing is visited twice and nothing that was there is skipped.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace fb {

class Component;

class PassList {
public:
    // Adds a component under its creation order (no-op when it is there).
    void Insert(Component* c, uint64_t order) {
        auto it = Find(order);
        if (it != entries.end() && it->order == order) {
            it->component = c;
            return;
        }
        const size_t at = static_cast<size_t>(it - entries.begin());
        entries.insert(it, {order, c});
        if (walking && at <= cursor) ++cursor;
    }
    void Remove(uint64_t order) {
        auto it = Find(order);
        if (it == entries.end() || it->order != order || !it->component) return;
        it->component = nullptr;
        holes = true;
    }
    // Visits, in creation order, the components present when their turn comes
    // whose creation order is below `limit` (those made before the pass began).
    template <class Visit>
    void Walk(uint64_t limit, Visit&& visit) {
        walking = true;
        for (cursor = 0; cursor < entries.size() && entries[cursor].order < limit; ++cursor)
            if (Component* c = entries[cursor].component) visit(*c, entries[cursor].order);
        walking = false;
    }
    void Compact() {
        if (!holes || walking) return;
        std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
        holes = false;
    }
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        uint64_t order;
        Component* component;  // nullptr: removed during a pass
    };
    std::vector<Entry>::iterator Find(uint64_t order) {
        return std::lower_bound(entries.begin(), entries.end(), order,
                                [](const Entry& e, uint64_t o) { return e.order < o; });
    }

    std::vector<Entry> entries;
    size_t cursor = 0;
    bool walking = false;
    bool holes = false;
};

}  // namespace fb
