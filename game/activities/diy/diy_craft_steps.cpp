// DiyScene's steps of items 9 to 16: the nail gloss, the lip balm, the
// blusher and its scraper, the pop-it, blushers 3 and 4, lipstick 2 and
// the spray (DiyScene.h).
#include "game/activities/diy/DiyScene.h"
#include "game/activities/diy/diy_pieces.h"
#include "platform/camera/camera.h"
#include "platform/input/gestures/finger_drag.h"
#include "platform/input/gestures/finger_events.h"
#include "platform/input/gestures/position_constraint.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/visual/paintable_texture.h"

namespace {

constexpr float kCarry = 0.5f;
// Items 13 to 15 send the camera here themselves instead of calling move_came1, and still leave
// through move_came2.
constexpr sl::Vec3 kBlusherView{9.21f, 11.34f, -0.04f};
constexpr float kGlossTime = 7;
constexpr float kBalmFull = 100;
constexpr float kBalmStep = 2;
// Used both as the delay before the first playVib and as the gap between repeats, so a hold
// shorter than 0.4 s gives no pulse from the repeat.
constexpr float kHoldHaptic = 0.4f;
constexpr float kScraperTurn = 330;  // degrees of a full scrape
constexpr int kPopBubbles = 16;
constexpr int kBlusherFrames = 40;
constexpr int kLipstickTop = 100;
constexpr int kSprayGoal = 5;  // seconds sprayed

void setDragged(sl::GameObject& object, bool on) {
    diy::enableOn<sl::FingerDrag>(object, on);
    diy::enableOn<sl::PositionConstraint>(object, on);
}

}  // namespace

// --- Item 9: nail gloss ------------------------------------------------------------------

void DiyScene::enable_cap_gloss() {
    diy::setTappable(*nailP, true);
    ind5->setActive(true);
}

void DiyScene::click_gloss() {
    diy::reparent(*cap_gloss, gameObject());
    sl::tween::moveLocal(items[8]->transform(), {0.6f, 2.6f, 40}, 0.3f).ease(sl::Ease::Linear);
    diy::enableOn<sl::PaintableTexture>(*slime1, true);
    setDragged(*cap_gloss, true);
    ind5->setActive(true);
    diy::reparent(*extrlipglos, gameObject());
    sl::tween::moveLocal(extrlipglos->transform(), {0.021f, 0.5f, -40}, kCarry)
        .ease(sl::Ease::Linear);
    // From here the step runs on time, not on how much was painted: call_next2 waits 7 seconds and
    // then calls click_next2, which takes the cap away.
    startRoutine("call_next2");
    move_came1();
    click2->play();
}

sl::Routine DiyScene::call_next2() {
    co_await sl::waitSeconds(kGlossTime);
    click_next2();
}

void DiyScene::click_next2() {
    // Dragging goes off before the tween starts, so the finger and the tween do not both move the
    // cap.
    setDragged(*cap_gloss, false);
    sl::tween::moveLocal(cap_gloss->transform(), {2.56f, 2.69f, 40}, 0.3f)
        .ease(sl::Ease::Linear)
        .delay(0.2f);
    next2->setActive(false);
    move_came2();
}

// --- Item 10: lip balm ----------------------------------------------------------------------

void DiyScene::enable_balmBtn() {
    diy::setCollider(*lipbalmBtn, true);
    move_came1();
}

void DiyScene::clickBalm() {
    diy::setCollider(*lipbalmBtn, false);
    diy::reparent(*lipbalmBtn, gameObject());
    sl::tween::moveLocalZ(lipbalmBtn->transform(), 60, kCarry).ease(sl::Ease::Linear);
    // The stick stays at the bowl when its case leaves, so it goes under
    // the controller too.
    diy::reparent(*balmStick, gameObject());
    // The blend button appears from this tween's completion, so rubbing cannot begin until the
    // stick has arrived after 0.5 s.
    sl::tween::moveLocalZ(balmStick->transform(), 0.69f, kCarry)
        .ease(sl::Ease::Linear)
        .onComplete([this] { enableBtnblend2(); });
    click2->play();
    diy::softPulse();
}

void DiyScene::enableBtnblend2() {
    btnblendBalm->setActive(true);
}

