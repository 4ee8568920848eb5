// How a user-interface button looks while the pointer holds it down: its
// whole tree (images and labels) is drawn a little darker and shrunk to 95 %
// around the button's centre, so a press shows at once even when the
// button's handler waits on purpose before acting. Only the drawing
// changes; the Transform, the layout and hit-testing are untouched.
//
// No click sound is played here: the game's buttons bind their own click
// sounds, and a second one from the engine would double them.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace sl::render {

struct PressedLook {
    static constexpr float kScale = 0.95f;
    static constexpr float kShade = 0.82f;  // colour channels times this

    const GameObject* button = nullptr;  // none: nothing is held
    Vec2 centre;                         // of the held button, screen pixels

    // The held Button of the engine's interface, if any.
    static PressedLook of(Engine& engine);
    // True when `element` is the held button or lies under it.
    bool covers(const GameObject& element) const;
    Rect rect(Rect r) const;
    Color color(Color c) const { return {c.r * kShade, c.g * kShade, c.b * kShade, c.a}; }
};

}  // namespace sl::render
