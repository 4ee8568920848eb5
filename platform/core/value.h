// The argument of a call by name: a message, a UI binding's constant, a
// routine started by name. Handlers declare a plain C++ parameter type; the
// engine converts the Value to it (int widens to float; nothing else is
// guessed) or reports a mismatch.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/object.h"

namespace sl {

class GameObject;

// One value of seven possible kinds, None included. The constructors convert implicitly, so a
// caller can pass a plain literal where a Value is expected.
struct Value {
    // The order must match the alternatives of data, because kind() casts the variant's index: a
    // string has index 4, which is String.
    enum class Kind { None, Bool, Int, Float, String, Object, List };

    Value() = default;
    Value(bool b) : data(b) {}
    Value(int i) : data(i) {}
    Value(float f) : data(f) {}
    // Without this overload a literal such as 1.5 would be ambiguous between bool, int and float.
    // Precision beyond float is lost.
    Value(double d) : data(static_cast<float>(d)) {}
    // Needed because a char pointer would otherwise convert to bool and a literal would be stored
    // as true.
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(GameObject* o);
    Value(Ref<GameObject> o) : data(std::move(o)) {}
    Value(std::vector<Value> l) : data(std::move(l)) {}

    Kind kind() const { return static_cast<Kind>(data.index()); }
    bool isNone() const { return kind() == Kind::None; }
    std::string describe() const;

    std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, std::vector<Value>>
        data;
};

const char* kindName(Value::Kind kind);

// Conversion of a Value to a handler's parameter type.
template <class P>
struct ValueAs;

// A kind that does not fit gives nullopt, which leaves the reaction to the caller. An int is not
// read as a bool, so 1 gives nullopt.
template <>
struct ValueAs<bool> {
    static constexpr Value::Kind kind = Value::Kind::Bool;
    static std::optional<bool> get(const Value& v) {
        if (auto* b = std::get_if<bool>(&v.data))
            return *b;
        return std::nullopt;
    }
};
// A float is refused rather than cut: 2.0f gives nullopt.
template <>
struct ValueAs<int> {
    static constexpr Value::Kind kind = Value::Kind::Int;
    static std::optional<int> get(const Value& v) {
        if (auto* i = std::get_if<int>(&v.data))
            return *i;
        return std::nullopt;
    }
};
// kind names only the preferred type, although get() takes an Int as well: 3 becomes 3.0f.
template <>
struct ValueAs<float> {
    static constexpr Value::Kind kind = Value::Kind::Float;
    static std::optional<float> get(const Value& v) {
        if (auto* f = std::get_if<float>(&v.data))
            return *f;
        if (auto* i = std::get_if<int>(&v.data))
            return static_cast<float>(*i);
        return std::nullopt;
    }
};
template <>
struct ValueAs<std::string> {
    static constexpr Value::Kind kind = Value::Kind::String;
    static std::optional<std::string> get(const Value& v) {
        if (auto* s = std::get_if<std::string>(&v.data))
            return *s;
        return std::nullopt;
    }
};
template <>
struct ValueAs<GameObject*> {
    static constexpr Value::Kind kind = Value::Kind::Object;
    static std::optional<GameObject*> get(const Value& v);
};
// Hands over the Ref itself, where the GameObject* version gives the bare pointer.
template <>
struct ValueAs<Ref<GameObject>> {
    static constexpr Value::Kind kind = Value::Kind::Object;
    static std::optional<Ref<GameObject>> get(const Value& v) {
        if (auto* o = std::get_if<Ref<GameObject>>(&v.data))
            return *o;
        return std::nullopt;
    }
};
template <>
struct ValueAs<std::vector<Value>> {
    static constexpr Value::Kind kind = Value::Kind::List;
    static std::optional<std::vector<Value>> get(const Value& v) {
        if (auto* l = std::get_if<std::vector<Value>>(&v.data))
            return *l;
        return std::nullopt;
    }
};
// Accepts any Value unchanged, None included, so get() never comes back empty.
template <>
struct ValueAs<Value> {
    static constexpr Value::Kind kind = Value::Kind::None;
    static std::optional<Value> get(const Value& v) { return v; }
};

}  // namespace sl
