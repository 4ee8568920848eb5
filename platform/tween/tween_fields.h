// Scene-data codecs for the tween enums (by name: "OutBack", "Yoyo",
// "Smooth"...) and for preset completion bindings.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/scene/field_codec.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_store.h"

namespace sl {

enum class TweenPresetKind {
    LocalMove,   // local position to `to`
    LocalMoveX,  // one local axis to `value`
    LocalMoveY,
    LocalMoveZ,
    Move,           // world position to `to`
    LocalJump,      // hops to local `to`: `jumpHeight`, `jumps`
    Jump,           // hops to world `to` (world y): `jumpHeight`, `jumps`
    LocalRotate,    // local Euler angles to `to`
    Rotate,         // world Euler angles to `to`
    LocalRotateBy,  // turns by `to` degrees
    Scale,          // local scale to `to`
    UniformScale,   // local scale to `value` on every axis
    PunchScale,     // springs by `to`: `vibrato`, `elasticity`
    LocalPath,      // through `waypoints` (local): `pathMode`
    Delay,          // waits `duration`, then completes
    Color,          // the object's colour (see color_targets.h) to `color`
    Fade,           // only the alpha of that colour, to `value`
};

// An operation called by name when a preset completes: `operation` is sent
// as a message to `target`, with `argument` when one is given.
struct TweenBinding {
    Ref<GameObject> target;
    std::string operation;
    Value argument;
};

// A name table for one enum: the codec reads and reports names from it.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E, size_t N>
void decodeEnum(const YAML::Node& n, DecodeContext& ctx, E& out, const EnumName<E> (&names)[N]) {
    if (n.IsScalar()) {
        for (const EnumName<E>& entry : names) {
            if (n.Scalar() == entry.name) {
                out = entry.value;
                return;
            }
        }
    }
    std::string all;
    for (const EnumName<E>& entry : names) {
        if (!all.empty())
            all += ", ";
        all += entry.name;
    }
    ctx.error(n.Mark(), "expected one of " + all + ", got " + describeNode(n));
}

extern const EnumName<LoopType> kLoopTypeNames[2];
extern const EnumName<PathMode> kPathModeNames[2];
extern const EnumName<RotateMode> kRotateModeNames[2];
extern const EnumName<TweenPresetKind> kPresetKindNames[17];

template <>
struct FieldCodec<Ease> : PlainCopy<Ease> {
    static std::string typeName() { return "easing name"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Ease& out);
};

template <>
struct FieldCodec<LoopType> : PlainCopy<LoopType> {
    static std::string typeName() { return "loop type (Restart or Yoyo)"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, LoopType& out) {
        decodeEnum(n, ctx, out, kLoopTypeNames);
    }
};

template <>
struct FieldCodec<PathMode> : PlainCopy<PathMode> {
    static std::string typeName() { return "path mode (Linear or Smooth)"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, PathMode& out) {
        decodeEnum(n, ctx, out, kPathModeNames);
    }
};

template <>
struct FieldCodec<RotateMode> : PlainCopy<RotateMode> {
    static std::string typeName() { return "rotate mode (Shortest or Euler)"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, RotateMode& out) {
        decodeEnum(n, ctx, out, kRotateModeNames);
    }
};

template <>
struct FieldCodec<TweenPresetKind> : PlainCopy<TweenPresetKind> {
    static std::string typeName() { return "tween kind"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, TweenPresetKind& out) {
        decodeEnum(n, ctx, out, kPresetKindNames);
    }
};

// {target: "Controller", operation: "next_step", argument: 2}; the
// argument is optional: true/false, a whole number, a number or text
// (quote a number to pass it as text).
template <>
struct FieldCodec<TweenBinding> {
    static std::string typeName() { return "binding {target, operation, argument}"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, TweenBinding& out);
    static void copy(const TweenBinding& from, TweenBinding& to, const CloneMap& map) {
        FieldCodec<Ref<GameObject>>::copy(from.target, to.target, map);
        to.operation = from.operation;
        to.argument = from.argument;
    }
};

}  // namespace sl
