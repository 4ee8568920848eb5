/*
 * Holds small scripts that react to a single engine callback or message by switching objects on
 * and off or by sending a message on. Their targets are set through the bound fields, and the
 * scripts share no state with one another. CompleteCheck is the one that keeps a count between
 * calls.
 */
#include "game/shell/SceneHelpers.h"

#include "platform/physics2d/collider2d.h"

using namespace sl;

void CompleteCheck::describe(ClassBuilder<CompleteCheck>& c) {
    SL_BIND(c, triggeredObjs);
    SL_BIND(c, nextObj);
    SL_BIND(c, nextEvent);
    SL_BIND(c, completeCheckGO);
}

void CompleteCheck::OnTriggerEnter2D(Collider2D* other) {
    // A collider without a 2D box still counts; there is just nothing to switch off.
    if (auto* box = other ? other->gameObject().getComponent<BoxCollider2D>() : nullptr) {
        // A disabled box raises no further trigger events, so the same box is not counted twice
        // while it stays off.
        box->setEnabled(false);
    }
    int before = triggeredObjs;
    triggeredObjs += 1;
    // With fewer than 10 children the target is never reached: kept as made.
    if (before == completeCheckGO->transform().childCount() - 10) {
        // With 12 children the target is 2: the entries that find counts 0 and 1 only add to it,
        // and the third finds 2, resets the count to 0 and sends the event.
        triggeredObjs = 0;
        if (GameObject* next = nextObj.get())
            next->sendMessage(nextEvent);
    }
}

void AnimationComplete::describe(ClassBuilder<AnimationComplete>& c) {
    SL_BIND(c, Receiver);
    SL_BIND(c, MethodName);
    SL_BIND(c, Complete);
}

void AnimationComplete::Complete() {
    Receiver->sendMessage(MethodName);
}

void enalbeScene::describe(ClassBuilder<enalbeScene>& c) {
    SL_BIND(c, SceneObj);
}

void enalbeScene::OnEnable() {
    SceneObj->setActive(true);
}

void in_out_btn::describe(ClassBuilder<in_out_btn>& c) {
    SL_BIND(c, btns);
    SL_BIND(c, btn);
    SL_BIND(c, out_btn);
    SL_BIND(c, int_btn);
}

static void showAll(const List<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects) {
        // Empty entries in the list are skipped, so a row may have gaps.
        if (GameObject* g = o.get())
            g->setActive(active);
    }
}

// Hides the row, shows btn and then hides the object this script sits on, so btn takes its place.
// int_btn makes the same swap but shows the row.
void in_out_btn::out_btn() {
    showAll(btns, false);
    btn->setActive(true);
    gameObject().setActive(false);
}

void in_out_btn::int_btn() {
    showAll(btns, true);
    btn->setActive(true);
    gameObject().setActive(false);
}

void tarvoShowTick::describe(ClassBuilder<tarvoShowTick>& c) {
    SL_BIND(c, tick);
}

void tarvoShowTick::OnEnable() {
    tick->setActive(true);
}

void tarvoShowTick::OnDisable() {
    // On a scene unload the tick may already be gone.
    if (GameObject* t = tick.get())
        t->setActive(false);
}

void CustomEvent::describe(ClassBuilder<CustomEvent>& c) {
    SL_BIND(c, Complete);
}

SL_REGISTER(CompleteCheck);
SL_REGISTER(AnimationComplete);
SL_REGISTER(enalbeScene);
SL_REGISTER(in_out_btn);
SL_REGISTER(tarvoShowTick);
SL_REGISTER(ChildFade);
SL_REGISTER(CustomEvent);