// Only raises the flag and starts the sound and the haptic repeat; rubBalm does the progress. The
// isInvoking test keeps a second press from stacking another repeat on the first.
void DiyScene::playBalmBlend() {
    balmB = true;
    machineS->play();
    if (!isInvoking("playVib"))
        invokeRepeating("playVib", kHoldHaptic, kHoldHaptic);
}

void DiyScene::stopBalmBlend() {
    balmB = false;
    machineS->stop();
    cancelInvoke("playVib");
}

// Adds 2 to both blend shapes per call while balmB is set, so from 0 the 50th call reaches 100 and
// runs the ending. balmVal then stays at 100, and the guard turns later calls away, so the ending
// runs once.
void DiyScene::rubBalm() {
    if (!balmB || balmVal >= kBalmFull)
        return;
    balmVal += kBalmStep;
    diy::setBlend(*balmBlend, balmVal);
    diy::setBlend(*balmBlend2, balmVal);
    if (balmVal < kBalmFull)
        return;
    // Rubbed off: the button is hidden while held, so the step ends here.
    btnblendBalm->setActive(false);
    // The rubbed balm goes under the stick first, so it rises along with it; clickStick later
    // hands it over to the bowl.
    diy::reparent(*balmBlend2, *balmStick);
    sl::tween::moveLocalY(balmStick->transform(), 5.9f, 0.3f);
    sl::tween::moveLocal(items[9]->transform(), {0.6f, 3.08f, 50}, kCarry)
        .ease(sl::Ease::Linear)
        .delay(0.2f)
        .onComplete([this] { enableStick(); });
    machineS->stop();
    cancelInvoke("playVib");
    balmB = false;
}

void DiyScene::enableStick() {
    diy::setCollider(*balmStick, true);
}

// Wipes the stick by giving balmBlend weight 0 again, while balmBlend2 keeps its full weight and
// becomes the bowl's piece. The reparenting comes before the move and the scale because both are
// local: 1.3 is a height within the bowl.
void DiyScene::clickStick() {
    diy::setBlend(*balmBlend, 0);
    diy::reparent(*balmBlend2, *bowl);
    sl::tween::moveLocalY(balmBlend2->transform(), 1.3f, 0.3f);
    diy::setCollider(*balmStick, false);
    sl::tween::moveLocalZ(balmStick->transform(), 60, 0.3f);
    sl::tween::scale(balmBlend2->transform(), 0.6f, 0.1f);
    clothS->play();
    move_came2();
    diy::softPulse();
}

// --- Item 11: blusher and scraper -------------------------------------------------------------

void DiyScene::enable_Blushon2() {
    diy::setCollider(*capBlushon2, true);
}

void DiyScene::clickBlushon2() {
    diy::setCollider(*capBlushon2, false);
    sl::tween::rotateLocal(items[10]->transform(), {0, 0, -65}, kCarry)
        .ease(sl::Ease::Linear)
        .delay(0.4f);
    sl::tween::rotateLocal(capBlushon2->transform(), {-80, 0, 0}, kCarry).onComplete([this] {
        moveScraper();
    });
    click2->play();
}

void DiyScene::moveScraper() {
    sl::tween::moveLocal(scraper->transform(), {1.794f, 2.818f, 0.743f}, kCarry)
        .ease(sl::Ease::Linear);
    startRoutine("changParent");
    move_came1();
}

sl::Routine DiyScene::changParent() {
    // The wait matches the kCarry tween in moveScraper, so the scraper joins its pivot once it has
    // arrived. If kCarry changes, this number has to follow. Being a child of scraperP is what
    // makes the scraper follow the turns and pushes in scrape.
    co_await sl::waitSeconds(0.5f);
    diy::reparent(*scraper, *scraperP);
    scraperBtn->setActive(true);
}

void DiyScene::scrapperRotate() {
    rotateScrapr = true;
    diy::playUnlessPlaying(blushon2S);
    if (!isInvoking("playVib"))
        invokeRepeating("playVib", kHoldHaptic, kHoldHaptic);
}

void DiyScene::stopScrapper() {
    rotateScrapr = false;
    blushon2S->stop();
    cancelInvoke("playVib");
}

