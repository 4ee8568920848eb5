// What the engine knows about each component class: its name in scene
// data, how to create one, its scene-set fields and its operations callable
// by name (messages, UI bindings, routines started by name, tween callbacks
// named in data, animation events all use this one table).
//
// A class declares all of it in one place, its static describe() function,
// and registers once with registerClass<T>("Name") in its source file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/value.h"

namespace YAML {
class Node;
}

namespace sl {

class Component;
class Routine;
struct DecodeContext;

// Source object to clone, for remapping references inside a copied tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for error messages: "float", "list of object"
    std::function<void(Component&, const YAML::Node&, DecodeContext&)> decode;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
    // The value as a Value, for fields of a plain kind (bool, whole number,
    // number, text, enum as its number); unset for the others. Tests and
    // play scripts read state with it.
    std::function<Value(const Component&)> read;
};

struct MethodInfo {
    std::string name;
    bool hasParam = false;
    Value::Kind param = Value::Kind::None;
    bool isRoutine = false;
    // Plain operations: runs it. Throws ScriptError on an argument mismatch.
    std::function<void(Component&, const Value&)> call;
    // Routines: creates the routine, which the engine then starts.
    std::function<Routine(Component&, const Value&)> makeRoutine;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    bool isScript = false;  // scripts get Update and LateUpdate
    // The class answers pointer events on its object's collider (it
    // overrides OnMouseDown, OnMouseDrag or OnMouseUp).
    bool handlesMouse = false;
    bool described = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    // The entry for a type, created empty on first request.
    ClassInfo& entry(std::type_index type);
    void setName(ClassInfo& info, std::string name);
    std::vector<const ClassInfo*> all() const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
    std::unordered_map<std::string, ClassInfo*> byName_;
};

// Whether T (or a class between it and Component) declares one of the
// pointer-event callbacks. A declaration the caller cannot reach (private)
// is one too.
template <class T>
constexpr bool declaresMouseHandler() {
    using Base = void (Component::*)();
    bool down = true, drag = true, up = true;
    if constexpr (requires { &T::OnMouseDown; })
        down = !std::is_same_v<decltype(&T::OnMouseDown), Base>;
    if constexpr (requires { &T::OnMouseDrag; })
        drag = !std::is_same_v<decltype(&T::OnMouseDrag), Base>;
    if constexpr (requires { &T::OnMouseUp; })
        up = !std::is_same_v<decltype(&T::OnMouseUp), Base>;
    return down || drag || up;
}

// The class entry of T. A class that was never registered (a test's own
// fixture, say) gets a plain entry: it can be created, but has no fields or
// operations callable by name.
template <class T>
const ClassInfo& classInfoOf() {
    static ClassInfo* info = nullptr;
    if (!info) {
        info = &ClassRegistry::instance().entry(typeid(T));
        if (!info->create) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info->create = [] { return std::make_shared<T>(); };
            }
            info->isScript = T::kIsScript;
            info->handlesMouse = declaresMouseHandler<T>();
        }
    }
    return *info;
}

}  // namespace sl
