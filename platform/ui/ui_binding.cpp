/*
 * Reads calls bound in scene data and runs them. decode checks a YAML map and fills a UiBinding,
 * copy carries it into a clone, and invokeBindings looks up the target's components and calls the
 * operation by name. A missing target or an unhandled operation is logged, and the remaining
 * bindings still run.
 */
#include "platform/ui/ui_binding.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl {

Value valueFromYaml(const YAML::Node& n) {
    if (!n || n.IsNull())
        return {};
    if (!n.IsScalar())
        return Value{describeNode(n)};
    const std::string& s = n.Scalar();
    // yaml-cpp tags quoted scalars "!", so a quoted 1 stays text.
    if (n.Tag() == "!")
        return Value{s};
    bool b;
    // The order matters: `1` would also decode as a float, so int is tried before it. The bool
    // step also takes words such as yes and off.
    if (YAML::convert<bool>::decode(n, b))
        return Value{b};
    int i;
    if (YAML::convert<int>::decode(n, i))
        return Value{i};
    float f;
    if (YAML::convert<float>::decode(n, f))
        return Value{f};
    return Value{s};
}

void FieldCodec<UiBinding>::decode(const YAML::Node& n, DecodeContext& ctx, UiBinding& out) {
    if (!n.IsMap()) {
        ctx.error(n.Mark(),
                  "expected a binding {target, operation, argument}, got " + describeNode(n));
        return;
    }
    for (const auto& kv : n) {
        const std::string key = kv.first.Scalar();
        // An unknown key is reported but does not stop the decoding.
        if (key != "target" && key != "operation" && key != "argument" && key != "component")
            ctx.error(kv.first.Mark(), "unknown binding key \"" + key + "\"");
    }
    if (!n["target"] || !n["operation"] || !n["operation"].IsScalar()) {
        ctx.error(n.Mark(), "a binding needs a target and an operation");
        return;
    }
    out.operation = n["operation"].Scalar();
    if (n["component"])
        out.component = n["component"].Scalar();
    if (n["argument"] && !n["argument"].IsNull()) {
        out.argument = valueFromYaml(n["argument"]);
        out.hasArgument = true;
    }
    FieldCodec<Ref<GameObject>>::decode(n["target"], ctx, out.target);
}

void FieldCodec<UiBinding>::copy(const UiBinding& from, UiBinding& to, const CloneMap& map) {
    to = from;
    // Must follow the plain assignment, which would otherwise overwrite the target worked out with
    // the clone map.
    FieldCodec<Ref<GameObject>>::copy(from.target, to.target, map);
}

void invokeBindings(const UiBindings& bindings, const Value& dynamic) {
    // A copy: a call may change the control that owns the list.
    const UiBindings calls = bindings;
    for (const UiBinding& b : calls) {
        GameObject* target = b.target.get();
        if (!target) {
            log::error("Binding " + b.operation + ": the target object is missing");
            continue;
        }
        const Value& arg = b.hasArgument ? b.argument : dynamic;
        Engine& engine = target->engine();
        bool handled = false;
        // The shared pointers keep each component alive through the loop, even if an earlier call
        // removes it.
        std::vector<std::shared_ptr<Component>> components = target->components();
        for (const auto& c : components) {
            if (!b.component.empty() && c->className() != b.component)
                continue;
            if (engine.callMethod(*c, b.operation, arg))
                handled = true;
        }
        // An argument that gives no bool leaves the call unhandled, so it ends in the warning
        // below.
        if (!handled && b.operation == "SetActive" && b.component.empty()) {
            if (auto on = ValueAs<bool>::get(arg)) {
                target->setActive(*on);
                handled = true;
            }
        }
        if (!handled) {
            log::warning("Binding: \"" + target->name() + "\" has no operation " + b.operation);
        }
    }
}

}  // namespace sl
