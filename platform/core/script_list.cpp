/*
 * Keeps scripts in creation order while they come and go, even in the middle of a pass. remove()
 * only empties an entry, and add() refills that hole, appends, inserts or defers; endPass() places
 * the deferred entries and compact() closes the holes. Whatever shifts entries must also rewrite
 * the index fields of the live components.
 */
#include "platform/core/script_list.h"

#include <algorithm>

namespace sl {

void ScriptList::add(Component& c, uint64_t serial, size_t& index) {
    // The serial must match as well, since compact() may have moved another entry to a removed
    // component's old index.
    if (index < entries_.size() && entries_[index].serial == serial &&
        !entries_[index].component) {
        entries_[index].component = &c;  // its own hole, not closed yet
        return;
    }
    Entry e{&c, serial, &index};
    if (entries_.empty() || entries_.back().serial < serial) {
        index = entries_.size();
        entries_.push_back(e);
    } else if (inPass_) {
        // npos keeps remove() from matching an entry, so it searches the waiting list instead.
        index = npos;
        waiting_.push_back(e);
    } else {
        insertInOrder(e);
    }
}

void ScriptList::remove(Component& c, size_t& index) {
    // The index is kept: add() finds the hole by it (and the serial) until
    // compact() closes it.
    if (index < entries_.size() && entries_[index].component == &c) {
        entries_[index].component = nullptr;
        holes_ = true;
    } else {
        std::erase_if(waiting_, [&](const Entry& e) { return e.component == &c; });
    }
}

void ScriptList::insertInOrder(Entry e) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), e.serial,
                               [](const Entry& a, uint64_t s) { return a.serial < s; });
    at = entries_.insert(at, e);
    for (auto it = at; it != entries_.end(); ++it) {
        // A hole's component is out of the list and may be gone, so its index is not written.
        if (it->component)
            *it->index = static_cast<size_t>(it - entries_.begin());
    }
}

void ScriptList::endPass() {
    inPass_ = false;
    std::vector<Entry> waiting;
    waiting.swap(waiting_);
    for (const Entry& e : waiting)
        insertInOrder(e);
}

void ScriptList::compact() {
    if (!holes_ || inPass_)
        return;
    holes_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    for (size_t i = 0; i < entries_.size(); ++i)
        *entries_[i].index = i;
}

void ScriptList::clear() {
    entries_.clear();
    waiting_.clear();
    holes_ = false;
}

}  // namespace sl
