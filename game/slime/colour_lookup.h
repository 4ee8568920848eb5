// The entry of a list (materials, colours) for a 1-based colour number,
// the way every scene after the colour choice indexes its palettes with
// new_scene::material_colors, matColors, count_color or a button's text.
//
// Decisions a reader may question:
// - Colour numbers are 1-based with 0 meaning "not chosen yet", and a
//   fresh launch can reach a palette with 0 (a replay before any choice),
//   so a number outside the list is not a script error: it logs a warning
//   naming the script and the list, and the caller keeps what the scene
//   authored.
// - A button's text that is not a whole number ("2x", "") reads as no
//   colour rather than as a prefix of digits.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/list.h"
#include "platform/core/log.h"

namespace slime {

// list[colourNumber - 1], or null with a warning when out of range.
template <class T>
const T* colourEntry(const sl::List<T>& list, long colourNumber, std::string_view who,
                     std::string_view listName) {
    const long index = colourNumber - 1;
    if (!list.has(index)) {
        sl::log::warning(std::string(who) + ": no colour " + std::to_string(colourNumber) +
                         " in " + std::string(listName) + " (" + std::to_string(list.size()) +
                         " entries); keeping the scene's own");
        return nullptr;
    }
    return &list[index];
}

// The colour number a text holds ("3"), or nothing when it is not a whole
// decimal number.
inline std::optional<int> colourNumberFromText(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace slime
