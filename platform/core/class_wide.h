// Class-wide (static) state of scripts. It lives for the whole process, as
// the game expects, but tests need every case to start clean: each
// ClassWide value remembers its initial value, and resetAllClassWide()
// puts every one back.
//
//   static inline sl::ClassWide<int> count_it{0};
//
// A value may also carry a registered name, "Class.field", so that play
// scripts and tests can read and seed it by name (bool, int, float and text
// values):
//
//   static inline sl::ClassWide<int> count_it{"Stirring.count_it", 0};
//
// A class-wide singleton is a ClassWide reference to the one live object,
// read with live(): nullptr when there is none or it was destroyed.
//
//   static inline sl::ClassWide<sl::Ref<SoundManager1>> instance{};
//   if (SoundManager1* sm = SoundManager1::instance.live()) ...
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/value.h"

namespace sl {

void registerClassWideReset(std::function<void()> reset);
void resetAllClassWide();

// A named class-wide value: read gives it as a Value; write takes a Value
// of its own kind (an int for a float too) and returns false otherwise.
struct NamedClassWide {
    std::function<Value()> read;
    std::function<bool(const Value&)> write;
};
void registerNamedClassWide(std::string name, NamedClassWide access);
// nullptr when no value has that name.
const NamedClassWide* findNamedClassWide(std::string_view name);

template <class T>
class ClassWide {
public:
    ClassWide(T initial = T{}) : value_(initial), initial_(initial) {
        registerClassWideReset([this] { value_ = initial_; });
    }
    ClassWide(const char* name, T initial) : ClassWide(initial) {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                          std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                      "a named class-wide value is a bool, int, float or text");
        registerNamedClassWide(name, {[this] { return Value(value_); },
                                      [this](const Value& v) {
                                          if (const T* t = std::get_if<T>(&v.data)) {
                                              value_ = *t;
                                              return true;
                                          }
                                          if constexpr (std::is_same_v<T, float>) {
                                              if (const int* i = std::get_if<int>(&v.data)) {
                                                  value_ = static_cast<float>(*i);
                                                  return true;
                                              }
                                          }
                                          return false;
                                      }});
    }
    ClassWide(const ClassWide&) = delete;

    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }
    // The object a class-wide reference (Ref, shared_ptr) points at, or nullptr.
    auto* live() const
        requires requires(const T& t) { t.get(); }
    {
        return value_.get();
    }
    ClassWide& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    template <class U>
    ClassWide& operator+=(const U& v) {
        value_ += v;
        return *this;
    }
    template <class U>
    ClassWide& operator-=(const U& v) {
        value_ -= v;
        return *this;
    }
    ClassWide& operator++() {
        ++value_;
        return *this;
    }
    T operator++(int) { return value_++; }
    ClassWide& operator--() {
        --value_;
        return *this;
    }
    T operator--(int) { return value_--; }

private:
    T value_;
    T initial_;
};

}  // namespace sl
