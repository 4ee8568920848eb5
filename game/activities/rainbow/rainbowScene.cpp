/*
 * Runs the rainbow activity as seven steps: a bead bottle, a paint bottle, a lipstick melted by
 * the lighter, and four tools. Choosing an object locks the others through disableCollider, and
 * tween ends, buttons and the flags polled in Update carry the step on. Each step leaves through
 * moveCam2, whose end calls enableItems to unlock the rest and raise countObj. At 7 finalPhase
 * readies the slime, and holding a finger then starts the fades that complete the scene. The paint
 * and lipstick steps share paintVal, so they must not overlap.
 */
#include "game/activities/rainbow/rainbowScene.h"

#include "game/activities/rainbow/RaycastingScript.h"
#include "game/activities/rainbow/StickySurface.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "game/slime/MeshDeformer.h"
#include "game/slime/MeshDeformerInput.h"
#include "game/slime/PressableButton.h"
#include "platform/camera/camera.h"
#include "platform/input/gestures/finger_drag.h"
#include "platform/input/gestures/finger_events.h"
#include "platform/input/gestures/position_constraint.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/fluid_emitter.h"
#include "platform/visual/scene_effects.h"

using namespace sl;

namespace {

// Where a picked object waits in front of the bowl, and where the others go.
constexpr Vec3 kFront{-2.33f, 6.37f, -1.41f};
constexpr Vec3 kAsideFirstRow{-50, 0.73f, -5};
constexpr Vec3 kAsideBottles{2, 0.92f, 17.21f};

// A step's number, as the pressable buttons send it: exactly one digit
// from 1 to max. Anything else is logged and refused.
bool parseNumber(const std::string& text, int max, int& out, const char* who) {
    // "3" gives 3, "12" gives 0 for its length, and "x" gives 72; the range check then refuses the
    // last two.
    const int value = text.size() == 1 ? text[0] - '0' : 0;
    if (value < 1 || value > max) {
        log::warning(std::string("rainbowScene.") + who + ": \"" + text +
                     "\" is not a number from 1 to " + std::to_string(max));
        return false;
    }
    // The output is written only on success, so a refused number leaves the caller's state as it
    // was.
    out = value;
    return true;
}

// Works in the parent's local space and returns the tween, so callers can chain a delay or the
// next step onto it.
Tween moveTo(GameObject& object, Vec3 to, float seconds) {
    return tween::moveLocal(object.transform(), to, seconds).ease(Ease::Linear);
}
Tween turnTo(GameObject& object, Vec3 euler, float seconds) {
    return tween::rotateLocal(object.transform(), euler, seconds).ease(Ease::Linear);
}

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get())
        s->play();
}
void stop(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get())
        s->stop();
}
// A sound still playing is left alone, so quick repeats, such as a bead every 0.1 s, neither cut
// it off nor bend its pitch midway.
void playWithRandomPitch(const Ref<AudioSource>& source, float low, float high) {
    AudioSource* s = source.get();
    if (!s || s->isPlaying())
        return;
    s->setPitch(Random::range(low, high));
    s->play();
}

void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get())
        o->setActive(shown);
}

// The box collider an object still has (a removed one no longer counts).
BoxCollider* boxOf(GameObject* object) {
    if (!object)
        return nullptr;
    BoxCollider* box = object->getComponent<BoxCollider>();
    // click_item destroys boxes and calls disableCollider right after, so a box already marked
    // removed must read as none.
    return box && !box->isRemoved() ? box : nullptr;
}
void setBoxEnabled(GameObject* object, bool enabled) {
    if (BoxCollider* box = boxOf(object))
        box->setEnabled(enabled);
}
// A missing object or component is passed over, which lets callers hand in the result of named()
// unchecked.
template <class T>
void setEnabledOn(GameObject* object, bool enabled) {
    if (!object)
        return;
    if (T* component = object->getComponent<T>())
        component->setEnabled(enabled);
}
template <class T>
void removeFrom(GameObject* object) {
    if (!object)
        return;
    if (T* component = object->getComponent<T>())
        destroy(component);
}
// The drag and its constraint are switched as a pair, so an object is never draggable here without
// its limits being on too.
void setDragEnabled(GameObject* object, bool enabled) {
    setEnabledOn<FingerDrag>(object, enabled);
    setEnabledOn<PositionConstraint>(object, enabled);
}
void setBlend(const Ref<SkinnedMeshRenderer>& renderer, float weight) {
    if (SkinnedMeshRenderer* r = renderer.get())
        r->setBlendShapeWeight(0, weight);
}
// A missing renderer reads as 100, fully blended, so the loops that wait for the weight to rise
// end at once instead of running forever.
float blendOf(const Ref<SkinnedMeshRenderer>& renderer) {
    SkinnedMeshRenderer* r = renderer.get();
    return r ? r->getBlendShapeWeight(0) : 100;
}
// Makes an object fall: a dynamic body with gravity, its collider on.
Rigidbody& makeFalling(GameObject& object) {
    // Beads, mirror pieces and balm slices all come through here; one without a body gets it now,
    // so the caller can push the returned body straight away.
    Rigidbody* body = object.getComponent<Rigidbody>();
    if (!body)
        body = object.addComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    body->wakeUp();
    setEnabledOn<Collider>(&object, true);
    return *body;
}
// The body is made kinematic before the collider goes; a dynamic piece without a collider would
// drop through the bowl.
void freeze(GameObject& object) {
    if (auto* body = object.getComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    removeFrom<Collider>(&object);
}

// Bottles, lipsticks, paint streams and pour targets are found by prefix and number, counted from
// 1, so their scene names are part of the code's contract.
GameObject* named(const char* prefix, int number) {
    return find(prefix + std::to_string(number));
}

}  // namespace

