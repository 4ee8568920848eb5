/*
 * Fits the game's picture into a window with one scale for both axes, so it is not stretched, and
 * takes window points back through the resulting rect to game pixels.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace sl::render {

PixelRect letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
        return {0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    // The tighter axis decides. A 1600x900 game in a 1000x1000 window gets min(0.625, 1.11) =
    // 0.625, so 1000x563 after rounding, with y = 437 / 2 = 218.
    double scale = std::min(static_cast<double>(windowWidth) / gameWidth,
                            static_cast<double>(windowHeight) / gameHeight);
    int w = std::max(1, static_cast<int>(std::lround(gameWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(gameHeight * scale)));
    w = std::min(w, windowWidth);
    h = std::min(h, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

bool windowToScreen(const PixelRect& view, int windowHeight, int gameWidth, int gameHeight,
                    Vec2 windowPoint, Vec2& screenPoint) {
    if (view.width <= 0 || view.height <= 0) {
        screenPoint = {};
        return false;
    }
    // Window y runs down from the top; the view's y runs up from the bottom.
    float fromLeft = windowPoint.x - static_cast<float>(view.x);
    float fromBottom =
        static_cast<float>(windowHeight) - windowPoint.y - static_cast<float>(view.y);
    float u = fromLeft / static_cast<float>(view.width);
    float v = fromBottom / static_cast<float>(view.height);
    // Tested before clamping, since afterwards a point on a bar could not be told from one on the
    // screen's edge.
    bool inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
    screenPoint = {clamp01(u) * static_cast<float>(gameWidth),
                   clamp01(v) * static_cast<float>(gameHeight)};
    return inside;
}

}  // namespace sl::render
