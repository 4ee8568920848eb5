// Screen size: the window's override when set, else the headless settings.
#include "platform/camera/screen.h"

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace sl {

namespace {

// Zero means "not set by the window".
ClassWide<int> overrideWidth{0};
ClassWide<int> overrideHeight{0};

int fromSettings(const char* key, int fallback) {
    Engine* engine = Engine::currentOrNull();
    int v = engine ? engine->settings().getInt(key, fallback) : fallback;
    return v > 0 ? v : fallback;
}

}  // namespace

int Screen::width() {
    return overrideWidth > 0 ? overrideWidth.get() : fromSettings("screen.width", 720);
}

int Screen::height() {
    return overrideHeight > 0 ? overrideHeight.get() : fromSettings("screen.height", 1280);
}

void Screen::setSize(int width, int height) {
    overrideWidth = width;
    overrideHeight = height;
}

}  // namespace sl