void rainbowScene::describe(ClassBuilder<rainbowScene>& c) {
    SL_BIND(c, colors);
    SL_BIND(c, items);
    SL_BIND(c, cap);
    SL_BIND(c, b1Obj);
    SL_BIND(c, moveObj);
    SL_BIND(c, cam);
    SL_BIND(c, objP);
    SL_BIND(c, lighter);
    SL_BIND(c, lighterBtn);
    SL_BIND(c, scissor);
    SL_BIND(c, hanle);
    SL_BIND(c, scissorBtn);
    SL_BIND(c, creamBtn);
    SL_BIND(c, arrow);
    SL_BIND(c, arrowBtn);
    SL_BIND(c, knife);
    SL_BIND(c, knifeBtn);
    SL_BIND(c, Next);
    SL_BIND(c, colorPart);
    SL_BIND(c, Slime);
    SL_BIND(c, canvasIcon);
    SL_BIND(c, slime2);
    SL_BIND(c, part1);
    SL_BIND(c, part2);
    SL_BIND(c, part3);
    SL_BIND(c, cutpiece);
    SL_BIND(c, creamBlend);
    SL_BIND(c, creamTube);
    SL_BIND(c, packBlend);
    SL_BIND(c, sandblend);
    SL_BIND(c, sandSlime);
    SL_BIND(c, balmBlend);
    SL_BIND(c, arrowPos);
    SL_BIND(c, partClr);
    SL_BIND(c, seqS);
    SL_BIND(c, hitS);
    SL_BIND(c, lighterS);
    SL_BIND(c, lighterFlame);
    SL_BIND(c, sandS);
    SL_BIND(c, knifeCut);
    SL_BIND(c, liquidS);
    SL_BIND(c, liquidS2);
    SL_BIND(c, arrowS);
    SL_BIND(c, clickS);
    SL_BIND(c, rainbow);
    SL_BIND(c, itm1);
    SL_BIND(c, itm2);
    SL_BIND(c, count1);
    SL_BIND(c, paintVal);
    SL_BIND(c, arrowVal);
    SL_BIND(c, mirrorVal);
    SL_BIND(c, countObj);
    SL_BIND(c, creamVal);
    SL_BIND(c, rotateBottle);
    SL_BIND(c, lighterOn);
    SL_BIND(c, hitMirror);
    SL_BIND(c, mixColor);
    SL_BIND(c, complete1);
    SL_BIND(c, pressCream);
    SL_BIND(c, enableNext);

    // createObj1 and lightHaptic are also started, tested and cancelled by name as strings, so
    // renaming either means changing those strings too.
    SL_BIND(c, disableCollider);
    SL_BIND(c, enableItems);
    SL_BIND(c, moveCam1);
    SL_BIND(c, moveCam2);
    SL_BIND(c, click_item);
    SL_BIND(c, enablebottle);
    SL_BIND(c, clickCap1);
    SL_BIND(c, rotateItem1);
    SL_BIND(c, createObj1);
    SL_BIND(c, selectPaint);
    SL_BIND(c, enablepaintCap);
    SL_BIND(c, clickCapPaint);
    SL_BIND(c, enablePaint);
    SL_BIND(c, rotateBotle);
    SL_BIND(c, rotateBotle2);
    SL_BIND(c, completeColor);
    SL_BIND(c, selectLips);
    SL_BIND(c, click_item2);
    SL_BIND(c, enableobjCap);
    SL_BIND(c, clickSecissor);
    SL_BIND(c, pressCreamBtn);
    SL_BIND(c, doFalse);
    SL_BIND(c, enablbeMirror);
    SL_BIND(c, enableLipBalm);
    SL_BIND(c, moveArrow);
    SL_BIND(c, moveKnife);
    SL_BIND(c, clickKnife);
    SL_BIND(c, lightHaptic);
    SL_BIND(c, enableColor);
    SL_BIND(c, playBlend);
    SL_BIND(c, playBlend2);
    SL_BIND(c, playBlend3);
}

// --- Start and the frame ---------------------------------------------------------

void rainbowScene::OnEnable() {
    if (SoundManager1* sound = SoundManager1::instance.live())
        sound->StopBackgroundMusic();
    else
        log::warning("rainbowScene: no sound manager to stop the music");
}

void rainbowScene::Start() {
    // The flag belongs to the class, so without this reset a melt finished in an earlier play
    // would end the lighter step on the first release.
    lighterComplete = false;
    if (!GameManager2_new::Instance().scene_complete)
        return;
    // A replay: the finished rainbow slime and the end panel at once.
    for (auto* list : {&items, &b1Obj, &moveObj})
        for (const Ref<GameObject>& o : *list)
            show(o, false);
    for (int i = 1; i <= 5; ++i) {
        if (GameObject* o = named("lipstick", i))
            o->setActive(false);
        if (GameObject* o = named("paint", i))
            o->setActive(false);
    }
    for (const Ref<GameObject>* o : {&scissor, &knife, &lighter, &Slime})
        show(*o, false);
    if (GameObject* s = slime2.get()) {
        if (Renderer* r = s->getComponent<Renderer>(); r && rainbow)
            r->setSharedMaterial(rainbow);
    }
    show(canvasIcon, true);
}