// Pieces 0 and 1 are scraped by turning the scraper a full 330 degrees
// (2 a frame), piece 2 by a push that speeds up by 0.0003 a frame.
void DiyScene::scrape() {
    if (!rotateScrapr || !b1.has(countVal))
        return;
    sl::Transform& pivot = scraperP->transform();
    // For pieces 0 and 1 progress is the angle as a percentage: 164 calls give 328 / 330, about
    // 99.4, and the 165th reaches 100 and goes on to scrapedPiece. For piece 2 scraperVal counts
    // calls, so the 100th ends it, while rotateVal serves as the push length: 0.003 on the tenth
    // call.
    if (countVal < 2) {
        rotateVal += 2;
        scraperVal = rotateVal / kScraperTurn * 100;
        if (scraperVal < 100) {
            sl::tween::rotateLocal(pivot, {0, -rotateVal, 0}, 0.01f);
            diy::setBlend(*b1[countVal], scraperVal);
            return;
        }
    } else {
        rotateVal += 0.0003f;
        scraperVal += 1;
        if (scraperVal < 100) {
            sl::tween::moveLocalZ(pivot, pivot.localPosition().z - rotateVal, 0.01f);
            diy::setBlend(*b1[countVal], scraperVal);
            return;
        }
    }
    scrapedPiece();
}

// Drops the finished piece into the bowl and prepares the pivot for the next one. After piece 1
// the pivot gets a new angle and position, because piece 2 is scraped by pushing along z instead
// of turning.
void DiyScene::scrapedPiece() {
    sl::GameObject& piece = *b1[countVal];
    diy::release(piece);
    diy::reparent(piece, *bowl);
    sl::tween::moveLocal(scraper->transform(), {-0.016f, 1.676f, 0.686f}, 0.1f);
    if (countVal == 1) {
        sl::tween::rotateLocal(scraperP->transform(), {0, -86, 0}, 0.05f);
        sl::tween::moveLocal(scraperP->transform(), {0.64f, 0.13f, 0.69f}, 0.05f);
    } else if (countVal == 2) {
        // The scraper button vanishes here, possibly under the finger, so the flag, the sound and
        // the haptic repeat are ended here as stopScrapper would end them.
        rotateScrapr = false;
        scraperBtn->setActive(false);
        sl::tween::moveLocal(items[10]->transform(), {0.6f, 3.08f, 50}, kCarry)
            .ease(sl::Ease::Linear)
            .delay(0.2f);
        move_came2();
        blushon2S->stop();
        cancelInvoke("playVib");
    }
    countVal += 1;
    // Both counters must restart for each piece. With rotateVal left at 330, piece 1 would get 332
    // on its first call, pass 100 and count as scraped at once.
    rotateVal = 0;
    scraperVal = 0;
}

// --- Item 12: pop-it ----------------------------------------------------------------------------

void DiyScene::enable_pop2Bbtn() {
    diy::setCollider(*pop2Btn, true);
    move_came1();
}

void DiyScene::clickPop2() {
    diy::setCollider(*pop2Btn, false);
    sl::tween::rotateLocal(pop2Btn->transform(), {-100, 0, 0}, kCarry).ease(sl::Ease::Linear);
    sl::tween::rotateLocal(items[11]->transform(), {-180, 0, 0}, kCarry)
        .ease(sl::Ease::Linear)
        .delay(0.6f);
    popBlend = true;
}

void DiyScene::popBubbles() {
    if (!popBlend)
        return;
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        return;
    sl::RaycastHit hit;
    if (!sl::Physics::raycast(camera->screenPointToRay(sl::Input::mousePosition()), hit))
        return;
    sl::GameObject* bubble = hit.object();
    if (!bubble || !bubble->compareTag("pop"))
        return;
    // Turning the collider off at the hit takes the bubble out of later raycasts, so one bubble
    // starts one playPop and is counted once.
    hit.collider->setEnabled(false);
    hitinfo = sl::Ref<sl::GameObject>(bubble);
    startRoutine(playPop(bubble));
    popSound->play();
    diy::softPulse();
}

// The bead drops into the bowl, then the bubble flattens over 11 frames.
sl::Routine DiyScene::playPop(sl::GameObject* obj) {
    if (!obj)
        co_return;
    // The bubble is held as a Ref and tested again after each frame's wait, since it may be gone
    // by then; in that case the routine ends without counting it. A bubble with no child skips the
    // bead but still flattens and counts.
    sl::Ref<sl::GameObject> bubble(obj);
    if (sl::Transform* beadTransform = obj->transform().child(0)) {
        sl::GameObject& bead = beadTransform->gameObject();
        diy::release(bead);
        diy::setCollider(bead, true);
        diy::reparent(bead, *bowl);
    }
    for (int w = 1;; w += 10) {
        if (!bubble)
            co_return;
        diy::setBlend(*bubble, static_cast<float>(w));
        if (w >= 101)
            break;
        co_await sl::nextFrame();
    }
    // Counted after the flattening, so checkPopItDone cannot send the pop-it away while the
    // sixteenth bubble is still moving.
    countPop += 1;
}

