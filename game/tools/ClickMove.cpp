/*
 * Answers each press with a particle burst and a click sound from two direct children found by
 * name. Awake settles which copy stays; Update looks the children up again on each press, so a
 * missing child only drops its own part of the feedback.
 */
#include "game/tools/ClickMove.h"

#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/visual/particle_system.h"

using namespace sl;

void ClickMove::describe(ClassBuilder<ClickMove>&) {}

GameObject* ClickMove::childNamed(const char* name) const {
    // Ends at the first null child; the first match wins.
    for (int i = 0; Transform* child = transform().child(i); ++i)
        if (child->gameObject().name() == name)
            return &child->gameObject();
    return nullptr;
}

void ClickMove::Awake() {
    if (ClickMove* first = instance.live(); first && first != this) {
        destroy(&gameObject());
        // Leaves before the claim below, so `instance` keeps the first copy.
        return;
    }
    instance = Ref<ClickMove>(this);
    dontDestroyOnLoad(&gameObject());
    if (GameObject* burst = childNamed("Click_Particale"))
        if (auto* particles = burst->getComponent<ParticleSystem>())
            particles->sortingOrder = 20;
}

void ClickMove::Update() {
    if (!Input::getMouseButtonDown(0))
        return;
    Camera* camera = Camera::main();
    GameObject* burst = childNamed("Click_Particale");
    if (camera && burst) {
        const Vec3 p = Input::mousePosition();
        const Vec3 w = camera->screenToWorldPoint({p.x, p.y, 0});
        burst->transform().setPosition({w.x, w.y, 0});
        if (auto* particles = burst->getComponent<ParticleSystem>())
            particles->play();
    }
    // Outside the camera test, so the click sounds even with no camera or burst.
    if (GameObject* click = childNamed("Click_1"))
        if (auto* sound = click->getComponent<AudioSource>())
            sound->play();
}

SL_REGISTER(ClickMove);
