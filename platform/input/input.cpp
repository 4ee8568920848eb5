/*
 * Hands out one of this frame's touches as a copy, which later frames do not change; a bad index
 * throws.
 */
#include "platform/input/input.h"

#include <string>

namespace sl::Input {

Touch getTouch(int index) {
    const auto& touches = state().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw ScriptError("Input.getTouch: index " + std::to_string(index) +
                          " is out of range (touchCount is " + std::to_string(touches.size()) +
                          ")");
    }
    return touches[index];
}

}  // namespace sl::Input
