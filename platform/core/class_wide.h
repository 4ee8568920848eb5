// Class-wide (static) state of scripts. It lives for the whole process, as
// the game expects, but tests need every case to start clean: each
// ClassWide value remembers its initial value, and resetAllClassWide()
// puts every one back.
//
//   static inline sl::ClassWide<int> count_it{0};
//
// A class-wide singleton is a ClassWide reference to the one live object,
// read with live(): nullptr when there is none or it was destroyed.
//
//   static inline sl::ClassWide<sl::Ref<SoundManager1>> instance{};
//   if (SoundManager1* sm = SoundManager1::instance.live()) ...
#pragma once

#include <functional>
#include <utility>

namespace sl {

void registerClassWideReset(std::function<void()> reset);
void resetAllClassWide();

template <class T>
class ClassWide {
public:
    ClassWide(T initial = T{}) : value_(initial), initial_(initial) {
        registerClassWideReset([this] { value_ = initial_; });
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
