// The size of the screen in pixels. The window sets it; headless runs read
// the settings "screen.width" and "screen.height" (default 720 x 1280,
// portrait, as on a phone).
#pragma once

namespace sl {

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    // Set by the window when it opens or resizes; tests may set it too. The
    // override is class-wide state, so resetAllClassWide() clears it.
    static void setSize(int width, int height);
};

}  // namespace sl
