/*
 * Lets the child carry an ingredient to the bowl and then plays its pour. A press stores the grab
 * offset, a drag applies it, and a release compares the item's position with a rectangle: inside,
 * the routine for ItemsType starts; outside, the item goes back. The pour routines share helpers
 * for the bowl layer and the particles and finish in CompleteCheck, which acts once per item and
 * triggers whatever comes next. The ButterClick type is not dragged; it counts taps on a tray and
 * reaches CompleteCheck from there.
 */
#include "game/activities/diy/MixingItems.h"

#include <algorithm>

#include "game/activities/diy/cs2dButton.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics2d/collider2d.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_fields.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

// --- Notification ------------------------------------------------------------

int MixingItems::Notification::subscribe(std::function<void()> handler) {
    // The handler is stored under the current id and that same id is returned before the counter
    // moves on, so the caller holds the key that unsubscribe needs.
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void MixingItems::Notification::unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// Calls the handlers as they stood when the raise began: one removed by an earlier handler still
// runs this time, and one added waits for the next raise.
void MixingItems::Notification::raise() const {
    auto handlers = handlers_;  // a handler may subscribe or unsubscribe
    for (auto& h : handlers)
        h.second();
}

// --- Scene data ----------------------------------------------------------------

void MixingItems::describe(ClassBuilder<MixingItems>& c) {
    SL_BIND(c, ItemsType);
    SL_BIND(c, onEvent1);
    SL_BIND(c, onEvent2);
    SL_BIND(c, onEvent3);
    SL_BIND(c, onEvent4);
    SL_BIND(c, isIAmFirst);
    SL_BIND(c, ItemOldPosToGoBack);
    SL_BIND(c, BackEase);
    SL_BIND(c, ItemScaleToHint);
    SL_BIND(c, isObjectHaveShadow);
    SL_BIND(c, Shadow);
    SL_BIND(c, isChangeObjectImage);
    SL_BIND(c, ChangeImage);
    SL_BIND(c, isObjectItemOffonDown);
    SL_BIND(c, DownObjectOff);
    SL_BIND(c, isOnDownSoundPlay);
    SL_BIND(c, mouseDownItemSound);
    SL_BIND(c, XArea);
    SL_BIND(c, YArea);
    SL_BIND(c, isItemPosAreaObject);
    SL_BIND(c, itemposAreaObj);
    SL_BIND(c, ItemPositionInArea);
    SL_BIND(c, itemRotateValue);
    SL_BIND(c, isrotateLeft);
    SL_BIND(c, isPlayJugAnimation);
    SL_BIND(c, JugAnim);
    SL_BIND(c, jugAnimBool);
    SL_BIND(c, ChangeSpriteofItem);
    SL_BIND(c, selectMoveScale);
    SL_BIND(c, isItemLayerUp);
    SL_BIND(c, BowlItemLayerToScaleup);
    SL_BIND(c, scaleUpTime);
    SL_BIND(c, scaleupEase);
    SL_BIND(c, BowlItemLayerToMove);
    SL_BIND(c, ItemMovePosition);
    SL_BIND(c, moveupTime);
    SL_BIND(c, moveupEase);
    SL_BIND(c, selectMoveScaledown);
    SL_BIND(c, isItemLayerDown);
    SL_BIND(c, PowderItemLayerDown);
    SL_BIND(c, scaleDownTime);
    SL_BIND(c, scaleDownEase);
    SL_BIND(c, BowlItemLayerToMovedown);
    SL_BIND(c, ItemMovePositiondown);
    SL_BIND(c, movedowntime);
    SL_BIND(c, movedownEase);
    SL_BIND(c, isParticlePlay);
    SL_BIND(c, ItemParticle);
    SL_BIND(c, isItemSoundPlay);
    SL_BIND(c, ItemSound);
    SL_BIND(c, IsClickAble);
    SL_BIND(c, TryeButterPiece);
    SL_BIND(c, bowlForParent);
    SL_BIND(c, OutFromScreen);
    SL_BIND(c, onCompleteCall);
    SL_BIND(c, reciverObject);
    SL_BIND(c, MethodName);
    SL_BIND(c, nextItem);
    SL_BIND(c, itemPos);
    SL_BIND(c, isEndParticlePlay);
    SL_BIND(c, partic);
    SL_BIND(c, isPlaySoundOnEndActivity);
    SL_BIND(c, endSound);
    SL_BIND(c, totalClicks);
    SL_BIND(c, oneTimeonly);
    // Methods are bound as well because they are reached by name: the tray button holds
    // "OnClickAddButter" as a string, startPour starts the pours by string and MilkActivity does
    // the same with "PlayLayerAnim". A rename has to change both places.
    SL_BIND(c, OnClickAddButter);
    SL_BIND(c, CompleteCheck);
    SL_BIND(c, MilkActivity);
    SL_BIND(c, PowderBowlActive);
    SL_BIND(c, SaltAndSuger);
    SL_BIND(c, DropFromTray);
    SL_BIND(c, PlayLayerAnim);
}

// --- Lifecycle -------------------------------------------------------------------

void MixingItems::Awake() {
    // The flag is bound to scene data, so clearing it here keeps a saved true from blocking
    // CompleteCheck.
    oneTimeonly = false;
}

void MixingItems::Start() {
    if (isIAmFirst)
        tween::moveLocal(transform(), ItemOldPosToGoBack, 1).delay(0.5f).ease(BackEase);
    // An item at scale 1 swings between 1 and 1.1 in x and y without end, until OnMouseDown pauses
    // it.
    if (ItemScaleToHint) {
        const Vec3 s = transform().localScale();
        tween::scale(transform(), Vec3{s.x + 0.1f, s.y + 0.1f, 0}, 1)
            .ease(Ease::InCirc)
            .loops(-1, LoopType::Yoyo);
    }
    // playOnce looks for its source on this object, so one is added when a clip is set and none
    // exists.
    if ((ItemSound || mouseDownItemSound) && !getComponent<AudioSource>())
        gameObject().addComponent<AudioSource>()->setPlayOnAwake(false);
    // The tray is taken to be the parent of piece 0, so that piece must already be its child when
    // Start runs.
    if (IsClickAble) {
        GameObject* first = TryeButterPiece.has(0) ? TryeButterPiece[0].get() : nullptr;
        Transform* tray = first ? first->transform().parent() : nullptr;
        if (!tray) {
            log::warning("MixingItems on \"" + gameObject().name() +
                         "\": no TryeButterPiece[0] on a tray; the tray cannot be tapped");
        } else {
            auto* button = tray->gameObject().addComponent<cs2dButton>();
            button->targetObject.reset(&tray->gameObject());
            button->ActionUp = "OnClickAddButter";
        }
    }
}

// --- The finger ---------------------------------------------------------------------

Vec3 MixingItems::touchWorldPoint() const {
    // Press and drag both use screenPoint.z as the depth, so an offset taken at the press still
    // fits during the drag. Without a main camera this throws instead of returning a made-up
    // point.
    Camera* camera = Camera::main();
    if (!camera)
        throw MissingReference("an ingredient needs a main camera");
    const Vec3 touch = Input::mousePosition();
    return camera->screenToWorldPoint({touch.x, touch.y, screenPoint.z});
}

void MixingItems::OnMouseDown() {
    // Keeps the grabbed spot under the finger. With the item at x 2 and the finger at 1.5 the
    // offset is 0.5, so moving the finger to 3 puts the item at 3.5 instead of snapping its centre
    // to the finger.
    offset = transform().position() - touchWorldPoint();
    App::setCursorVisible(true);
    if (!ActionDownEvent.empty())
        ActionDownEvent.raise();
    // The pause covers the other tweens on this transform too, so with the hint on, an entry slide
    // still under way is held as well.
    if (ItemScaleToHint)
        tween::pauseAll(transform());
    if (isObjectHaveShadow && Shadow)
        tween::scale(Shadow->transform(), 0, 0.2f).ease(Ease::InBack);
    // Entry 1 is the held look. missedDrop puts entry 0 back; startPour does not.
    if (isChangeObjectImage && ChangeImage.has(1))
        setSprite(ChangeImage[1]);
    if (isObjectItemOffonDown && DownObjectOff)
        DownObjectOff->setActive(false);
    if (isOnDownSoundPlay)
        playOnce(mouseDownItemSound);
    callBoundOperations(*this, onEvent1);
}

void MixingItems::OnMouseDrag() {
    const Vec3 w = touchWorldPoint();
    // A tap tray stays where it is, but listeners still hear of the move.
    if (ItemsType != objItemTypes::ButterClick)
        transform().setPosition(w + offset);
    if (!ActionMoveEvent.empty())
        ActionMoveEvent.raise();
}

void MixingItems::OnMouseUp() {
    App::setCursorVisible(true);
    if (!ActionUpEvent.empty())
        ActionUpEvent.raise();
    if (ItemsType != objItemTypes::ButterClick) {
        if (releasedInZone())
            startPour();
        else
            missedDrop();
    }
    // Runs after a hit, a miss or a tray tap alike. A pour started above is still under way at
    // this point, so onEvent2 does not mark its end.
    callBoundOperations(*this, onEvent2);
}

// Tests the item's own world position, not the finger's. In each area x is the lower limit and y
// the upper, both exclusive: with XArea {-2, 2} an item at 1.9 is inside and one at exactly 2 is
// not.
bool MixingItems::releasedInZone() const {
    const Vec3 p = transform().position();
    return XArea.x < p.x && p.x < XArea.y && YArea.x < p.y && p.y < YArea.y;
}

void MixingItems::startPour() {
    // Switched off before the pour so that a new press cannot drag the item while tweens move it;
    // the pour routines leave it off.
    disableOwnCollider();
    switch (ItemsType) {
        case objItemTypes::Liquied:
            startRoutine("MilkActivity");
            break;
        case objItemTypes::PowderBowl:
            startRoutine("PowderBowlActive");
            break;
        case objItemTypes::SaltandSuger:
            startRoutine("SaltAndSuger");
            break;
        case objItemTypes::Butter:
            startRoutine("DropFromTray");
            break;
        // OnMouseUp keeps this type away from here, so there is nothing to start.
        case objItemTypes::ButterClick:
            break;
    }
}

void MixingItems::missedDrop() {
    tween::moveLocal(transform(), ItemOldPosToGoBack, 0.4f).ease(BackEase);
    // The delay equals the 0.4 s of the way back, so the shadow grows again once the item has
    // arrived.
    if (isObjectHaveShadow && Shadow)
        tween::scale(Shadow->transform(), 1, 0.2f).ease(Ease::InBack).delay(0.4f);
    if (isChangeObjectImage && ChangeImage.has(0))
        setSprite(ChangeImage[0]);
    if (isObjectItemOffonDown && DownObjectOff)
        DownObjectOff->setActive(true);
}

void MixingItems::disableOwnCollider() {
    // The item may carry a 2D or a 3D collider, so both kinds are tried.
    if (auto* collider = getComponent<Collider2D>())
        collider->setEnabled(false);
    if (auto* collider = getComponent<Collider>())
        collider->setEnabled(false);
}

// --- The tap tray --------------------------------------------------------------------

void MixingItems::OnClickAddButter() {
    // totalClicks is both the number of taps and the index of the next piece. With three pieces,
    // taps one to three use entries 0 to 2, and the fourth tap finds 3 == 3 and finishes.
    if (totalClicks == TryeButterPiece.count()) {
        if (auto* button = getComponent<cs2dButton>())
            button->setEnabled(false);
        tween::moveLocal(transform(), {50, 50, 50}, 0.5f);
        CompleteCheck();
        return;
    }
    GameObject* piece = TryeButterPiece.has(totalClicks) ? TryeButterPiece[totalClicks].get() : nullptr;
    if (!piece) {
        log::warning("MixingItems: no butter piece " + std::to_string(totalClicks) + "; tap skipped");
        // An empty entry still uses up its tap; otherwise the tray would stop at this index and
        // never finish.
        totalClicks += 1;
        return;
    }
    tween::punchScale(piece->transform(), {0.05f, 0.05f, 0.05f}, 0.5f, 2, 1);
    GameObject* copy = instantiate(*piece, transform().position(), Quat{});
    // Without a bowl the copy goes to the top level, and the local jump below then aims near the
    // world origin.
    copy->transform().setParent(bowlForParent ? &bowlForParent->transform() : nullptr, true);
    tween::jumpLocal(copy->transform(), {Random::range(-1.0f, 1.0f), Random::range(-0.5f, 0.5f), 0},
                     2, 1, 0.5f);
    // Hidden only after the copy was made, so the copy keeps a visible sprite.
    if (auto* sprite = piece->getComponent<SpriteRenderer>())
        sprite->setEnabled(false);
    totalClicks += 1;
}

// --- Completion -------------------------------------------------------------------------

void MixingItems::CompleteCheck() {
    if (oneTimeonly)
        return;
    // Set before the receiver is messaged, so a method that calls back into this one ends at the
    // check above.
    oneTimeonly = true;
    if (OutFromScreen) {
        // This also stops a turn started just before. After MilkActivity or DropFromTray the item
        // therefore leaves still tilted, while PowderBowlActive waits until its turn is over.
        tween::pauseAll(transform());
        tween::moveLocalX(transform(), 10, 0.5f);
    } else {
        tween::moveLocal(transform(), ItemOldPosToGoBack, 0.5f).ease(BackEase);
    }
    switch (onCompleteCall) {
        case OnCompleteCall::MethodCall:
            if (GameObject* receiver = reciverObject.get())
                receiver->sendMessage(MethodName);
            else
                log::warning("MixingItems on \"" + gameObject().name() + "\": no receiver for " + MethodName);
            break;
        case OnCompleteCall::ItemCall:
            // The 1 s delay lets this item finish its 0.5 s exit before the next one slides in.
            if (GameObject* next = nextItem.get())
                tween::moveLocal(next->transform(), itemPos, 1).delay(1);
            else
                log::warning("MixingItems on \"" + gameObject().name() + "\": no next item");
            break;
        case OnCompleteCall::none:
            break;
    }
    if (isEndParticlePlay && partic)
        if (auto* particles = partic->getComponent<ParticleSystem>())
            particles->play();
    if (isPlaySoundOnEndActivity)
        playOnce(endSound);
}

// --- Pouring ------------------------------------------------------------------------------

Vec3 MixingItems::pourPosition() const {
    if (isItemPosAreaObject && itemposAreaObj)
        return itemposAreaObj->transform().position();
    return {ItemPositionInArea.x, ItemPositionInArea.y, 0};
}

// The item turns by its tilt in 1 s and goes over the bowl in 0.5 s.
void MixingItems::tiltAndPlace() {
    tween::rotateLocalBy(transform(), itemRotateValue, 1);
    tween::move(transform(), pourPosition(), 0.5f);
}

// Starts at most one tween and does not wait for it; the calling routine has to wait. Moving needs
// only its target, while scaling also needs isItemLayerUp.
void MixingItems::bowlLayerStep() {
    if (selectMoveScale == ItemMoveOrScale::ItemMove && BowlItemLayerToMove)
        tween::moveLocal(BowlItemLayerToMove->transform(), ItemMovePosition, moveupTime).ease(moveupEase);
    if (selectMoveScale == ItemMoveOrScale::itemScale && isItemLayerUp && BowlItemLayerToScaleup)
        tween::scale(BowlItemLayerToScaleup->transform(), 1, scaleUpTime).ease(scaleupEase);
}

void MixingItems::playEffects() {
    if (isItemSoundPlay)
        playOnce(ItemSound);
    playParticles();
}

// The pour's particles last as long as the bowl layer grows.
void MixingItems::playParticles() {
    if (isParticlePlay && ItemParticle)
        if (auto* particles = ItemParticle->getComponent<ParticleSystem>()) {
            particles->duration = scaleUpTime;
            particles->play();
        }
}

void MixingItems::stopParticles() {
    if (isParticlePlay && ItemParticle)
        if (auto* particles = ItemParticle->getComponent<ParticleSystem>())
            particles->stop();
}

// Turns back by the tilt's z (or once more the same way) in 1 s.
void MixingItems::turnBack(bool alwaysLeft) {
    // The turn is relative. After a tilt of -60, isrotateLeft adds 60 and brings the item back to
    // 0; without it another -60 leads to -120. Only z is turned, so a tilt in x or y stays.
    const float z = (alwaysLeft || isrotateLeft) ? -itemRotateValue.z : itemRotateValue.z;
    tween::rotateLocalBy(transform(), {0, 0, z}, 1);
}

void MixingItems::setSprite(const std::shared_ptr<Sprite>& sprite) {
    if (auto* renderer = getComponent<SpriteRenderer>())
        renderer->sprite = sprite;
}

void MixingItems::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (!clip)
        return;
    if (auto* source = getComponent<AudioSource>())
        source->playOneShot(clip);
}