// Each flag opens one step's polling: it is raised when that step's object is in place and dropped
// when the step ends, so idle steps cost only a test.
void rainbowScene::Update() {
    if (rotateBottle) {
        // rotateItem1 raises the flag only after click_item has checked itm1, so the index is
        // valid by then.
        GameObject& bottle = *items[itm1 - 1];
        // Pouring waits for the 0.2 s tilt to finish; startPour then checks whether the finger is
        // still down.
        if (Input::getMouseButtonDown(0))
            turnTo(bottle, {-30, 0, -180}, 0.2f).onComplete([this] { startPour(); });
        if (Input::getMouseButtonUp(0)) {
            // 360 degrees is the same upright pose as 0.
            turnTo(bottle, {0, 0, 360}, 0.2f);
            cancelInvoke("createObj1");
        }
    }
    if (lighterOn)
        lighterStep();
    if (pressCream)
        creamStep();
    // Tests the held button, not the press, so a finger can sweep across several pieces.
    if (hitMirror && Input::getMouseButton(0))
        mirrorStep();
    // The exact compare works because countObj rises by one per step, and finalPhase moves it on
    // to 8 so that this runs once.
    if (countObj == 7)
        finalPhase();
    // Once the fade's end sets scene_complete, holding a finger no longer moves the pieces.
    if (mixColor && Input::getMouseButton(0) && !GameManager2_new::Instance().scene_complete)
        finalHold();
}

// --- Locking, unlocking and the camera -----------------------------------------------

void rainbowScene::disableCollider() {
    play(clickS);
    // Every selectable object is locked, not only the chosen one's row, so a second step cannot be
    // picked while one is running.
    for (const Ref<GameObject>& o : moveObj)
        setBoxEnabled(o.get(), false);
    for (int i = 1; i <= 5; ++i) {
        setBoxEnabled(named("lipstick", i), false);
        setBoxEnabled(named("paint", i), false);
    }
    for (const Ref<GameObject>& o : items)
        setBoxEnabled(o.get(), false);
}

void rainbowScene::enableItems() {
    for (const Ref<GameObject>& o : moveObj)
        setBoxEnabled(o.get(), true);
    for (int i = 1; i <= 5; ++i) {
        setBoxEnabled(named("lipstick", i), true);
        setBoxEnabled(named("paint", i), true);
    }
    // Bead bottles stay locked after their step: click_item destroyed their boxes, and
    // setBoxEnabled skips an object without one.
    for (const Ref<GameObject>& o : items)
        setBoxEnabled(o.get(), true);
    // One bead bottle, one paint, one lipstick and four tools make 7. A step must therefore reach
    // moveCam2 exactly once, or the final phase would come early or not at all.
    countObj += 1;
}

// Brings the camera close for work on the chosen object; moveCam2 is its counterpart.
void rainbowScene::moveCam1() {
    moveTo(*cam, {-1.4f, 15.45f, 7}, 0.5f);
}

// Ends a step. Unlocking waits for the camera to arrive, so nothing can be picked during the 0.5 s
// move.
void rainbowScene::moveCam2() {
    moveTo(*cam, {-2.02f, 22.5f, 13.01f}, 0.5f).onComplete([this] { enableItems(); });
}

// --- First row: the bead bottle -------------------------------------------------------

void rainbowScene::click_item(std::string number) {
    int n = 0;
    if (!parseNumber(number, 5, n, "click_item"))
        return;
    // Checked before any state changes, so a bad number leaves the row selectable.
    if (!items.has(n - 1)) {
        log::warning("rainbowScene.click_item: no bead bottle " + number);
        return;
    }
    // itm1 counts from 1; the lists are indexed with itm1 - 1.
    itm1 = n;
    for (int i = 0; i < items.count(); ++i) {
        GameObject* item = items[i].get();
        if (BoxCollider* box = boxOf(item)) {
            // Destroyed, not disabled: enableItems switches boxes back on after every step, and
            // only one bead bottle may be used.
            destroy(box);
            if (i != n - 1)
                moveTo(*item, kAsideFirstRow, 0.5f);
        }
    }
    moveTo(*items[n - 1], kFront, 0.5f).onComplete([this] { enablebottle(); });
    count1 = 0;
    disableCollider();
    Haptics::light();
}

void rainbowScene::enablebottle() {
    // The lid's collider goes on at the end of the bottle's move, when the bottle already stands
    // in front.
    setEnabledOn<Collider>(cap[itm1 - 1].get(), true);
    moveCam1();
}

void rainbowScene::clickCap1() {
    if (!cap.has(itm1 - 1))
        return;
    GameObject& lid = *cap[itm1 - 1];
    // clickCap1 moves the lid under the controller, so that parent marks a lid already taken off,
    // and a second tap cannot start the step again.
    if (lid.transform().parent() == &transform())
        return;  // already off
    // Away from the bottle, the lid no longer follows its turns and drags.
    lid.transform().setParent(&transform());
    setEnabledOn<Collider>(&lid, false);
    // Read after the change of parent, because moveTo works in the new parent's space.
    Vec3 p = lid.transform().localPosition();
    moveTo(lid, {30, -30, p.z}, 0.5f).onComplete([this] { rotateItem1(); });
    play(hitS);
}

