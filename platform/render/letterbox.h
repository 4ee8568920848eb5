// Where the game's screen sits inside a window of another shape: scaled to
// fit, centred, with black bars on the two free sides (letterboxing), and
// how window pixels map back to game screen pixels for the pointer.
//
// The game always renders at its own screen size (the --window size), so
// screenshots, layouts and pointer coordinates do not change when the
// player resizes the window; only the final picture is scaled.
#pragma once

#include "platform/core/math.h"

namespace sl::render {

struct PixelRect {
    int x = 0, y = 0;  // bottom-left corner, y up (OpenGL's convention)
    int width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rect of the game's aspect that fits the window, centred.
PixelRect letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

// A window point (pixels from the top-left, y down, as SDL reports it) to a
// game screen point (pixels from the bottom-left, y up). Points on the bars
// are clamped to the screen's edge; returns whether the point was inside.
bool windowToScreen(const PixelRect& view, int windowHeight, int gameWidth, int gameHeight,
                    Vec2 windowPoint, Vec2& screenPoint);

}  // namespace sl::render