Routine MixingItems::MilkActivity() {
    tiltAndPlace();
    // The animator takes precedence over the frames. The result is kept because it decides again
    // after the pour whether the last frame is shown.
    const bool frames = !isPlayJugAnimation && ChangeSpriteofItem.count() >= 2;
    if (isPlayJugAnimation) {
        if (Animator* jug = JugAnim.get())
            jug->setBool(jugAnimBool, true);
    } else if (frames) {
        setSprite(ChangeSpriteofItem[0]);
        startRoutine("PlayLayerAnim");
    } else {
        log::warning("MixingItems on \"" + gameObject().name() + "\": fewer than 2 pouring frames");
    }
    // Waits out the 1 s tilt so that sound, particles and bowl layer begin with the item in place.
    co_await waitSeconds(1);
    playEffects();
    bowlLayerStep();
    co_await waitSeconds(scaleUpTime);
    stopParticles();
    co_await waitSeconds(0.5f);
    if (frames)
        setSprite(ChangeSpriteofItem[ChangeSpriteofItem.count() - 1]);
    turnBack(false);
    CompleteCheck();
}

Routine MixingItems::PlayLayerAnim() {
    const int n = ChangeSpriteofItem.count();
    // Shows only the middle frames, since MilkActivity sets the first and the last. With five
    // frames and a scaleUpTime of 2, frames 1, 2 and 3 appear after 0.4, 0.8 and 1.2 s; with two
    // frames the loop does not run.
    for (int frame = 1; frame <= n - 2; ++frame) {
        co_await waitSeconds(scaleUpTime / static_cast<float>(n));
        setSprite(ChangeSpriteofItem[frame]);
    }
}

