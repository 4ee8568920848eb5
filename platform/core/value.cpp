/*
 * Gives names for kinds and readable text for values, and unpacks object references.
 */
#include "platform/core/value.h"

#include "platform/core/game_object.h"

namespace sl {

Value::Value(GameObject* o) : data(Ref<GameObject>(o)) {}

// An object argument whose reference is null still succeeds and yields a null pointer; nullopt
// means the Value is of another kind.
std::optional<GameObject*> ValueAs<GameObject*>::get(const Value& v) {
    if (auto* o = std::get_if<Ref<GameObject>>(&v.data))
        return o->get();
    return std::nullopt;
}

const char* kindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::None:
            return "nothing";
        case Value::Kind::Bool:
            return "bool";
        case Value::Kind::Int:
            return "int";
        case Value::Kind::Float:
            return "float";
        case Value::Kind::String:
            return "text";
        case Value::Kind::Object:
            return "object";
        case Value::Kind::List:
            return "list";
    }
    // Reached only by a number outside the enum.
    return "?";
}

std::string Value::describe() const {
    switch (kind()) {
        case Kind::None:
            return "nothing";
        case Kind::Bool:
            return std::get<bool>(data) ? "true" : "false";
        case Kind::Int:
            return std::to_string(std::get<int>(data));
        case Kind::Float:
            // to_string() prints six decimals, so 0.5 reads 0.500000.
            return std::to_string(std::get<float>(data));
        case Kind::String:
            return "\"" + std::get<std::string>(data) + "\"";
        case Kind::Object: {
            GameObject* o = std::get<Ref<GameObject>>(data).get();
            return o ? "object \"" + o->name() + "\"" : "missing object";
        }
        case Kind::List:
            // Gives only the count, so nested lists are not expanded: three elements read as list
            // of 3.
            return "list of " + std::to_string(std::get<std::vector<Value>>(data).size());
    }
    return "?";
}

}  // namespace sl
