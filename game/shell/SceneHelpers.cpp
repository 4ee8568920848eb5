#include "game/shell/SceneHelpers.h"

#include "platform/physics2d/collider2d.h"

using namespace sl;

void CompleteCheck::describe(ClassBuilder<CompleteCheck>& c) {
    c.field("triggeredObjs", &CompleteCheck::triggeredObjs);
    c.field("nextObj", &CompleteCheck::nextObj);
    c.field("nextEvent", &CompleteCheck::nextEvent);
    c.field("completeCheckGO", &CompleteCheck::completeCheckGO);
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

void AnimationComplete::describe(ClassBuilder<AnimationComplete>& c) {
    c.field("Receiver", &AnimationComplete::Receiver);
    c.field("MethodName", &AnimationComplete::MethodName);
    c.method("Complete", &AnimationComplete::Complete);
}

void AnimationComplete::Complete() {
    Receiver->sendMessage(MethodName);
}

void enalbeScene::describe(ClassBuilder<enalbeScene>& c) {
    c.field("SceneObj", &enalbeScene::SceneObj);
}

void enalbeScene::OnEnable() {
    SceneObj->setActive(true);
}

void in_out_btn::describe(ClassBuilder<in_out_btn>& c) {
    c.field("btns", &in_out_btn::btns);
    c.field("btn", &in_out_btn::btn);
    c.method("out_btn", &in_out_btn::out_btn);
    c.method("int_btn", &in_out_btn::int_btn);
}

static void showAll(const List<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects) {
        if (GameObject* g = o.get())
            g->setActive(active);
    }
}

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
    c.field("tick", &tarvoShowTick::tick);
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
    c.method("Complete", &CustomEvent::Complete);
}

static const bool registered =
    registerClass<CompleteCheck>("CompleteCheck") &&
    registerClass<AnimationComplete>("AnimationComplete") &&
    registerClass<enalbeScene>("enalbeScene") && registerClass<in_out_btn>("in_out_btn") &&
    registerClass<tarvoShowTick>("tarvoShowTick") && registerClass<ChildFade>("ChildFade") &&
    registerClass<CustomEvent>("CustomEvent");