void rainbowScene::rotateItem1() {
    setDragEnabled(items[itm1 - 1].get(), true);
    rotateBottle = true;
}

void rainbowScene::startPour() {
    // Guards the 0.2 s between press and tilt: the finger may have lifted, the last bead may have
    // fallen, or an earlier tap's repeat may still be running, and a second repeat would double
    // the flow.
    if (rotateBottle && Input::getMouseButton(0) && !isInvoking("createObj1"))
        invokeRepeating("createObj1", 0, 0.1f);
}

void rainbowScene::createObj1() {
    GameObject& bottle = *items[itm1 - 1];
    // Calls with count1 from 0 to 39 make a bead, forty in all, or about 4 s of holding at one
    // every 0.1 s.
    if (count1 <= 39) {
        GameObject& bead = *instantiate(*b1Obj[itm1 - 1], &bottle.transform());
        // The place is set in the bottle's space, at its mouth, and the bead then moves under objP
        // so that it stays behind when the bottle leaves.
        bead.transform().setLocalPosition({Random::range(-0.3f, 0.4f), 1, 0});
        bead.transform().setParent(&objP->transform());
        bead.setActive(true);
        // The random sideways force spreads the beads; the downward one adds to gravity.
        makeFalling(bead).addForce({Random::range(-40.0f, 40.0f), -60, 0});
        count1 += 1;
        Haptics::light();
        playWithRandomPitch(seqS, 0.7f, 1.4f);
    }
    // Tested after the bead is made, so the call that makes the fortieth also ends the step.
    if (count1 > 39) {
        cancelInvoke("createObj1");
        rotateBottle = false;
        setDragEnabled(&bottle, false);
        // With rotateBottle down, Update no longer rights the bottle on release, so it is done
        // here.
        turnTo(bottle, {0, 0, 360}, 0.2f);
        Vec3 p = bottle.transform().localPosition();
        moveTo(bottle, {-30, p.y, p.z}, 0.5f).onComplete([this] { moveCam2(); });
    }
}

// --- The paint bottle ----------------------------------------------------------------

GameObject* rainbowScene::chosenPaint() const {
    // Valid only during the paint step: selectLips later stores the lipstick's number in the same
    // paintVal.
    return named("paint", paintVal);
}
GameObject* rainbowScene::chosenLipstick() const {
    return named("lipstick", paintVal);
}

void rainbowScene::selectPaint(std::string number) {
    int n = 0;
    if (!parseNumber(number, 5, n, "selectPaint"))
        return;
    GameObject* chosen = named("paint", n);
    if (!chosen) {
        log::warning("rainbowScene.selectPaint: no paint bottle " + number);
        return;
    }
    // State changes only after the bottle is known to exist. lipstickStep_ tells enablepaintCap
    // which of the two holders of number paintVal to open.
    paintVal = n;
    lipstickStep_ = false;
    for (int i = 1; i <= 5; ++i) {
        GameObject* bottle = named("paint", i);
        if (!bottle)
            continue;
        setBoxEnabled(bottle, false);
        // enableItems will switch these boxes on again, so it is the missing button that keeps a
        // second paint from being chosen.
        removeFrom<PressableButton>(bottle);
        if (i != n)
            moveTo(*bottle, kAsideBottles, 0.5f);
    }
    moveTo(*chosen, kFront, 0.5f).onComplete([this] { enablepaintCap(); });
    count1 = 0;
    // Stays off while paint is poured; completeColor switches it on again.
    setEnabledOn<MeshCollider>(slime2.get(), false);
    disableCollider();
}

void rainbowScene::enablepaintCap() {
    // Shared by two steps: with paintVal 3 it opens "pcap3" under "lipstick3" in the lipstick
    // step, and under "paint3" otherwise.
    GameObject* holder = lipstickStep_ ? chosenLipstick() : chosenPaint();
    if (holder) {
        if (Transform* lid = holder->transform().find("pcap" + std::to_string(paintVal)))
            setEnabledOn<Collider>(&lid->gameObject(), true);
    }
    moveCam1();
}

void rainbowScene::clickCapPaint(GameObject* capObject) {
    if (!capObject)
        return;
    Transform* holder = capObject->transform().parent();
    // The holder's name must be read before the cap changes parent below. Finding "paint" at
    // position 0 makes this a prefix test: "paint4" passes, "lipstick4" does not.
    const bool paintCap = holder && holder->gameObject().name().rfind("paint", 0) == 0;
    capObject->transform().setParent(&transform());
    setEnabledOn<Collider>(capObject, false);
    // Without its button the cap cannot be pressed a second time as it slides away.
    removeFrom<PressableButton>(capObject);
    Vec3 p = capObject->transform().localPosition();
    Tween away = moveTo(*capObject, {30, p.y, p.z}, 0.5f);
    // Only a paint cap leads on to pouring; the lipstick step goes on through the lighter tweens
    // set up in selectLips.
    if (paintCap)
        away.onComplete([this] { enablePaint(); });
    play(hitS);
}

