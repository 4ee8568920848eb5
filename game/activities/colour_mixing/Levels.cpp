/*
 * Reads one puzzle level from a YAML map, handing each known key to the codec of its field's type
 * and reporting problems through the context with their position.
 */
#include "game/activities/colour_mixing/Levels.h"

#include "platform/scene/decode_context.h"

namespace sl {

void FieldCodec<Levels>::decode(const YAML::Node& n, DecodeContext& ctx, Levels& out) {
    // Anything but a map is reported and leaves out untouched.
    if (!n.IsMap()) {
        ctx.error(n.Mark(), "expected a " + typeName() + ", got " + describeNode(n));
        return;
    }
    // An unknown key does not stop the loop, so the remaining keys are still read. Button indices
    // are not range-checked here: random: -1 decodes normally, and showButton deals with it.
    for (const auto& entry : n) {
        const std::string key = entry.first.Scalar();
        const YAML::Node& value = entry.second;
        if (key == "one")
            FieldCodec<int>::decode(value, ctx, out.one);
        else if (key == "two")
            FieldCodec<int>::decode(value, ctx, out.two);
        else if (key == "random")
            FieldCodec<int>::decode(value, ctx, out.random);
        else if (key == "finalcolor")
            FieldCodec<Color>::decode(value, ctx, out.finalcolor);
        else if (key == "matchColor")
            FieldCodec<Color>::decode(value, ctx, out.matchColor);
        else if (key == "finalString")
            FieldCodec<std::string>::decode(value, ctx, out.finalString);
        else
            ctx.error(entry.first.Mark(), "unknown level key \"" + key +
                                              "\" (expected one, two, random, finalcolor, "
                                              "matchColor or finalString)");
    }
}

}  // namespace sl
