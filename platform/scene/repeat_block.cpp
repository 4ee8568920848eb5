/*
 * Reads a repeat block from YAML into a RepeatBlock and then answers, for the index of a copy,
 * where it sits, which values it gets and how its texts read. parseRepeat does the checking: it
 * reports through the DecodeContext and goes on after many mistakes, so that one load shows
 * several of them, and returns false at the end. placeCopy and valueForCopy rely on those checks,
 * such as at least one column and a list that is not empty. Like substituteTokens they depend on
 * their arguments alone, so copies can be computed in any order.
 */
#include "platform/scene/repeat_block.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/scene/field_codec.h"

namespace sl {
namespace {

// The error text in parseRepeat spells this number out, so the two have to change together.
constexpr int kMaxCopies = 100000;

// Does the work of FieldCodec<int> but also tells the caller whether it succeeded; out keeps its
// default on failure.
bool readInt(const YAML::Node& n, DecodeContext& ctx, int& out) {
    int v;
    if (n.IsScalar() && YAML::convert<int>::decode(n, v)) {
        out = v;
        return true;
    }
    ctx.error(n.Mark(), "expected a whole number, got " + describeNode(n));
    return false;
}

// [x, y] or [x, y, z].
bool readVector(const YAML::Node& n, DecodeContext& ctx, Vec3& out) {
    // A vector of two numbers leaves z at this 0.
    float f[3] = {0, 0, 0};
    if (!decodeFloats(n, ctx, f, 2, 3, "[x, y] or [x, y, z]"))
        return false;
    out = {f[0], f[1], f[2]};
    return true;
}

// Reports every key of map that is not one of known.
void checkKeys(const YAML::Node& map, std::initializer_list<const char*> known,
               const std::string& where, DecodeContext& ctx) {
    // Nothing is returned: an unknown key is reported but does not by itself make the block fail,
    // so its copies are still built.
    for (const auto& kv : map) {
        const std::string key = kv.first.Scalar();
        bool ok = false;
        std::string list;
        for (const char* k : known) {
            ok = ok || key == k;
            list += (list.empty() ? "" : ", ") + std::string(k);
        }
        if (!ok)
            ctx.error(kv.first.Mark(),
                      "unknown key \"" + key + "\" in " + where + " (expected " + list + ")");
    }
}

bool readGrid(const YAML::Node& n, DecodeContext& ctx, int count, RepeatLayout& out) {
    if (!n.IsMap()) {
        ctx.error(n.Mark(), "expected grid: {columns: N, rows: N, spacing: [x, y]}");
        return false;
    }
    checkKeys(n, {"columns", "rows", "spacing"}, "grid", ctx);
    out.kind = RepeatLayout::Kind::Grid;
    bool ok = true;
    if (!n["columns"] || !n["spacing"]) {
        ctx.error(n.Mark(), "a grid needs \"columns\" and \"spacing\"");
        return false;
    }
    // The call stands before "&& ok" so that it runs even after an earlier failure and the
    // remaining bad values are reported too.
    ok = readInt(n["columns"], ctx, out.columns) && ok;
    ok = readVector(n["spacing"], ctx, out.spacing) && ok;
    if (auto r = n["rows"])
        ok = readInt(r, ctx, out.rows) && ok;
    if (!ok)
        return false;
    // rows is 0 when not given and then means no limit, so a written "rows: 0" can only be told
    // apart by looking at the node again. At least one column is also what placeCopy needs, as it
    // divides by that number.
    if (out.columns < 1 || out.rows < 0 || (n["rows"] && out.rows < 1)) {
        ctx.error(n.Mark(), "a grid needs at least one column and one row");
        return false;
    }
    // With 3 columns and 2 rows, 6 copies fit and 7 are refused. Without a row limit the grid
    // grows downwards through the rows for as long as there are copies.
    if (out.rows > 0 && count > out.rows * out.columns) {
        ctx.error(n.Mark(), std::to_string(count) + " copies do not fit a grid of " +
                                std::to_string(out.rows) + " x " + std::to_string(out.columns));
        return false;
    }
    return true;
}

bool readRing(const YAML::Node& n, DecodeContext& ctx, RepeatLayout& out) {
    // The map test has to come first, because yaml-cpp throws when a key is looked up in a scalar.
    if (!n.IsMap() || !n["radius"]) {
        ctx.error(n.Mark(), "expected ring: {radius: R, startAngle: A, step: A, facing: outward}");
        return false;
    }
    checkKeys(n, {"radius", "startAngle", "step", "facing"}, "ring", ctx);
    out.kind = RepeatLayout::Kind::Ring;
    bool ok = decodeFloat(n["radius"], ctx, out.radius, "a radius");
    if (auto a = n["startAngle"])
        ok = decodeFloat(a, ctx, out.startAngle, "an angle in degrees") && ok;
    if (auto s = n["step"])
        ok = decodeFloat(s, ctx, out.stepAngle, "an angle in degrees") && ok;
    if (auto f = n["facing"]) {
        const std::string facing = f.IsScalar() ? f.Scalar() : "";
        if (facing == "none") {
            out.facing = RepeatLayout::Facing::None;
        } else if (facing == "outward") {
            out.facing = RepeatLayout::Facing::Outward;
        } else if (facing == "inward") {
            out.facing = RepeatLayout::Facing::Inward;
        } else {
            ctx.error(f.Mark(), "expected facing none, outward or inward, got " + describeNode(f));
            ok = false;
        }
    }
    // Looked at only after everything decoded. A radius of 0 is allowed and puts the copies on the
    // centre.
    if (ok && out.radius < 0) {
        ctx.error(n["radius"].Mark(), "a ring's radius cannot be negative");
        ok = false;
    }
    return ok;
}

// One end of a gradient: a number, a "#colour" or a list of 2 to 4 numbers.
bool readGradientEnd(const YAML::Node& n, DecodeContext& ctx, PerCopyValue& v, float* out) {
    // A colour must be quoted in the data: an unquoted # after a space starts a YAML comment,
    // which leaves the value null and ends in the vector case below.
    if (n.IsScalar() && !n.Scalar().empty() && n.Scalar()[0] == '#') {
        Color c;
        if (!decodeColor(n, ctx, c))
            return false;
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        v.gradient = PerCopyValue::Gradient::Colour;
        v.dims = 4;
        return true;
    }
    if (n.IsScalar()) {
        v.gradient = PerCopyValue::Gradient::Number;
        v.dims = 1;
        return decodeFloat(n, ctx, out[0], "a number, a \"#colour\" or a vector");
    }
    if (!decodeFloats(n, ctx, out, 2, 4, "a number, a \"#colour\" or a vector"))
        return false;
    v.gradient = PerCopyValue::Gradient::Vector;
    // decodeFloats has already limited the size to 2 to 4, which fits the four floats of from and
    // to.
    v.dims = static_cast<int>(n.size());
    return true;
}

bool readValue(const std::string& name, const YAML::Node& n, DecodeContext& ctx, int count,
               PerCopyValue& v) {
    v.name = name;
    if (n.IsSequence()) {
        // For 3 copies a list may hold 1 to 3 values. With a count of 0 no list passes.
        if (n.size() == 0 || static_cast<int>(n.size()) > count) {
            ctx.error(n.Mark(), "values \"" + name + "\": expected 1 to " + std::to_string(count) +
                                    " values (one per copy, cycled), got " +
                                    std::to_string(n.size()));
            return false;
        }
        for (const auto& e : n)
            v.list.push_back(e);
        return true;
    }
    // The size test refuses any further key next to "from" and "to".
    if (!n.IsMap() || !n["from"] || !n["to"] || n.size() != 2) {
        ctx.error(n.Mark(), "values \"" + name +
                                "\": expected a list or a gradient {from: A, to: B}, got " +
                                describeNode(n));
        return false;
    }
    // Takes only the kind and size of the second end, for the comparison below; its numbers go
    // straight into v.to.
    PerCopyValue end;
    if (!readGradientEnd(n["from"], ctx, v, v.from) || !readGradientEnd(n["to"], ctx, end, v.to))
        return false;
    // A colour and a vector of four numbers both have 4 dims, so the kind is compared as well. The
    // size catches ends such as [0, 0] and [1, 1, 1].
    if (end.gradient != v.gradient || end.dims != v.dims) {
        ctx.error(n["to"].Mark(), "values \"" + name + "\": a gradient's ends must be alike");
        return false;
    }
    return true;
}

bool isTokenName(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s) {
        // The cast is needed because std::isalnum is undefined for a negative char, which bytes
        // beyond ASCII can be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

std::string numberText(float f) {
    char buf[32];
    // to_chars ignores the locale and writes the shortest text that reads back as the same float,
    // so 0.1f becomes "0.1". That form fits the buffer well, which is why the result's error code
    // is not looked at.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::string colourText(const float* c) {
    static const char* hex = "0123456789abcdef";
    std::string s = "#";
    for (int i = 0; i < 4; ++i) {
        // 0.5 becomes 127.5, rounds to 128 and is written as "80". The clamp keeps v within 0 to
        // 255, so both digits stay inside the table.
        const int v = static_cast<int>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
        s += hex[v / 16];
        s += hex[v % 16];
    }
    return s;
}

}  // namespace

bool parseRepeat(const YAML::Node& entry, DecodeContext& ctx, RepeatBlock& out) {
    checkKeys(entry, {"repeat", "start", "offset", "grid", "ring", "offsets", "values", "template"},
              "a repeat block", ctx);
    // Ends the parse at once, because the checks of grid, offsets and values compare against the
    // count.
    if (!readInt(entry["repeat"], ctx, out.count))
        return false;
    if (out.count < 0 || out.count > kMaxCopies) {
        ctx.error(entry["repeat"].Mark(), "repeat count must be 0 to 100000");
        return false;
    }
    bool ok = true;
    if (auto n = entry["start"])
        ok = readInt(n, ctx, out.start) && ok;
    // Counts the layout keys present. Each one is still read, so its own errors show, before a
    // second one is refused. With none of them the layout stays a line with a zero step, and the
    // copies share one place unless "offsets" moves them.
    int layouts = 0;
    if (auto n = entry["offset"]) {
        ++layouts;
        ok = readVector(n, ctx, out.layout.step) && ok;
    }
    if (auto n = entry["grid"]) {
        ++layouts;
        ok = readGrid(n, ctx, out.count, out.layout) && ok;
    }
    if (auto n = entry["ring"]) {
        ++layouts;
        ok = readRing(n, ctx, out.layout) && ok;
    }
    if (layouts > 1) {
        ctx.error(entry.Mark(), "a repeat block takes one of offset, grid and ring");
        ok = false;
    }
    if (auto n = entry["offsets"]) {
        if (!n.IsSequence() || n.size() == 0 || static_cast<int>(n.size()) > out.count) {
            ctx.error(n.Mark(), "offsets: expected a list of 1 to " + std::to_string(out.count) +
                                    " vectors (one per copy, cycled)");
            ok = false;
        } else {
            for (const auto& e : n) {
                Vec3 v;
                ok = readVector(e, ctx, v) && ok;
                // An unreadable vector is added as well; it has no effect, since the parse then
                // returns false and the caller drops the block.
                out.offsets.push_back(v);
            }
        }
    }
    if (auto n = entry["values"]) {
        if (!n.IsMap()) {
            ctx.error(n.Mark(), "values: expected a map of names to per-copy lists or gradients");
            ok = false;
        } else {
            for (const auto& kv : n) {
                const std::string name = kv.first.Scalar();
                if (!isTokenName(name) || name == "i") {
                    ctx.error(kv.first.Mark(), "values: \"" + name +
                                                   "\" cannot be a value name (letters, digits "
                                                   "and _; \"i\" is the copy's number)");
                    ok = false;
                    continue;
                }
                PerCopyValue v;
                if (readValue(name, kv.second, ctx, out.count, v))
                    out.values.push_back(std::move(v));
                else
                    ok = false;
            }
        }
    }
    // A yaml-cpp node is a handle: this shares its data with the parsed file, and a change made
    // through it shows there.
    out.templ = entry["template"];
    if (!out.templ || !out.templ.IsMap()) {
        ctx.error(entry.Mark(), "\"repeat\" needs a \"template\" object entry");
        return false;
    }
    return ok;
}

CopyPlacement placeCopy(const RepeatLayout& layout, int k, int count) {
    CopyPlacement p;
    const float fk = static_cast<float>(k);
    switch (layout.kind) {
        case RepeatLayout::Kind::Line:
            p.offset = layout.step * fk;
            break;
        case RepeatLayout::Kind::Grid: {
            // Fills row by row: with 3 columns, k = 7 gives column 1 and row 2, so a spacing of
            // [10, -20] puts the copy at (10, -40).
            const int column = k % layout.columns, row = k / layout.columns;
            p.offset = {layout.spacing.x * static_cast<float>(column),
                        layout.spacing.y * static_cast<float>(row),
                        layout.spacing.z * static_cast<float>(row)};
            break;
        }
        case RepeatLayout::Kind::Ring: {
            // A step of 0 shares the circle evenly: 4 copies are 90 degrees apart and k = 3 sits
            // 270 degrees past the start angle. The test for count 0 avoids the division by zero.
            const float step = layout.stepAngle != 0 || count == 0
                                   ? layout.stepAngle
                                   : 360.0f / static_cast<float>(count);
            const float angle = layout.startAngle + step * fk;
            const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
            // At angle 90 the copy sits straight above the centre. Its +y already points outward,
            // so the turn is 90 - 90 = 0, and 180 for inward.
            p.offset = {layout.radius * static_cast<float>(std::cos(rad)),
                        layout.radius * static_cast<float>(std::sin(rad)), 0};
            // The copy's up (+y) turned to point away from the centre, or to it.
            if (layout.facing == RepeatLayout::Facing::Outward)
                p.turn = angle - 90.0f;
            else if (layout.facing == RepeatLayout::Facing::Inward)
                p.turn = angle + 90.0f;
            break;
        }
    }
    return p;
}

YAML::Node valueForCopy(const PerCopyValue& v, int k, int count) {
    if (v.gradient == PerCopyValue::Gradient::None)
        return v.list[static_cast<size_t>(k) % v.list.size()];
    // Divides by count - 1 so that the last copy reaches the far end: 5 copies from 10 to 20 get
    // 10, 12.5, 15, 17.5 and 20. A single copy takes the "from" value.
    const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
    float mixed[4];
    for (int d = 0; d < v.dims; ++d)
        mixed[d] = v.from[d] + (v.to[d] - v.from[d]) * t;
    switch (v.gradient) {
        case PerCopyValue::Gradient::Number:
            return YAML::Node(numberText(mixed[0]));
        case PerCopyValue::Gradient::Colour:
            return YAML::Node(colourText(mixed));
        default: {
            YAML::Node list(YAML::NodeType::Sequence);
            for (int d = 0; d < v.dims; ++d)
                list.push_back(numberText(mixed[d]));
            return list;
        }
    }
}

std::string substituteTokens(const std::string& text,
                             const std::vector<std::pair<std::string, YAML::Node>>& bindings) {
    // Most texts hold no token, so they are returned before any token is built.
    if (text.find('{') == std::string::npos)
        return text;
    std::string out = text;
    for (const auto& [name, value] : bindings) {
        if (!value.IsScalar())
            continue;
        const std::string token = "{" + name + "}";
        // The search goes on behind the inserted value, so a value that contains its own token is
        // not expanded again and the loop ends.
        for (size_t at = out.find(token); at != std::string::npos;
             at = out.find(token, at + value.Scalar().size())) {
            out.replace(at, token.size(), value.Scalar());
        }
    }
    return out;
}

}  // namespace sl