void rainbowScene::enablePaint() {
    GameObject* bottle = chosenPaint();
    setDragEnabled(bottle, true);
    // Both finger events go on with the drag, and completeColor switches the same set off.
    setEnabledOn<FingerDownEvent>(bottle, true);
    setEnabledOn<FingerUpEvent>(bottle, true);
}

void rainbowScene::rotateBotle() {
    GameObject* bottle = chosenPaint();
    if (!bottle)
        return;
    GameObject* stream = named("part", paintVal);
    if (stream)
        if (auto* particles = stream->getComponent<ParticleSystem>())
            particles->play();
    GameObject* target = named("RaycastObject", paintVal);
    // The pourer paints only while this surface is on, so it is opened together with the pourer.
    setEnabledOn<StickySurface>(target, true);
    if (Camera* camera = Camera::main()) {
        if (auto* pourer = camera->gameObject().getComponent<RaycastingScript>()) {
            pourer->color = colors.has(paintVal - 1) ? colors[paintVal - 1] : Color::white();
            // The target or the stream may be null here; the pourer tests both each frame and then
            // paints nothing, while the bottle still tips.
            pourer->target.reset(target);
            pourer->source.reset(stream);
            pourer->setEnabled(true);
        }
    }
    play(liquidS);
    turnTo(*bottle, {0, 0, -180}, 0.1f);
    // Started on every tip, so several waits can run at once; enableColor sorts that out with
    // enableNext.
    startRoutine(enableColor());
}

// Stops the stream and the sound but leaves the pourer enabled; it paints only while a finger is
// down, and completeColor disables it.
void rainbowScene::rotateBotle2() {
    if (GameObject* stream = named("part", paintVal))
        if (auto* particles = stream->getComponent<ParticleSystem>())
            particles->stop();
    if (GameObject* bottle = chosenPaint())
        turnTo(*bottle, {0, 0, 360}, 0.1f);
    stop(liquidS);
}

// Shows Next 5 s after the first tip, whether or not the finger stays down. With tips at 0 s and 3
// s, the wait ending at 5 s shows it and clears enableNext, and the one ending at 8 s does
// nothing.
Routine rainbowScene::enableColor() {
    co_await waitSeconds(5);
    if (enableNext) {
        show(Next, true);
        enableNext = false;
    }
}

void rainbowScene::completeColor() {
    show(Next, false);
    GameObject* bottle = chosenPaint();
    if (bottle) {
        setDragEnabled(bottle, false);
        setEnabledOn<FingerDownEvent>(bottle, false);
        setEnabledOn<FingerUpEvent>(bottle, false);
        // The finger events were just switched off, so the pour is stopped here instead of being
        // left to a release.
        rotateBotle2();
        Vec3 p = bottle->transform().localPosition();
        moveTo(*bottle, {-30, p.y, p.z}, 0.5f).onComplete([this] { moveCam2(); });
    }
    stop(liquidS);
    setEnabledOn<MeshCollider>(slime2.get(), true);
    // Disabling the surface also disables its canvas, so paint that lands late leaves no mark.
    setEnabledOn<StickySurface>(named("RaycastObject", paintVal), false);
    if (Camera* camera = Camera::main())
        setEnabledOn<RaycastingScript>(&camera->gameObject(), false);
}

// --- The lipstick and the lighter ----------------------------------------------------------

void rainbowScene::selectLips(std::string number) {
    int n = 0;
    if (!parseNumber(number, 5, n, "selectLips"))
        return;
    GameObject* chosen = named("lipstick", n);
    if (!chosen) {
        log::warning("rainbowScene.selectLips: no lipstick " + number);
        return;
    }
    paintVal = n;
    for (int i = 1; i <= 5; ++i) {
        GameObject* lipstick = named("lipstick", i);
        if (!lipstick)
            continue;
        // Destroyed so that enableItems cannot make a second lipstick selectable.
        if (BoxCollider* box = boxOf(lipstick))
            destroy(box);
        if (i != n)
            moveTo(*lipstick, kAsideBottles, 0.5f);
    }
    // Must be set before the move ends, since enablepaintCap reads it then.
    lipstickStep_ = true;
    moveTo(*chosen, {0.48f, 6.37f, -1.41f}, 0.5f).onComplete([this] { enablepaintCap(); });
    turnTo(*chosen, {0, 0, 80}, 0.2f).delay(0.7f);
    // The lighter comes in on a timer: a 0.7 s delay and a 0.5 s move make it usable 1.2 s after
    // the choice.
    moveTo(*lighter, {-1.56f, 3.8f, -1.39f}, 0.5f).delay(0.7f).onComplete([this] {
        lighterOn = true;
        setEnabledOn<FingerDrag>(lighter.get(), true);
    });
    count1 = 0;
    if (GameObject* melt = colorPart.get()) {
        // partClr is matched by the lipstick's number; without an entry the fluid keeps the colour
        // it has.
        if (auto* fluid = melt->getComponent<FluidEmitter>(); fluid && partClr.has(n - 1))
            fluid->setColor(partClr[n - 1]);
    }
    disableCollider();
}

