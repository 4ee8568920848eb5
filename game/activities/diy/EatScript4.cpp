/*
 * Turns each new touch or click into a poke. Update collects the landings, pokeAt drops those
 * whose ray hits nothing suitable, and leaveMark places the mark, pays the coin and tells the
 * scene's controller. The count on GameManager is shared state: it goes up with every mark and
 * also gives that mark its drawing order.
 */
#include "game/activities/diy/EatScript4.h"

#include <string>

#include "game/audio/named_sounds.h"
#include "game/shell/GameManager.h"
#include "game/shell/coin_display.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

void EatScript4::describe(ClassBuilder<EatScript4>& c) {
    SL_BIND(c, PokingObject);
    SL_BIND(c, top1);
}

void EatScript4::Start() {
    startRoutine(setTop());
}

Routine EatScript4::setTop() {
    co_await nextFrame();
    top1 = true;
}

void EatScript4::Update() {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    if (Input::touchCount() == 0) {
        // A mouse on a desktop reports no touches: its click counts as one.
        if (Input::getMouseButtonDown(0)) {
            Vec3 p = Input::mousePosition();
            pokeAt(*camera, {p.x, p.y});
        }
        return;
    }
    for (const Touch& touch : Input::touches()) {
        // Only the Began phase counts, so a finger that rests or slides leaves one mark rather
        // than one per frame.
        if (touch.phase == TouchPhase::Began)
            pokeAt(*camera, touch.position);
    }
}

void EatScript4::pokeAt(Camera& camera, Vec2 screenPoint) {
    RaycastHit hit;
    Ray ray = camera.screenPointToRay({screenPoint.x, screenPoint.y, 0});
    if (!Physics::raycast(ray, hit, 100))
        return;
    if (hit.object()->name() == "BG" || gameObject().name() == "Right")
        leaveMark(screenPoint);
}

void EatScript4::leaveMark(Vec2 screenPoint) {
    Vec3 w = Camera::main()->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    GameObject* mark = instantiate(*PokingObject, {w.x, w.y, 0}, Quat::identity());
    // The removal is delayed by 2 s, so the mark stays usable for the rest of this method.
    destroy(mark, 2);
    GameManager& gm = GameManager::Instance();
    auto* renderer = mark->getComponent<SpriteRenderer>();
    if (renderer) {
        // Colour 3 with a draw of 2 loads "pokking/p3/2".
        renderer->sprite = loadSprite("pokking/p" + std::to_string(gm.Slime_color) + "/" +
                                      std::to_string(Random::range(1, 4)));
    }
    if (GameObject* marks = find("poking_p"))
        mark->transform().setParent(&marks->transform());
    tween::scale(mark->transform(), Vec3{0.7f, 0.7f, 0}, 0.001f).ease(Ease::OutBack);
    mark->setActive(true);
    gm.count += 1;
    // The count has just gone up, so a newer mark is drawn over the older ones.
    if (renderer)
        renderer->sortingOrder = gm.count;
    earnCoin();
    sound::playUnlessPlaying("poking");

    CoinDisplay* display = coinDisplayOn("scene2_s", "scene2_s");
    const char* controllerName = "scene2_s";
    if (!display) {
        // The component is called "scene2_s" on both objects; only the object's name differs, and
        // controllerName keeps it for the routine call below.
        display = coinDisplayOn("scene3_s", "scene2_s");
        controllerName = "scene3_s";
    }
    if (display) {
        display->showCoins();
        dynamic_cast<Script*>(find(controllerName)->getComponent("scene2_s"))
            ->startRoutine("stop_jelly");
    } else {
        log::error("EatScript4: no classic controller on \"scene2_s\" or \"scene3_s\" to show the coins");
    }

    // This replaces the parent set above, so "ToppingParent" wins when both objects exist.
    if (GameObject* toppings = find("ToppingParent"))
        mark->transform().setParent(&toppings->transform());
    if (AudioSource* pop = sound::soundSourceOf("pok1"))
        pop->play();
}

SL_REGISTER(EatScript4);
