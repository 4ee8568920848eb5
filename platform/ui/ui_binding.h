// A call bound in scene data, as buttons, toggles, sliders and event
// triggers use: an operation called by name on a target object, with an
// optional constant argument.
//
//   onClick:
//     - {target: "SoundManager", operation: "PlaySingle", argument: "click"}
//     - {target: "Canvas/Panel", operation: "SetActive", argument: false}
//     - {target: "Level", operation: "Begin", component: "LevelScript"}
//
// The operation runs on every component of the target that declares it
// (only on `component` when given), even when the target is hidden, as a
// stored call does. "SetActive" with a bool falls back to the object's own
// switch when no component declares it. An argument of `~` or none passes
// nothing; controls with a value (slider, toggle) then pass their value.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/value.h"
#include "platform/scene/field_codec.h"

namespace sl {

struct UiBinding {
    Ref<GameObject> target;
    std::string operation;
    std::string component;  // empty: every component declaring the operation
    Value argument;
    bool hasArgument = false;
};

using UiBindings = std::vector<UiBinding>;

// Runs each binding in order. `dynamic` is passed to bindings without a
// constant argument (the control's new value; None for plain clicks).
void invokeBindings(const UiBindings& bindings, const Value& dynamic = {});

// Reads a YAML scalar as the most specific kind: true/false, a whole
// number, a number, else text (quoted scalars are always text).
Value valueFromYaml(const YAML::Node& node);

template <>
struct FieldCodec<UiBinding> {
    static std::string typeName() { return "binding {target, operation, argument}"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, UiBinding& out);
    static void copy(const UiBinding& from, UiBinding& to, const CloneMap& map);
};

}  // namespace sl
