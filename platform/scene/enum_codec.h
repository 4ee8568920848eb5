// Scene-data codec for enumerations: a field of an enum type is written as
// one of its names. Declare the names once and specialise FieldCodec:
//
//   template <> struct EnumNames<FillMethod> {
//       static constexpr const char* names[] = {"horizontal", "vertical", ...};
//   };
//   template <> struct FieldCodec<FillMethod> : EnumFieldCodec<FillMethod> {};
#pragma once

#include <iterator>
#include <string>

#include "platform/scene/field_codec.h"

namespace sl {

template <class E>
struct EnumNames;

template <class E>
struct EnumFieldCodec : PlainCopy<E> {
    static std::string typeName() {
        std::string s = "one of";
        for (const char* n : EnumNames<E>::names)
            s += std::string(" ") + n;
        return s;
    }
    static void decode(const YAML::Node& n, DecodeContext& ctx, E& out) {
        if (n.IsScalar()) {
            int i = 0;
            for (const char* name : EnumNames<E>::names) {
                if (n.Scalar() == name) {
                    out = static_cast<E>(i);
                    return;
                }
                ++i;
            }
        }
        ctx.error(n.Mark(), "expected " + typeName() + ", got " + describeNode(n));
    }
};

template <class E>
const char* enumName(E value) {
    const int i = static_cast<int>(value);
    if (i < 0 || i >= static_cast<int>(std::size(EnumNames<E>::names)))
        return "?";
    return EnumNames<E>::names[i];
}

}  // namespace sl
