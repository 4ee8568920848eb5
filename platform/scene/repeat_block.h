// A `repeat:` block of a scene or resource file: how many copies of its
// template entry, where each copy goes (a line, a grid or a ring, plus
// per-copy offsets) and the per-copy values its texts name ("{i}",
// "{colour}", ...).
//
// Decisions a reader may question:
// - Copies are placed relative to the template's own position, the first
//   copy on it: a grid's first cell, a line's first bead, a ring's centre is
//   the template position (the ring's copies sit around it).
// - Per-copy lists cycle when shorter than the count, so a palette of three
//   colours repeats; a list longer than the count is an error (values that
//   are never used are a mistake in the data).
// - A colour gradient gives "#rrggbbaa" text, a number gradient plain text,
//   so both fit anywhere a text can stand; a gradient of vectors gives a list
//   and, like any list value, stands as a whole field value only.
// - Everything is computed from the index: no randomness, the same scene
//   every load.
#pragma once

#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/decode_context.h"

namespace sl {

struct RepeatLayout {
    enum class Kind { Line, Grid, Ring };
    enum class Facing { None, Outward, Inward };
    Kind kind = Kind::Line;
    Vec3 step{};       // line: from one copy to the next
    int columns = 1;   // grid: copies per row, filled row by row
    int rows = 0;      // grid: 0 when not limited
    Vec3 spacing{};    // grid: x between columns, y between rows
    float radius = 0;  // ring, in the xy plane, angles counter-clockwise from +x
    float startAngle = 0;
    float stepAngle = 0;  // 0: the whole circle shared evenly
    Facing facing = Facing::None;
};

// Where copy k of count sits, from the template's position, and how far it
// turns about z (degrees; a ring's facing).
struct CopyPlacement {
    Vec3 offset{};
    float turn = 0;
};
CopyPlacement placeCopy(const RepeatLayout& layout, int k, int count);

// One named per-copy value: a list (cycled) or a gradient from one value to
// another over the copies.
struct PerCopyValue {
    enum class Gradient { None, Number, Colour, Vector };
    std::string name;
    std::vector<YAML::Node> list;  // when not a gradient
    Gradient gradient = Gradient::None;
    int dims = 1;  // numbers in each end of a gradient
    float from[4]{}, to[4]{};
};

struct RepeatBlock {
    int count = 0;
    int start = 0;
    RepeatLayout layout;
    std::vector<Vec3> offsets;  // added to copy k's place, cycled
    std::vector<PerCopyValue> values;
    YAML::Node templ;
};

// Reads a repeat entry; false (with the errors reported) when it cannot be
// used.
bool parseRepeat(const YAML::Node& entry, DecodeContext& ctx, RepeatBlock& out);

// The value of `v` for copy k of count: the list element, or the gradient's
// point (a generated node, without a line of its own).
YAML::Node valueForCopy(const PerCopyValue& v, int k, int count);

// text with every "{name}" of the bindings whose value is a scalar replaced.
std::string substituteTokens(const std::string& text,
                             const std::vector<std::pair<std::string, YAML::Node>>& bindings);

}  // namespace sl