void DiyScene::checkPopItDone() {
    if (countPop != kPopBubbles)
        return;
    popBlend = false;
    sl::tween::moveLocal(items[11]->transform(), {0.43f, 2.16f, -90}, kCarry)
        .ease(sl::Ease::Linear);
    // Moving the count on to 17 makes the equality test above fail on later calls, so the item
    // leaves and the camera moves back once.
    countPop = kPopBubbles + 1;
    move_came2();
}

// --- Items 13 and 14: blushers ------------------------------------------------------------------

sl::GameObject* DiyScene::blusherButton() const {
    // These three helpers let items 13 and 14 share one set of steps. Values other than 14 fall to
    // the first set, so the steps that index items by itm1 check for 13 or 14 themselves.
    return itm1 == 14 ? blushin4Btn.get() : blushin3Btn.get();
}
sl::GameObject* DiyScene::blusherCap() const {
    return itm1 == 14 ? capblushon4.get() : capblushon3.get();
}
sl::GameObject* DiyScene::blusherPieces() const {
    return itm1 == 14 ? blendParnt2.get() : blendParnt.get();
}

void DiyScene::enable_blushon3Btn() {
    if (sl::GameObject* button = blusherButton())
        diy::setCollider(*button, true);
}

void DiyScene::clickblushin3() {
    if (itm1 != 13 && itm1 != 14)
        return;
    diy::setCollider(*blusherButton(), false);
    sl::tween::rotateLocal(blusherCap()->transform(), {-90, 0, 0}, 0.2f).ease(sl::Ease::Linear);
    // Item 13 also turns 50 degrees about y. The items list counts from 0, so item 13 is
    // items[12].
    sl::Vec3 turn = itm1 == 13 ? sl::Vec3{0, 50, -50} : sl::Vec3{0, 0, -50};
    sl::tween::rotateLocal(items[itm1 - 1]->transform(), turn, kCarry)
        .ease(sl::Ease::Linear)
        .onComplete([this] { enableBtnblend(); });
    sl::tween::moveLocal(cam->transform(), kBlusherView, 1).ease(sl::Ease::Linear);
}

void DiyScene::enableBtnblend() {
    blendBtn->setActive(true);
}

void DiyScene::playblushonBlned() {
    blendblushon = true;
    diy::playUnlessPlaying(CreamSound);
}

void DiyScene::stopblushonBlned() {
    blendblushon = false;
    CreamSound->stop();
}

// Raises the weight of each child of the pieces by 1 per call, so from 0 the step ends on the 40th
// call with the weight at 40. Item 13 has one more shape, blendBlu1, that follows the same count.
void DiyScene::blendBlushers() {
    if (!blendblushon || blendVal >= kBlusherFrames || (itm1 != 13 && itm1 != 14))
        return;
    blendVal += 1;
    sl::GameObject& pieces = *blusherPieces();
    for (sl::Transform* child : pieces.transform().children())
        diy::setBlend(child->gameObject(), static_cast<float>(blendVal));
    if (itm1 == 13)
        diy::setBlend(*blendBlu1, static_cast<float>(blendVal));
    if (blendVal < kBlusherFrames)
        return;
    diy::reparent(pieces, *bowl);
    for (sl::Transform* child : pieces.transform().children()) {
        diy::setCollider(child->gameObject(), true);
        diy::release(child->gameObject());
    }
    CreamSound->stop();
    // Items 13 and 14 share this counter. Left at 40, it would make the guard at the top refuse
    // item 14 from its first call.
    blendVal = 0;
    blendblushon = false;
    blendBtn->setActive(false);
    sl::tween::moveLocal(items[itm1 - 1]->transform(), {0.6f, 3.08f, 50}, kCarry)
        .ease(sl::Ease::Linear)
        .delay(0.2f);
    move_came2();
}

// --- Item 15: lipstick 2 --------------------------------------------------------------------------