// The press lights the flame and the release puts it out. Progress is made in partHit, which
// counts the flame's particles and raises lighterComplete.
void rainbowScene::lighterStep() {
    if (Input::getMouseButtonDown(0)) {
        tween::moveLocalY(lighterBtn->transform(), 2.6f, 0.1f).ease(Ease::Linear);
        if (ParticleSystem* flame = part1.get())
            flame->play();
        play(lighterS);
        play(lighterFlame);
    }
    if (Input::getMouseButtonUp(0)) {
        tween::moveLocalY(lighterBtn->transform(), 3.4f, 0.1f).ease(Ease::Linear);
        if (ParticleSystem* flame = part1.get())
            flame->stop();
        stop(lighterFlame);
        // The step ends on a release, never under a held finger; complete1 lets that happen once.
        if (lighterComplete && complete1)
            endLighterStep();
    }
}

void rainbowScene::endLighterStep() {
    setEnabledOn<FingerDrag>(lighter.get(), false);
    // The camera starts back after 1 s: 0.5 s of delay and 0.5 s of sliding away.
    if (GameObject* lipstick = chosenLipstick())
        moveTo(*lipstick, {20, 6.37f, -1.41f}, 0.5f).delay(0.5f).onComplete([this] { moveCam2(); });
    Vec3 p = lighter->transform().localPosition();
    moveTo(*lighter, {-22.89f, 4.37f, p.z}, 0.5f).delay(0.5f);
    complete1 = false;
    if (ParticleSystem* flame = part1.get())
        flame->stop();
    stop(lighterFlame);
    // Stops Update from polling the lighter, so later taps in other steps do not light it.
    lighterOn = false;
    if (GameObject* melt = colorPart.get())
        if (auto* fluid = melt->getComponent<FluidEmitter>())
            fluid->setEmitting(false);
}

// --- Second row --------------------------------------------------------------------------

void rainbowScene::click_item2(std::string number) {
    int n = 0;
    if (!parseNumber(number, 4, n, "click_item2"))
        return;
    if (!moveObj.has(n - 1)) {
        log::warning("rainbowScene.click_item2: no tool " + number);
        return;
    }
    itm2 = n;
    for (const Ref<GameObject>& o : moveObj)
        setBoxEnabled(o.get(), false);
    play(clickS);
    disableCollider();
    GameObject& tool = *moveObj[n - 1];
    // Each tool slides to its own place, and the end of that move opens its step. parseNumber let
    // through only 1 to 4, so the default case is tool 4.
    switch (n) {
        case 1:
            moveTo(tool, kFront, 0.5f).onComplete([this] { enableobjCap(); });
            break;
        case 2:
            moveTo(tool, {-2.33f, 4.85f, -2.4f}, 0.5f).onComplete([this] { enablbeMirror(); });
            break;
        case 3:
            moveTo(tool, {-2.33f, 4.23f, -2.61f}, 0.5f).onComplete([this] { enableLipBalm(); });
            break;
        default:
            moveTo(tool, {1.29f, 4.85f, -0.84f}, 0.5f).onComplete([this] { moveKnife(); });
            break;
    }
}

void rainbowScene::enableobjCap() {
    moveTo(*scissor, {-2.54f, 6.454f, 0.924f}, 0.5f);
    turnTo(*scissor, {0, 225, 25}, 0.5f);
    tween::scale(scissor->transform(), 0.5f, 0.5f).ease(Ease::Linear);
    moveCam1();
    // The button appears as the three 0.5 s scissor tweens end, so a cut cannot start from a
    // half-way pose.
    tween::delayedCall(*this, 0.5f, [this] { show(scissorBtn, true); });
}

void rainbowScene::clickSecissor() {
    if (GameObject* handle = hanle.get())
        TweenPreset::restartOn(*handle);
    moveTo(*scissor, {-4.05f, 6.26f, -0.86f}, 0.7f);
    // Hiding the button keeps a second tap from starting playBlend twice on the same piece.
    show(scissorBtn, false);
    play(knifeCut);
    startRoutine(playBlend());
}

Routine rainbowScene::playBlend() {
    // Adds 2 per frame, so a cut from 0 takes 50 frames, a little under a second at 60 frames per
    // second.
    while (blendOf(cutpiece) < 100) {
        setBlend(cutpiece, blendOf(cutpiece) + 2);
        co_await nextFrame();
    }
    co_await waitSeconds(0.1f);
    if (GameObject* handle = hanle.get())
        TweenPreset::restartOn(*handle);
    if (SkinnedMeshRenderer* piece = cutpiece.get()) {
        // Taken off the tool, the cut piece can slide away while the tool turns and moves on its
        // own.
        piece->gameObject().transform().setParent(&transform());
        tween::moveLocalX(piece->gameObject().transform(), -40, 2).ease(Ease::Linear);
    }
    moveTo(*scissor, {-50, 6.26f, -0.86f}, 2);
    GameObject& tool = *moveObj[0];
    turnTo(tool, {0, -85, 0}, 0.5f);
    moveTo(tool, {-0.2f, 2.39f, -1.41f}, 0.5f).onComplete([this] { show(creamBtn, true); });
}

// Starts the squeeze that Update carries on through creamStep; doFalse is its counterpart and must
// follow, or the haptic repeat keeps running.
void rainbowScene::pressCreamBtn() {
    pressCream = true;
    play(liquidS2);
    // The check prevents a second repeat when the press comes again before doFalse.
    if (!isInvoking("lightHaptic"))
        invokeRepeating("lightHaptic", 0, 0.1f);
}

