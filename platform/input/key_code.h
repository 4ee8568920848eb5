// The keys the game reads. Escape is the phone's back key (the window maps
// its Escape key and Android's back button to it).
#pragma once

#include <string_view>

namespace sl {

enum class KeyCode {
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Menu,
};
constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Menu) + 1;

// "Escape", "Return"... and back; false for an unknown name.
std::string_view keyCodeName(KeyCode key);
bool keyCodeFromName(std::string_view name, KeyCode& out);

}  // namespace sl
