/*
 * Small stateless helpers shared by the classic scenes, working on an object passed in or found by
 * name. They treat absence in two ways: the sprite helpers go through one lookup that throws when
 * the renderer is missing, while the wobble, particle and background sound helpers quietly do
 * nothing.
 */
#include "game/activities/classic/classic_steps.h"

#include <string>
#include <vector>

#include "game/audio/SoundManager1.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

namespace classic {

SpriteRenderer& spriteOf(GameObject& object) {
    SpriteRenderer* renderer = object.getComponent<SpriteRenderer>();
    if (!renderer)
        throw MissingReference("\"" + object.name() + "\" has no SpriteRenderer");
    return *renderer;
}

float alphaOf(GameObject& object) {
    return spriteOf(object).color.a;
}

void setAlpha(GameObject& object, float alpha) {
    // Replaces the whole colour, so any tint goes back to white. addAlpha passes through here and
    // has the same effect.
    spriteOf(object).color = Color{1, 1, 1, alpha};
}

void addAlpha(GameObject& object, float delta) {
    setAlpha(object, alphaOf(object) + delta);
}

void setSortingOrder(GameObject& object, int order) {
    spriteOf(object).sortingOrder = order;
}

void setSprite(GameObject& object, std::shared_ptr<Sprite> sprite) {
    spriteOf(object).sprite = std::move(sprite);
}

void setJelly(GameObject* object, bool on) {
    if (!object)
        return;
    if (SpriteJelly* jelly = object->getComponent<SpriteJelly>())
        jelly->setEnabled(on);
}

void wobbleThenRemove(GameObject& object, float seconds) {
    // Without a wobble nothing happens. Otherwise only the component is removed after the delay,
    // and the object stays.
    if (SpriteJelly* jelly = object.getComponent<SpriteJelly>()) {
        jelly->setEnabled(true);
        destroy(jelly, seconds);
    }
}

void playParticles(const char* objectName) {
    GameObject* object = find(objectName);
    if (!object)
        return;
    std::vector<ParticleSystem*> systems;  // a burst may be several systems, one per colour
    object->getComponentsInChildren<ParticleSystem>(systems);
    for (ParticleSystem* particles : systems) {
        // Skips systems already playing, so a caller may repeat this every frame, as the cream
        // tool does while drawing.
        if (!particles->isPlaying())
            particles->play();
    }
}

void stopParticles(const char* objectName) {
    GameObject* object = find(objectName);
    if (ParticleSystem* particles = object ? object->getComponent<ParticleSystem>() : nullptr)
        particles->stop();
}

void setColliderEnabled(GameObject& object, bool on) {
    if (Collider2D* collider = object.getComponent<Collider2D>())
        collider->setEnabled(on);
}

void setColliderEnabled(const char* objectName, bool on) {
    setColliderEnabled(findChecked(objectName), on);
}

void removeCollider(GameObject& object) {
    if (Collider2D* collider = object.getComponent<Collider2D>())
        destroy(collider);
}

bool startRoutineOn(const char* objectName, const char* className, const char* routine) {
    GameObject* object = find(objectName);
    // A missing object, a missing component and a component that is not a Script all end up null
    // here and return false.
    auto* script = object ? dynamic_cast<Script*>(object->getComponent(className)) : nullptr;
    if (!script)
        return false;
    script->startRoutine(routine);
    return true;
}

void stopBackgroundEffects() {
    if (SoundManager1* sm = SoundManager1::instance.live())
        sm->StopPlayingEfxBGMusicWithVolume();
}

void restartBackgroundEffects() {
    SoundManager1* sm = SoundManager1::instance.live();
    if (!sm || !sm->efxBackgrondSource)
        return;
    // Plays the clip the source already holds, so the same background effect starts again.
    sm->PlayMusicEfxBGInLoop(sm->efxBackgrondSource->clip());
}

void openStorePage() {
    App::openUrl(App::setting("addresses.store_details"));
}

bool insidePlayArea(Vec3 p) {
    // Bounds are strict and z is ignored: x = 4.3 is outside, x = 4.29 is inside if y fits.
    return -4.58f < p.x && p.x < 4.3f && -3.05f < p.y && p.y < 2.81f;
}

Vec3 pointerOnPlane() {
    Camera* camera = Camera::main();
    if (!camera)
        throw MissingReference("no main camera");
    // Takes the ray's origin without following its direction, so x and y fit the plane only when
    // rays run straight along z, as with an unrotated orthographic camera.
    Vec3 origin = camera->screenPointToRay(Input::mousePosition()).origin;
    return {origin.x, origin.y, 0};
}

void destroyChildrenOf(const char* objectName) {
    GameObject* parent = find(objectName);
    if (!parent)
        return;
    // Loops over a copy of the child list, so a change to the parent's own list while children are
    // destroyed cannot upset the iteration.
    for (Transform* child : std::vector<Transform*>(parent->transform().children()))
        destroy(&child->gameObject());
}

}  // namespace classic