Routine MixingItems::PowderBowlActive() {
    tiltAndPlace();
    co_await waitSeconds(1);
    if (isItemSoundPlay)
        playOnce(ItemSound);
    // The powder in the item goes down while bowlLayerStep raises the layer in the bowl; each side
    // has its own mode and times.
    if (selectMoveScaledown == ItemMoveOrScale::ItemMove && BowlItemLayerToMovedown)
        tween::moveLocal(BowlItemLayerToMovedown->transform(), ItemMovePositiondown, movedowntime)
            .ease(movedownEase);
    if (selectMoveScaledown == ItemMoveOrScale::itemScale && isItemLayerDown && PowderItemLayerDown)
        tween::scale(PowderItemLayerDown->transform(), 0, scaleDownTime).ease(scaleDownEase);
    bowlLayerStep();
    if (selectMoveScale == ItemMoveOrScale::itemScale && isItemLayerUp)
        callBoundOperations(*this, onEvent3);
    // Not playEffects, because the sound was already started above and would play twice.
    playParticles();
    // The wait matches the tween that bowlLayerStep uses in this mode, so the particles stop as
    // the layer arrives.
    if (selectMoveScale == ItemMoveOrScale::ItemMove)
        co_await waitSeconds(moveupTime);
    else if (selectMoveScale == ItemMoveOrScale::itemScale)
        co_await waitSeconds(scaleUpTime);
    stopParticles();
    co_await waitSeconds(0.2f);
    turnBack(true);
    // Lets the 1 s turn finish first, because CompleteCheck may pause the item's tweens.
    co_await waitSeconds(1);
    CompleteCheck();
    // Stands outside the oneTimeonly check, so it runs even when CompleteCheck returned early.
    callBoundOperations(*this, onEvent4);
}

