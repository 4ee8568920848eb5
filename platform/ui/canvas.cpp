/*
 * Works out how many pixels a canvas unit covers and supplies the screen size this depends on. The
 * size comes from the UiSystem's override if one is set, then from the running engine's settings,
 * and is 720x1280 when no engine runs. Setting an override does nothing while there is no UiSystem
 * to hold it.
 */
#include "platform/ui/canvas.h"

#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace sl {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    SL_BIND(c, sortOrder);
    SL_BIND(c, referenceResolution);
    SL_BIND(c, matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
    const Vec2 screen = ui::screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = clamp01(matchWidthOrHeight);
    // With a 1440x1280 screen, a 720x1280 reference and match 0.5, the logs are 1 and 0, so the
    // factor is 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>())
            return false;
    }
    return true;
}

namespace ui {

Vec2 screenSize() {
    Engine* e = Engine::currentOrNull();
    if (UiSystem* ui = uiSystem(); ui && ui->screenOverride)
        return *ui->screenOverride;
    if (!e)
        return {720, 1280};
    return {static_cast<float>(e->settings().getInt("screen.width", 720)),
            static_cast<float>(e->settings().getInt("screen.height", 1280))};
}

void setScreenSize(Vec2 pixels) {
    if (UiSystem* ui = uiSystem())
        ui->screenOverride = pixels;
}

}  // namespace ui

UiSystem* uiSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<UiSystem>() : nullptr;
}

static const bool registeredSystem =
    registerSystem(typeid(UiSystem), [](Engine& e) { return std::make_unique<UiSystem>(e); });

SL_REGISTER(Canvas);

}  // namespace sl
