// A script's list field. Indexing is checked: an index out of range throws
// ScriptError, which ends only the current script callback with a logged
// error instead of reading past the end of memory.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sl {

template <class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
    List(const std::vector<T>& v) : std::vector<T>(v) {}

    T& operator[](long i) { return std::vector<T>::at(check(i)); }
    const T& operator[](long i) const { return std::vector<T>::at(check(i)); }

    // True when i is a valid index; for scripts that skip a step instead.
    bool has(long i) const { return i >= 0 && i < static_cast<long>(this->size()); }
    int count() const { return static_cast<int>(this->size()); }

private:
    size_t check(long i) const {
        if (!has(i)) {
            throw ScriptError("index " + std::to_string(i) + " out of range (list of " +
                              std::to_string(this->size()) + ")");
        }
        return static_cast<size_t>(i);
    }
};

}  // namespace sl