Routine MixingItems::SaltAndSuger() {
    // Turns to a fixed upside-down angle and later to a fixed 0, so itemRotateValue, isrotateLeft
    // and turnBack play no part here.
    tween::rotateLocal(transform(), {0, 0, 180}, 1);
    tween::move(transform(), pourPosition(), 0.5f);
    co_await waitSeconds(1);
    Vec3 target;
    if (isItemPosAreaObject && itemposAreaObj) {
        Transform& area = itemposAreaObj->transform();
        // The area object itself moves down by 1 and stays there, so whatever reads its position
        // later gets the lowered place.
        area.setPosition({area.position().x, area.position().y - 1, 0});
        target = area.position();
    } else {
        ItemPositionInArea.y -= 1;
        target = {ItemPositionInArea.x, ItemPositionInArea.y, 0};
    }
    // Eight legs of 0.35 s make four shakes down and up, 2.8 s in all, ending where they began.
    // The routine below waits for scaleUpTime, not for the shaking.
    tween::move(transform(), target, 0.35f).ease(Ease::InCirc).loops(8, LoopType::Yoyo);
    playEffects();
    bowlLayerStep();
    co_await waitSeconds(scaleUpTime);
    stopParticles();
    co_await waitSeconds(0.2f);
    tween::rotateLocal(transform(), {0, 0, 0}, 0.5f);
    CompleteCheck();
}

Routine MixingItems::DropFromTray() {
    tiltAndPlace();
    co_await waitSeconds(1);
    Transform* bowl = bowlForParent ? &bowlForParent->transform() : nullptr;
    if (!bowl)
        log::warning("MixingItems on \"" + gameObject().name() + "\": no bowl for the pieces");
    // Moves the real pieces one after another, unlike the tap tray, which drops copies. Each spot
    // is local to the bowl, or near the world origin when there is none.
    for (const Ref<GameObject>& piece : TryeButterPiece) {
        if (GameObject* p = piece.get()) {
            p->transform().setParent(bowl, true);
            const Vec3 spot{Random::range(-0.7f, 1.0f), Random::range(-0.1f, 0.3f), 0};
            tween::moveLocal(p->transform(), spot, 0.5f);
        }
        // An empty entry takes its 0.5 s too, so four entries always need 2 s, and CompleteCheck
        // follows 5 s after the drop.
        co_await waitSeconds(0.5f);
    }
    co_await waitSeconds(2);
    turnBack(false);
    CompleteCheck();
}

SL_REGISTER(MixingItems);
