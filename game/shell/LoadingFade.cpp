/*
 * Starts one alpha tween for each of the two overlay images, found by path under the root that the
 * caller passes in.
 */
#include "game/shell/LoadingFade.h"

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

using namespace sl;

void fadeLoadingImages(GameObject& overlayRoot, float alpha, float seconds) {
    for (const char* path : {"Panel/LoadingImg", "Panel/LoadingImg/Image"}) {
        Transform* t = overlayRoot.transform().find(path);
        Image* image = t ? t->gameObject().getComponent<Image>() : nullptr;
        // A missing child and a child without an Image both end here, and the other path is still
        // tried.
        if (!image) {
            log::warning("Loading overlay \"" + overlayRoot.name() + "\" has no image at " + path);
            continue;
        }
        tween::fade(
            *image, [image] { return image->color; }, [image](Color c) { image->color = c; }, alpha,
            seconds);
    }
}
