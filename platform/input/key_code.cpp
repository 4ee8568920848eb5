#include "platform/input/key_code.h"

#include <array>

namespace sl {
namespace {
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "Escape",    "Return",     "Space",   "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Menu",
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

}  // namespace sl
