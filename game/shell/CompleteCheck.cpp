#include "game/shell/CompleteCheck.h"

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
        box->setEnabled(false);
    }
    int before = triggeredObjs;
    triggeredObjs += 1;
    // With fewer than 10 children the target is never reached: kept as made.
    if (before == completeCheckGO->transform().childCount() - 10) {
        triggeredObjs = 0;
        if (GameObject* next = nextObj.get())
            next->sendMessage(nextEvent);
    }
}

SL_REGISTER(CompleteCheck);
