/*
 * Turns YAML scene data into easings and completion bindings, and holds the name tables from which
 * decodeEnum reads the other tween enums. A bad node is reported through the DecodeContext with
 * its position, and an easing that fails to decode keeps the value it had. The binding decoder
 * hands target and operation to their own codecs and gives the argument a type from the way its
 * scalar is written.
 */
#include "platform/tween/tween_fields.h"

namespace sl {

// The array sizes must equal the row counts: a spare row would have a null name, which decodeEnum
// compares and prints.
const EnumName<LoopType> kLoopTypeNames[2] = {{LoopType::Restart, "Restart"},
                                              {LoopType::Yoyo, "Yoyo"}};
const EnumName<PathMode> kPathModeNames[2] = {{PathMode::Linear, "Linear"},
                                              {PathMode::Smooth, "Smooth"}};
const EnumName<RotateMode> kRotateModeNames[2] = {{RotateMode::Shortest, "Shortest"},
                                                  {RotateMode::Euler, "Euler"}};
const EnumName<TweenPresetKind> kPresetKindNames[17] = {
    {TweenPresetKind::LocalMove, "LocalMove"},
    {TweenPresetKind::LocalMoveX, "LocalMoveX"},
    {TweenPresetKind::LocalMoveY, "LocalMoveY"},
    {TweenPresetKind::LocalMoveZ, "LocalMoveZ"},
    {TweenPresetKind::Move, "Move"},
    {TweenPresetKind::LocalJump, "LocalJump"},
    {TweenPresetKind::Jump, "Jump"},
    {TweenPresetKind::LocalRotate, "LocalRotate"},
    {TweenPresetKind::Rotate, "Rotate"},
    {TweenPresetKind::LocalRotateBy, "LocalRotateBy"},
    {TweenPresetKind::Scale, "Scale"},
    {TweenPresetKind::UniformScale, "UniformScale"},
    {TweenPresetKind::PunchScale, "PunchScale"},
    {TweenPresetKind::LocalPath, "LocalPath"},
    {TweenPresetKind::Delay, "Delay"},
    {TweenPresetKind::Color, "Color"},
    {TweenPresetKind::Fade, "Fade"},
};

void FieldCodec<Ease>::decode(const YAML::Node& n, DecodeContext& ctx, Ease& out) {
    if (n.IsScalar()) {
        if (std::optional<Ease> e = easeFromName(n.Scalar())) {
            out = *e;
            return;
        }
    }
    ctx.error(n.Mark(),
              "expected an easing (" + std::string(allEaseNames()) + "), got " + describeNode(n));
}

namespace {

// The order decides the type: int goes before float, since float would also accept 2. So 2 becomes
// an int, 2.5 fails as an int and becomes a float, and a plain word such as next stays text.
Value scalarValue(const YAML::Node& n) {
    // A quoted scalar is always text.
    if (n.Tag() == "!")
        return Value(n.Scalar());
    bool b;
    if (YAML::convert<bool>::decode(n, b))
        return Value(b);
    int i;
    if (YAML::convert<int>::decode(n, i))
        return Value(i);
    float f;
    if (YAML::convert<float>::decode(n, f))
        return Value(f);
    return Value(n.Scalar());
}

}  // namespace

void FieldCodec<TweenBinding>::decode(const YAML::Node& n, DecodeContext& ctx, TweenBinding& out) {
    if (!n.IsMap()) {
        ctx.error(n.Mark(), "expected {target, operation, argument}, got " + describeNode(n));
        return;
    }
    for (const auto& entry : n) {
        std::string key = entry.first.as<std::string>();
        const YAML::Node& v = entry.second;
        if (key == "target") {
            FieldCodec<Ref<GameObject>>::decode(v, ctx, out.target);
        } else if (key == "operation") {
            FieldCodec<std::string>::decode(v, ctx, out.operation);
        } else if (key == "argument") {
            if (v.IsScalar()) {
                out.argument = scalarValue(v);
            } else if (!v.IsNull()) {
                ctx.error(v.Mark(), "expected a constant argument, got " + describeNode(v));
            }
        } else {
            ctx.error(entry.first.Mark(),
                      "unknown binding key \"" + key + "\" (expected target, operation, argument)");
        }
    }
    // Checked after the loop because the keys may come in any order. An empty target is not
    // reported here; runBindings warns about it when the tween completes.
    if (out.operation.empty())
        ctx.error(n.Mark(), "a completion binding needs an operation");
}

}  // namespace sl
