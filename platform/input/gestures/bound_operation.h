// An operation named in scene data that a gesture calls: which object, which
// operation, and an optional constant argument.
//
//   operations:
//     - {target: "Bowl/Lid", operation: "Open"}
//     - {target: "Counter", operation: "Counter.add", argument: 2}
//     - {target: "Hint", operation: "SetActive", argument: false}
//
// target is a path of names like any object field; left out, it is the
// gesture's own object. "Class.operation" calls that one component; a plain
// name calls it on every component of the target that has it. "SetActive"
// switches the target object itself. Calls reach inactive objects too (a
// binding may be there to switch one on).
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/scene/field_codec.h"

namespace sl {

struct BoundOperation {
    Ref<GameObject> target;
    bool hasTarget = false;
    std::string operation;
    Value argument;
};

// Calls each operation in order. An operation without its own argument gets
// `fallback` (a dial passes its value). Problems (missing target, no such
// operation) are logged as warnings naming `owner`'s class.
void callBoundOperations(Component& owner, const std::vector<BoundOperation>& operations,
                         const Value& fallback = {});

// A YAML scalar as a Value: true/false, a whole number, a number, else text.
// A quoted scalar is always text.
Value valueFromScalar(const YAML::Node& node);

template <>
struct FieldCodec<BoundOperation> {
    static std::string typeName() { return "operation {target, operation, argument}"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, BoundOperation& out);
    static void copy(const BoundOperation& from, BoundOperation& to, const CloneMap& map) {
        FieldCodec<Ref<GameObject>>::copy(from.target, to.target, map);
        to.hasTarget = from.hasTarget;
        to.operation = from.operation;
        to.argument = from.argument;
    }
};

}  // namespace sl