void rainbowScene::doFalse() {
    pressCream = false;
    stop(liquidS2);
    cancelInvoke("lightHaptic");
    Haptics::stop();
}

void rainbowScene::lightHaptic() {
    Haptics::light();
}

void rainbowScene::creamStep() {
    // Adds 0.4 per frame, so from 0 it takes about 218 frames of holding, some 3.6 s at 60 frames
    // per second. creamVal is kept between presses, so the squeeze can be done in parts.
    if (creamVal < 87) {
        creamVal += 0.4f;
        setBlend(creamBlend, creamVal);
        setBlend(creamTube, creamVal);
    }
    if (creamVal < 87)
        return;
    show(creamBtn, false);
    // Under objP the cream stays with the bowl when its tool slides away.
    if (SkinnedMeshRenderer* cream = creamBlend.get())
        cream->gameObject().transform().setParent(&objP->transform());
    moveTo(*moveObj[0], {40, 2.39f, -1.41f}, 0.8f).onComplete([this] { moveCam2(); });
    // Ends the squeeze without waiting for a release. It also clears pressCream, so this ending,
    // and its camera move, runs once.
    doFalse();
}

void rainbowScene::enablbeMirror() {
    turnTo(*moveObj[1], {0, 90, 85}, 0.5f);
    hitMirror = true;
    moveCam1();
}

void rainbowScene::mirrorStep() {
    Camera* camera = Camera::main();
    RaycastHit hit;
    // Only the first collider within 100 units counts, so a piece covered by another object is not
    // reached.
    if (!camera || !Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit, 100))
        return;
    GameObject* piece = hit.object();
    if (!piece || !piece->compareTag("mirror"))
        return;
    makeFalling(*piece);
    piece->transform().setParent(&objP->transform());
    tween::scale(piece->transform(), Vec3{0.29f, 0.4f, 0.15f}, 0.1f).ease(Ease::Linear);
    // The new tag keeps a held finger from counting the piece again, and finalPhase uses it to
    // find the pieces to freeze.
    piece->setTag("hitmirror");
    mirrorVal += 1;
    playWithRandomPitch(hitS, 0.5f, 1.4f);
    Haptics::light();
    // The scene needs at least 31 pieces tagged "mirror", or this step cannot end. Setting 32
    // afterwards keeps the exact compare from matching again.
    if (mirrorVal == 31) {
        hitMirror = false;
        moveTo(*moveObj[1], {-30.33f, 4.85f, -3.4f}, 0.5f).onComplete([this] { moveCam2(); });
        mirrorVal = 32;
    }
}

void rainbowScene::enableLipBalm() {
    moveTo(*arrow, {0.73f, 0.2f, -1.14f}, 0.5f).onComplete([this] { show(arrowBtn, true); });
    moveCam1();
}

void rainbowScene::moveArrow() {
    // arrowVal runs from 0 to 5, one value per slice, so balmBlend needs six entries and arrowPos
    // five.
    if (arrowVal > 5)
        return;
    Vec3 to = arrowVal == 0 ? Vec3{-0.7f, 0.068f, -1.124f} : arrowPos[arrowVal - 1];
    moveTo(*arrow, to, 1.45f);
    play(arrowS);
    // Hidden until playBlend2 has finished, so two cuts never share the same arrowVal.
    show(arrowBtn, false);
    if (!isInvoking("lightHaptic"))
        invokeRepeating("lightHaptic", 0, 0.1f);
    startRoutine(playBlend2());
}

Routine rainbowScene::playBlend2() {
    // Taken once at the start, so the whole cut works on the same slice.
    const Ref<SkinnedMeshRenderer> slice = balmBlend[arrowVal];
    float weight = 0;
    while (weight < 100) {
        weight += 2;
        setBlend(slice, weight);
        co_await waitSeconds(0.001f);
    }
    if (SkinnedMeshRenderer* s = slice.get()) {
        GameObject& piece = s->gameObject();
        // The slice leaves the tool for objP before it falls, so it stays in the bowl when the
        // tool moves away.
        piece.transform().setParent(&objP->transform());
        Rigidbody& body = makeFalling(piece);
        tween::scale(piece.transform(), Vec3{0.07f, 0.1f, 0.09f}, 0.5f).ease(Ease::Linear);
        body.addForce({0, 0, -30});
        body.addForce({-20, 0, 0});
    }
    co_await waitSeconds(0.9f);
    // True on the sixth slice, at arrowVal 5: the button stays hidden and the tool leaves. Earlier
    // slices go on to the next one.
    if (arrowVal > 4) {
        show(arrowBtn, false);
        moveTo(*moveObj[2], {30, 4.85f, -3.4f}, 0.5f).onComplete([this] { moveCam2(); });
    } else {
        moveTo(*arrow, arrowPos[arrowVal], 0.2f);
        // Advanced before the button returns, so the next press cuts the next slice.
        arrowVal += 1;
        co_await waitSeconds(0.2f);
        show(arrowBtn, true);
    }
    stop(arrowS);
    cancelInvoke("lightHaptic");
    Haptics::stop();
}

void rainbowScene::moveKnife() {
    // The button waits for the knife to arrive, and the camera closes in at the same moment.
    moveTo(*knife, {-0.33f, 6.79f, -0.8f}, 0.5f).onComplete([this] {
        show(knifeBtn, true);
        moveCam1();
    });
    turnTo(*knife, {181.457f, -175.5f, -85.215f}, 0.5f);
}

