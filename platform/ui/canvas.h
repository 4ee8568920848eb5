// A screen-space canvas: the root of a user-interface tree. It fills the
// screen and scales its reference resolution to it, blending between
// matching the width (match 0) and the height (match 1) in log space, so a
// layout made for 720x1280 keeps its proportions on other screens.
//
// Screen coordinates are pixels with the origin at the bottom left and y
// up. The screen size is the settings' "screen.width" and "screen.height"
// (720x1280 by default) until a window reports its own.
//
// Sort order decides which canvas lies on top; a canvas nested in another
// keeps its parent's layout but brings its own sort order.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

class Canvas : public Component {
public:
    static void describe(ClassBuilder<Canvas>& c);

    int sortOrder = 0;
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
};

namespace ui {

// The current screen size in pixels.
Vec2 screenSize();
// Overrides the screen size (a window that resized, or a test).
void setScreenSize(Vec2 pixels);

}  // namespace ui
}  // namespace sl
