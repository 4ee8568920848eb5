/*
 * Decodes numbers, number lists and colours from YAML nodes. A decoder that fails reports the
 * error at the node's position, with describeNode telling what was found there, and returns false.
 * Colours given as lists go through decodeFloats, which hands each element to decodeFloat.
 */
#include "platform/scene/field_codec.h"

#include <cstdlib>

namespace sl {

std::string describeNode(const YAML::Node& n) {
    if (!n.IsDefined() || n.IsNull())
        return "nothing";
    if (n.IsScalar())
        return "\"" + n.Scalar() + "\"";
    if (n.IsSequence())
        return "a list of " + std::to_string(n.size());
    if (n.IsMap())
        return "a map";
    return "an unknown value";
}

// out is written only on success, so it keeps its earlier value after an error.
bool decodeFloat(const YAML::Node& n, DecodeContext& ctx, float& out, const char* what) {
    float v;
    if (n.IsScalar() && YAML::convert<float>::decode(n, v)) {
        out = v;
        return true;
    }
    ctx.error(n.Mark(), std::string("expected ") + what + ", got " + describeNode(n));
    return false;
}

// Stops at the first bad element, with those before it already in out. Elements past the list's
// end keep the caller's values.
bool decodeFloats(const YAML::Node& n, DecodeContext& ctx, float* out, int minCount, int maxCount,
                  const char* what) {
    if (!n.IsSequence() || static_cast<int>(n.size()) < minCount ||
        static_cast<int>(n.size()) > maxCount) {
        ctx.error(n.Mark(), std::string("expected ") + what + ", got " + describeNode(n));
        return false;
    }
    for (size_t i = 0; i < n.size(); ++i) {
        if (!decodeFloat(n[i], ctx, out[i], "a number"))
            return false;
    }
    return true;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool decodeColor(const YAML::Node& n, DecodeContext& ctx, Color& out) {
    if (n.IsScalar() && !n.Scalar().empty() && n.Scalar()[0] == '#') {
        const std::string& s = n.Scalar();
        if (s.size() == 7 || s.size() == 9) {
            float ch[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each step reads two digits after the '#': "#ff8000" gives 255, 128 and 0, so 1,
            // about 0.502 and 0, while alpha stays 1 from the initialiser.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    ok = false;
                    break;
                }
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {ch[0], ch[1], ch[2], ch[3]};
                return true;
            }
        }
        ctx.error(n.Mark(),
                  "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + describeNode(n));
        return false;
    }
    // Decoded into a local so that a bad list leaves out unchanged; a list of three keeps alpha at
    // 1.
    float f[4] = {1, 1, 1, 1};
    if (!decodeFloats(n, ctx, f, 3, 4, "a colour [r, g, b] or [r, g, b, a]"))
        return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace sl
