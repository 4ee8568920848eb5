// The scripts one per-frame callback (Update or LateUpdate) is delivered to:
// only those whose class overrides it, and only while they are enabled, in
// the order they were created.
//
// Decisions a reader may question:
// - Entries keep their creation serial, so a script enabled again goes back
//   to its place by a binary search; a disabled one leaves a hole (no shift,
//   so disabling a whole scene is linear) that compact() closes at the end
//   of the frame. A script enabled again before that fills its own hole.
// - During a pass (begin/endPass) nothing moves: a script enabled in the
//   middle of the list waits in a side list until the pass ends, so the pass
//   never visits a script twice nor skips one. Appending at the end is safe
//   and done at once; the pass only visits the entries it started with.
// - Each entry holds a pointer to its component's index field, so moving an
//   entry keeps the component's record of its place right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

class Component;

class ScriptList {
public:
    static constexpr size_t npos = SIZE_MAX;

    // `index` is where the component keeps its place in this list.
    void add(Component& c, uint64_t serial, size_t& index);
    void remove(Component& c, size_t& index);
    // Closes the holes; never during a pass.
    void compact();
    void clear();

    void beginPass() { inPass_ = true; }
    void endPass();

    size_t size() const { return entries_.size(); }
    Component* operator[](size_t i) const { return entries_[i].component; }  // null: a hole

private:
    struct Entry {
        Component* component;  // null once removed, until compact()
        uint64_t serial;
        size_t* index;
    };
    void insertInOrder(Entry e);

    std::vector<Entry> entries_;
    std::vector<Entry> waiting_;  // added during a pass, out of order
    bool inPass_ = false;
    bool holes_ = false;
};

}  // namespace sl
