/*
 * Starts one delayed fade on the first child's sprite, or logs a warning and does nothing when the
 * child or its sprite is absent.
 */
#include "game/shell/ChildFade.h"

#include "platform/tween/tween.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

void ChildFade::Start() {
    Transform* first = transform().child(0);
    SpriteRenderer* sprite = first ? first->gameObject().getComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
        log::warning("ChildFade on \"" + gameObject().name() + "\": no sprite on a first child");
        return;
    }
    // The target alpha is 1, so the sprite must start out transparent for the fade to be seen.
    tween::fade(
        *sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, 1, 5)
        .delay(1.5f);
}

SL_REGISTER(ChildFade);