void rainbowScene::clickKnife() {
    moveTo(*knife, {0.85f, 6.89f, -0.89f}, 0.65f);
    // Hidden for good in this step, so playBlend3 runs once.
    show(knifeBtn, false);
    play(knifeCut);
    startRoutine(playBlend3());
}

Routine rainbowScene::playBlend3() {
    while (blendOf(packBlend) < 100) {
        setBlend(packBlend, blendOf(packBlend) + 2);
        co_await waitSeconds(0.001f);
    }
    co_await waitSeconds(0.1f);
    moveTo(*knife, {34, 6.89f, -0.89f}, 0.75f);
    turnTo(*knife, {181.457f, -175.5f, -85.215f}, 0.5f);
    // The heap starts to grow 1 s later, over 2 s, while the routine below goes on with the
    // pouring.
    if (SkinnedMeshRenderer* heap = sandSlime.get())
        tween::scale(heap->gameObject().transform(), Vec3{0.13f, 0.62f, 0.29f}, 2)
            .ease(Ease::Linear)
            .delay(1);
    GameObject& tool = *moveObj[3];
    moveTo(tool, {1.29f, 3.97f, -2.57f}, 0.5f);
    co_await waitSeconds(0.3f);
    for (const Ref<ParticleSystem>* burst : {&part2, &part3})
        if (ParticleSystem* p = burst->get())
            p->play();
    play(sandS);
    if (!isInvoking("lightHaptic"))
        invokeRepeating("lightHaptic", 0, 0.1f);
    co_await waitSeconds(0.1f);
    // From 0 this makes 99 steps of 0.05 s, about 5 s of pouring. A missing sandblend reads as
    // 100, so the loop is skipped.
    for (float weight = blendOf(sandblend); weight < 99;) {
        weight += 1;
        setBlend(sandblend, weight);
        // The same weight drives both shapes, so the pack empties as the heap on the slime forms.
        setBlend(sandSlime, weight);
        co_await waitSeconds(0.05f);
    }
    co_await waitSeconds(0.5f);
    stop(sandS);
    cancelInvoke("lightHaptic");
    Haptics::stop();
    moveTo(tool, {30, 3.97f, -2.57f}, 0.5f).onComplete([this] { moveCam2(); });
}

// --- The final phase -------------------------------------------------------------------------

void rainbowScene::finalPhase() {
    moveTo(*cam, {-1.4f, 12.74f, 6.8f}, 0.5f);
    // From the next test in Update on, a held finger runs finalHold.
    mixColor = true;
    if (Camera* camera = Camera::main()) {
        setEnabledOn<MeshDeformerInput>(&camera->gameObject(), true);
        // The pourer goes off so that stirring with a held finger cannot paint.
        setEnabledOn<RaycastingScript>(&camera->gameObject(), false);
    }
    setEnabledOn<MeshDeformer>(Slime.get(), true);
    setEnabledOn<MeshDeformer>(slime2.get(), true);
    // slime2's mesh collider is a static one, which is never convex here.
    for (const Ref<SkinnedMeshRenderer>& slice : balmBlend) {
        if (SkinnedMeshRenderer* s = slice.get()) {
            // playBlend2 gave the slices a body; with body and box gone they no longer fall or
            // collide, and only move along with objP.
            removeFrom<Rigidbody>(&s->gameObject());
            removeFrom<BoxCollider>(&s->gameObject());
        }
    }
    // Takes countObj past the value Update compares with, so this phase is set up once.
    countObj = 8;
    for (const char* tag : {"hitmirror", "sequines"})
        for (GameObject* piece : Engine::current().findAllWithTag(tag))
            freeze(*piece);
}

// Runs on every held frame. Each call sinks the pieces a little further into the slime, while the
// two colour fades are started only by the first.
void rainbowScene::finalHold() {
    Transform& holder = objP->transform();
    tween::moveLocal(holder, holder.localPosition() - Vec3{0, 0.01f, 0}, 0.1f).ease(Ease::Linear);
    if (fadesStarted_)
        return;
    // Set before the fades start, so later held frames cannot restart them; they then run their 10
    // s even if the finger lifts.
    fadesStarted_ = true;
    // "newslime" must exist and have a renderer: the end of its fade is what shows the end panel
    // and marks the scene complete.
    if (GameObject* fresh = find("newslime")) {
        if (Renderer* r = fresh->getComponent<Renderer>()) {
            Material* m = r->material();
            tween::fade(
                *fresh, [m] { return m->color; }, [m](Color c) { m->color = c; }, 1, 10)
                .ease(Ease::Linear)
                .onComplete([this] {
                    show(canvasIcon, true);
                    // Start reads this on the next visit and goes straight to the finished slime.
                    GameManager2_new::Instance().scene_complete = true;
                });
        }
    }
    // The old slime fades out over the same 10 s, so the two cross-fade.
    if (GameObject* old = Slime.get()) {
        if (Renderer* r = old->getComponent<Renderer>()) {
            Material* m = r->material();
            tween::fade(
                *old, [m] { return m->color; }, [m](Color c) { m->color = c; }, 0, 10)
                .ease(Ease::Linear);
        }
    }
}

SL_REGISTER(rainbowScene);
