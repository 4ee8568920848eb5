/*
 * Ends the slide-down stage once the racket enters the trigger. It takes the drag off the racket,
 * starts the slime's reaction, and hands over to racket_scene by showing the stick button, whose
 * stage later gives the racket a new drag. Objects are found by name, so renaming "slime" or
 * "racket_scene" leaves only a warning.
 */
#include "game/activities/freeplay/racket_collid.h"

#include "game/activities/freeplay/drag_racket.h"
#include "game/activities/freeplay/racket_scene.h"
#include "game/shell/shell_helpers.h"
#include "game/slime/scene_lookup.h"
#include "platform/tween/tween_preset.h"

using namespace sl;

void racket_collid::describe(ClassBuilder<racket_collid>& c) {
    SL_BIND(c, button1);
}

void racket_collid::OnTriggerEnter(Collider* other) {
    drag_racket* drag = other ? other->gameObject().getComponent<drag_racket>() : nullptr;
    // A drag already marked as removed counts as no drag, so the stage cannot end twice on the
    // same component.
    if (!drag || drag->isRemoved())
        return;
    // With the box off, the racket does not set this trigger off again when it is pulled back up.
    if (auto* box = gameObject().getComponent<BoxCollider>())
        box->setEnabled(false);
    destroy(drag);
    if (GameObject* slime = find("slime"))
        TweenPreset::playOn(*slime, "play_once");
    else
        log::warning("racket_collid: no \"slime\" to play \"play_once\"");
    setActiveIfPresent(button1, true, "racket_collid");
    GameObject* sceneObject = find("racket_scene");
    // Without the scene controller only the hints are lost; the sound below still plays.
    if (racket_scene* scene = sceneObject ? sceneObject->getComponent<racket_scene>() : nullptr) {
        setActiveIfPresent(scene->ind1, false, "racket_collid");
        setActiveIfPresent(scene->ind2, true, "racket_collid");
    } else {
        log::warning("racket_collid: no racket_scene to move the hints on");
    }
    slime::playSound("slime_s");
}

SL_REGISTER(racket_collid);
