/*
 * Folds the pieces of a jelly pack one after another while a handle is dragged, and drops the
 * current one on release once it is fully folded. onDrag schedules playBlind, which raises xVal
 * and then sets dropIt; onRelease checks both, sends jelly[countJelly] off through dropCurrent and
 * moves the class-wide count on to the next piece.
 */
#include "game/activities/gold/drag_jelly.h"

#include "game/activities/gold/gold_pieces.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/visual/renderers.h"

void drag_jelly::describe(sl::ClassBuilder<drag_jelly>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
    SL_BIND(c, xVal);
    SL_BIND(c, speed);
    SL_BIND(c, jelly);
    SL_BIND(c, dropIt);
    SL_BIND(c, objP);
    SL_BIND(c, ind1);
    SL_BIND(c, foldingS);
    SL_BIND(c, playBlind);
}

void drag_jelly::Awake() {
    isMouseDrag = false;
    dropIt = false;
    speed = -300;
    countJelly = 0;
}

void drag_jelly::onDrag() {
    sl::Transform& handle = target->transform();
    if (handle.hasChanged) {
        // hasChanged stays set until it is cleared by hand; left set, a still handle would pass
        // for a moving one.
        handle.hasChanged = false;
        invokeRepeating("playBlind", 0.2f, 0.2f);
        gold::playUnlessPlaying(foldingS.get());
    } else {
        cancelInvoke("playBlind");
        gold::stopSound(foldingS.get());
    }
}

void drag_jelly::playBlind() {
    if (!jelly.has(countJelly))
        return;
    // xVal gives the weights 0, 5, ... 100 and stands at 105 after the 21st call; the 22nd sets
    // dropIt, about 4.4 s with a single schedule running.
    if (xVal <= 100) {
        if (auto* skin = jelly[countJelly]->getComponent<sl::SkinnedMeshRenderer>())
            skin->setBlendShapeWeight(0, xVal);
        xVal += 5;
    } else if (!dropIt) {
        dropIt = true;
        gold::stopSound(foldingS.get());
    }
}

void drag_jelly::onRelease() {
    if (!targetIsOwn())
        return;
    transform().setLocalPosition(old_pos);
    cancelInvoke("playBlind");
    gold::stopSound(foldingS.get());
    if (!dropIt || xVal < 100 || !jelly.has(countJelly))
        return;
    dropCurrent();
    dropIt = false;
    xVal = 0;
    countJelly += 1;
}

void drag_jelly::dropCurrent() {
    sl::GameObject& piece = *jelly[countJelly];
    if (countJelly == 0) {
        for (const char* root : {"goldScene", "blueScene"})
            if (sl::GameObject* scene = sl::find(root))
                piece.transform().setParent(&scene->transform());
        sl::tween::moveLocal(piece.transform(), {25.5f, -11, -57.9f}, 0.5f).ease(sl::Ease::Linear);
        if (sl::GameObject* hint = ind1.get())
            hint->setActive(false);
        return;
    }
    gold::dropPiece(piece);
    if (auto* box = piece.getComponent<sl::BoxCollider>()) {
        box->setEnabled(true);
        box->size = {3.69f, 5.77f, 5.25f};
        box->center = {3.28f, 2.479713f, -7.703296e-6f};
    }
    sl::tween::moveLocal(piece.transform(), {0.13f, 3.22f, -1}, 0.5f).ease(sl::Ease::Linear);
    piece.transform().setParent(&objP->transform());
    // The 0.5 s delay equals the length of the move, so the shrinking starts as the piece arrives.
    sl::tween::scale(piece.transform(), 0.15f, 0.3f).ease(sl::Ease::Linear).delay(0.5f);
}

SL_REGISTER(drag_jelly);