void DiyScene::enable_cap_lipstick() {
    lipstickBtn2->setActive(true);
    sl::tween::moveLocal(cam->transform(), kBlusherView, 1).ease(sl::Ease::Linear);
    sl::tween::rotateLocal(items[14]->transform(), {-90, 0, 0}, 0.2f).ease(sl::Ease::Linear);
}

void DiyScene::playLipstickBlend() {
    blendlipStick = true;
    diy::playUnlessPlaying(CreamSound);
}

void DiyScene::stopLipstickBlend() {
    blendlipStick = false;
    CreamSound->stop();
}

void DiyScene::blendLipstick2() {
    if (!blendlipStick || !lipstickBtn2 || !lipstickBtn2->activeInHierarchy())
        return;
    // The test comes before the addition, so from 0 the values run 3, 6 and so on to 99 and then
    // 102 on the 34th call; the 35th call ends the step. The second shape gets half by integer
    // division, 1 at first and 51 at last.
    if (lipstickVal <= kLipstickTop) {
        lipstickVal += 3;
        diy::setBlend(*blendLipStick1, static_cast<float>(lipstickVal));
        diy::setBlend(*blendLipStick2, static_cast<float>(lipstickVal / 2));
        return;
    }
    diy::reparent(*blendLipStick2, *bowl);
    diy::release(*blendLipStick2);
    sl::tween::moveLocal(items[14]->transform(), {0.43f, 2.16f, -90}, kCarry)
        .ease(sl::Ease::Linear);
    // The hidden button closes the step for good: lipstickVal stays above the limit, and the
    // guard's activeInHierarchy test stops the ending from running again.
    lipstickBtn2->setActive(false);
    move_came2();
    blendlipStick = false;
    CreamSound->stop();
}

// --- Item 16: spray -------------------------------------------------------------------------------

void DiyScene::enable_sprayBtn() {
    diy::setCollider(*sprayBtn, true);
}

namespace {
void setSprayTouch(sl::GameObject& spray, bool on) {
    setDragged(spray, on);
    diy::enableOn<sl::FingerDownEvent>(spray, on);
    diy::enableOn<sl::FingerUpEvent>(spray, on);
}
}  // namespace

void DiyScene::clickSpray() {
    diy::setCollider(*sprayBtn, false);
    // The cap leaves the spray before dragging is turned on, so it does not follow the finger. Its
    // z move waits 0.25 s, just longer than the 0.2 s lift, so the cap is up before it slides
    // away.
    diy::reparent(*sprayCap, gameObject());
    sl::tween::moveLocalY(sprayCap->transform(), 3.51f, 0.2f).ease(sl::Ease::Linear);
    sl::tween::moveLocalZ(sprayCap->transform(), 50, 1).ease(sl::Ease::Linear).delay(0.25f);
    diy::enableOn<sl::PaintableTexture>(*slime1, true);
    setSprayTouch(*items[15], true);
    move_came1();
}

void DiyScene::playParticles() {
    sl::tween::rotateLocal(items[15]->transform(), {-90, 0, 0}, 0.3f);
    paintPart->play();
    // Lets runSprayTimer count; stopParticles clears it, which pauses the time without resetting
    // it.
    startTime = true;
    sprayS->play();
}

void DiyScene::stopParticles() {
    sl::tween::rotateLocal(items[15]->transform(), {0, 0, 0}, 0.3f);
    paintPart->stop();
    startTime = false;
    sprayS->stop();
}

void DiyScene::runSprayTimer() {
    if (!startTime || countTime > kSprayGoal)
        return;
    // Time adds up over separate presses, so 2 s and then 3 s of spraying count as 5. The cast
    // drops the fraction: 4.9 still reads as 4.
    timeVal += sl::Time::deltaTime();
    countTime = static_cast<int>(timeVal);
    if (countTime != kSprayGoal)
        return;
    diy::enableOn<sl::PaintableTexture>(*slime1, false);
    // Touch is taken off the spray before it is carried away, so a finger still on it cannot drag
    // it against the tween.
    setSprayTouch(*items[15], false);
    startTime = false;
    sprayS->stop();
    paintPart->stop();
    sl::tween::moveLocal(items[15]->transform(), {0.43f, 2.16f, -90}, kCarry)
        .ease(sl::Ease::Linear);
    move_came2();
    // At 7 the count is above the goal, so the guard stays shut even if playParticles sets
    // startTime again.
    countTime = kSprayGoal + 2;
}
