/*
 * Passes its own enabled state on to the PaintableTexture beside it, so one switch serves both; an
 * object without that texture is left as it is.
 */
#include "game/activities/rainbow/StickySurface.h"

#include "platform/visual/paintable_texture.h"

using namespace sl;

void StickySurface::describe(ClassBuilder<StickySurface>&) {}

void StickySurface::OnEnable() {
    if (auto* canvas = getComponent<PaintableTexture>())
        canvas->setEnabled(true);
}

void StickySurface::OnDisable() {
    if (auto* canvas = getComponent<PaintableTexture>())
        canvas->setEnabled(false);
}

SL_REGISTER(StickySurface);
