// What the engine knows about each component class: its name in scene
// data, how to create one, its scene-set fields and its operations callable
// by name (messages, UI bindings, routines started by name, tween callbacks
// named in data, animation events all use this one table).
//
// A class declares all of it in one place, its static describe() function,
// and registers once with SL_REGISTER(Name) at the end of its source file
// (platform/core/class_builder.h). The registry remembers that file, so a
// data name claimed by two classes is reported with both files: the
// engine refuses to start (Engine's constructor throws) rather than let
// link order decide which class a scene gets.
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
    std::type_index type = typeid(void);  // the member's C++ type
    // The member on a component of the class (see fieldValue<M>).
    std::function<const void*(const Component&)> address;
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
    std::string file;  // source file that registered it, relative to the source folder
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    bool isScript = false;  // scripts get Update and LateUpdate
    // Which of the two the class overrides: only those are called.
    bool hasUpdate = false;
    bool hasLateUpdate = false;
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
    // Gives the class its data name. A name another class already holds
    // stays with that class and the clash is recorded (see clashes()).
    void setName(ClassInfo& info, std::string name, std::string file = {});
    std::vector<const ClassInfo*> all() const;
    // The registered classes by data name, each with its file.
    std::vector<const ClassInfo*> byName() const;
    // One line per data name claimed twice: "data name \"X\" is registered
    // by a.cpp and again by b.cpp". Empty when every name is unique.
    const std::vector<std::string>& clashes() const { return clashes_; }
    // Throws std::runtime_error listing every clash, if there is one.
    void requireUniqueNames() const;

    // A compiler's __FILE__ made relative to the source folder
    // ("/src/game/shell/Policy.cpp" -> "game/shell/Policy.cpp").
    static std::string sourceRelative(std::string_view file);

private:
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    std::vector<std::string> clashes_;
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

// Whether T (or a class between it and Component) overrides Update, and
// LateUpdate. A declaration the caller cannot reach (private) counts.
template <class T>
constexpr bool declaresUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    return true;
}
template <class T>
constexpr bool declaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    return true;
}

// Fills the parts of a class entry that come from the type itself.
template <class T>
void describeType(ClassInfo& info) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::make_shared<T>(); };
    }
    info.isScript = T::kIsScript;
    info.handlesMouse = declaresMouseHandler<T>();
    info.hasUpdate = T::kIsScript && declaresUpdate<T>();
    info.hasLateUpdate = T::kIsScript && declaresLateUpdate<T>();
}

// The class entry of T. A class that was never registered (a test's own
// fixture, say) gets a plain entry: it can be created, but has no fields or
// operations callable by name.
template <class T>
const ClassInfo& classInfoOf() {
    static ClassInfo* info = nullptr;
    if (!info) {
        info = &ClassRegistry::instance().entry(typeid(T));
        if (!info->create)
            describeType<T>(*info);
    }
    return *info;
}

}  // namespace sl
