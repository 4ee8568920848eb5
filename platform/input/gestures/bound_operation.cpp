/*
 * Reads operations from scene YAML and calls them on their target objects. The decoder fills a
 * BoundOperation and reports bad input through the decode context, so a gesture later has only a
 * name, an optional target and an optional argument. When the gesture fires, callBoundOperations
 * settles the target and argument of each entry in turn, and callOn does the call. A failed entry
 * is logged and the rest still run.
 */
#include "platform/input/gestures/bound_operation.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl {

Value valueFromScalar(const YAML::Node& n) {
    if (!n.IsScalar())
        return {};
    const std::string& s = n.Scalar();
    // yaml-cpp tags a quoted scalar "!", so this test comes before the conversions: "2" in quotes
    // stays text.
    if (n.Tag() == "!")
        return s;  // quoted
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    int i;
    // Whole numbers go first: 2 becomes an int, while 2.5 fails here and becomes a float below.
    if (YAML::convert<int>::decode(n, i))
        return i;
    float f;
    if (YAML::convert<float>::decode(n, f))
        return f;
    return s;
}

void FieldCodec<BoundOperation>::decode(const YAML::Node& n, DecodeContext& ctx,
                                        BoundOperation& out) {
    if (!n.IsMap()) {
        ctx.error(n.Mark(), "expected {target, operation, argument}, got " + describeNode(n));
        return;
    }
    // An unknown key is reported but does not stop the decoding of the known ones.
    for (const auto& entry : n) {
        std::string key = entry.first.Scalar();
        if (key != "target" && key != "operation" && key != "argument")
            ctx.error(entry.first.Mark(), "unknown key \"" + key +
                                              "\" (expected target, "
                                              "operation or argument)");
    }
    if (!n["operation"] || !n["operation"].IsScalar() || n["operation"].Scalar().empty()) {
        ctx.error(n.Mark(), "an operation needs \"operation: Name\"");
        return;
    }
    out.operation = n["operation"].Scalar();
    if (YAML::Node t = n["target"]; t && !t.IsNull()) {
        // Set before the reference is decoded, so a target that was named but cannot be found
        // counts as missing and does not fall back to the gesture's own object.
        out.hasTarget = true;
        FieldCodec<Ref<GameObject>>::decode(t, ctx, out.target);
    }
    // A null argument is the same as none: the caller's fallback is used.
    if (YAML::Node a = n["argument"]; a && !a.IsNull()) {
        if (!a.IsScalar()) {
            ctx.error(a.Mark(), "an argument is one value, got " + describeNode(a));
            return;
        }
        out.argument = valueFromScalar(a);
    }
}

static bool callOn(GameObject& target, const std::string& operation, const Value& arg) {
    Engine& engine = target.engine();
    if (operation == "SetActive") {
        std::optional<bool> on = ValueAs<bool>::get(arg);
        if (!on)
            return false;
        target.setActive(*on);
        return true;
    }
    std::string className, method = operation;
    // Splits at the first dot: "Counter.add" gives class "Counter" and method "add". Without a dot
    // the class stays empty and matches every component.
    if (size_t dot = operation.find('.'); dot != std::string::npos) {
        className = operation.substr(0, dot);
        method = operation.substr(dot + 1);
    }
    // A copy: an operation may add or remove components.
    std::vector<std::shared_ptr<Component>> components = target.components();
    bool handled = false;
    for (const auto& c : components) {
        // An earlier call in this loop may have removed a component that the copied list still
        // holds.
        if (c->isRemoved() || (!className.empty() && c->className() != className))
            continue;
        if (engine.callMethod(*c, method, arg))
            handled = true;
    }
    return handled;
}

void callBoundOperations(Component& owner, const std::vector<BoundOperation>& operations,
                         const Value& fallback) {
    for (const BoundOperation& op : operations) {
        GameObject* target = op.hasTarget ? op.target.get() : &owner.gameObject();
        std::string where = owner.className() + " on \"" + owner.gameObject().name() + "\"";
        if (!target) {
            log::warning(where + ": the target of " + op.operation + " is missing");
            continue;
        }
        const Value& arg = op.argument.isNone() ? fallback : op.argument;
        if (!callOn(*target, op.operation, arg)) {
            log::warning(where + ": \"" + target->name() + "\" has no operation " + op.operation +
                         (arg.isNone() ? "" : " taking " + arg.describe()));
        }
    }
}

}  // namespace sl
