/*
 * Maps keys to names and back through one table indexed by the enum's value, and letters to keys
 * by their offset from A.
 */
#include "platform/input/key_code.h"

#include <array>

namespace sl {
namespace {
// Entries must stay in KeyCode order, since the position alone ties a name to its key.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "Escape",    "Return",     "Space",   "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Menu",
    "A",         "B",          "C",       "D",         "E",
    "F",         "G",          "H",       "I",         "J",
    "K",         "L",          "M",       "N",         "O",
    "P",         "Q",          "R",       "S",         "T",
    "U",         "V",          "W",       "X",         "Y",
    "Z",
};
}  // namespace

std::string_view keyCodeName(KeyCode key) {
    return kNames[static_cast<int>(key)];
}

bool keyCodeFromName(std::string_view name, KeyCode& out) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (kNames[i] == name) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

bool letterKey(char letter, KeyCode& out) {
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return false;
    // Needs A to Z consecutive in the enum: 'c' becomes 'C', offset 2, and A is 10, so the result
    // is 12, KeyCode::C.
    out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'));
    return true;
}

}  // namespace sl
