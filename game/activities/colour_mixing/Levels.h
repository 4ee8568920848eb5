// One level of the colour-mixing puzzle, a plain record in the
// controller's scene-set list `levels`:
//
//   levels:
//     - {one: 0, two: 1, random: -1, finalcolor: "#ff8040", matchColor: "#ff8040",
//        finalString: "RedYellow"}
//
// `one`, `two` and `random` index the controller's colour buttons;
// `finalString` is the answer, the two colour names joined in either order.
// Read through its own codec, since the scene format has no general record
// field: an unknown key is an error with its line, a missing one keeps its
// default.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/field_codec.h"

struct Levels {
    int one = 0;
    int two = 0;
    int random = 0;  // offered from the third level on
    sl::Color finalcolor = sl::Color::white();
    sl::Color matchColor = sl::Color::white();  // carried, not read by the scene
    std::string finalString;
};

namespace sl {
template <>
struct FieldCodec<Levels> : PlainCopy<Levels> {
    static std::string typeName() {
        return "level {one, two, random, finalcolor, matchColor, finalString}";
    }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Levels& out);
};
}  // namespace sl
