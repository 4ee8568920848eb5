// The keys the game reads. Escape is the phone's back key (the window maps
// its Escape key and Android's back button to it). The letters A to Z are
// for desktop shortcuts and play scripts; their names are the capital
// letters ("A", "Z").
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
    A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};
constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Z) + 1;

// The letter key for 'a'..'z' or 'A'..'Z'; false for any other character.
bool letterKey(char letter, KeyCode& out);

// "Escape", "Return"... and back; false for an unknown name.
std::string_view keyCodeName(KeyCode key);
bool keyCodeFromName(std::string_view name, KeyCode& out);

}  // namespace sl
