/*
 * Runs the DIY activity from the choice of background to the final squish. bgSelection opens the
 * item panel, and chooseItem fills eight places on the table before active_all makes the items
 * tappable. A tap reaches click_item, which blocks further taps, carries the item to the bowl and
 * starts its first step from kCarries. move_came2 counts finished steps in count_all and, until
 * the last one, brings the camera back and the items to life. Update watches that count and starts
 * the final phase when it reaches eight.
 */
#include "game/activities/diy/DiyScene.h"

#include <charconv>

#include "game/activities/diy/diy_pieces.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "game/tools/NeedleCollider.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/renderers.h"

namespace {

// Where the camera stands: over the table, close to the bowl.
constexpr sl::Vec3 kOverview{15.1f, 16.0f, -0.04f};
constexpr sl::Vec3 kCloseUp{11.1f, 13.4f, -0.04f};
constexpr float kCameraMove = 1.0f;
constexpr float kCarry = 0.5f;
// The finger marker's height over the slime.
constexpr float kMarkerHeight = 0.84f;
// Returns move the camera back while at most this many steps are done.
constexpr int kLastReturningStep = 6;
// Equals the eight items that chooseItem lets the player place, one counted step for each.
// Changing one number means changing the other.
constexpr int kFinalPhase = 8;

// The carry of each item to the bowl, by item number, and the step it starts.
struct Carry {
    // A local position, so it is measured from the item's parent.
    sl::Vec3 to;
    void (DiyScene::*first)();
};
// Row n - 1 belongs to item n, so the order must match the items list and the row count must match
// the 1 to 16 check in click_item. Items 13 and 14 share a first step; itm1 still tells which of
// them was tapped.
const Carry kCarries[16] = {
    {{0.31f, 2.32f, 0.12f}, &DiyScene::enable_maskCloth},
    {{0.31f, 2.32f, 0.12f}, &DiyScene::enable_wire2},
    {{0.6f, 2.6f, 0.7f}, &DiyScene::enable_cap},
    {{0.6f, 3.6f, 1.5f}, &DiyScene::enable_lip_bottom},
    {{0.6f, 3.08f, 0.78f}, &DiyScene::enable_blushin},
    {{0.6f, 2.6f, 0.7f}, &DiyScene::enable_cap2},
    {{-0.19f, 2.65f, 0.12f}, &DiyScene::enable_fluid},
    {{0.43f, 2.16f, 0.12f}, &DiyScene::enable_uniBtn},
    {{0.6f, 2.6f, 0.7f}, &DiyScene::enable_cap_gloss},
    {{0.6f, 2.6f, 0.7f}, &DiyScene::enable_balmBtn},
    {{-0.2f, 2.84f, 0.7f}, &DiyScene::enable_Blushon2},
    {{-0.2f, 2.84f, 0.7f}, &DiyScene::enable_pop2Bbtn},
    {{-0.2f, 2.84f, 0.7f}, &DiyScene::enable_blushon3Btn},
    {{-0.2f, 2.84f, 0.7f}, &DiyScene::enable_blushon3Btn},
    {{0.6f, 3.2f, 0.7f}, &DiyScene::enable_cap_lipstick},
    {{0.6f, 3.2f, 0.7f}, &DiyScene::enable_sprayBtn},
};
// Companions sent out of view with their item (a cap's box, a spare).
constexpr sl::Vec3 kCompanionAway{0.021f, 0.5f, -60.0f};

// The whole text has to be a number: "12" gives 12, while "12a", " 12" or a value too large for
// int gives 0. Item numbers start at 1, so 0 stands for no item.
int itemNumber(const std::string& text) {
    int n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return n;
}

}  // namespace

// Binds members by name. After a rename, also change the places that use the name as a string,
// such as startRoutine("do_ture") in checkFinalPhase.
void DiyScene::describe(sl::ClassBuilder<DiyScene>& c) {
    // Scene data.
    SL_BIND(c, bg);
    SL_BIND(c, panelBg);
    SL_BIND(c, panelItems);
    SL_BIND(c, panelItm);
    SL_BIND(c, selectionBtn);
    SL_BIND(c, numbers);
    SL_BIND(c, itemPos);
    SL_BIND(c, number);
    SL_BIND(c, items);
    SL_BIND(c, extraCream);
    SL_BIND(c, extraLipstick);
    SL_BIND(c, extrlipglos);
    SL_BIND(c, cam);
    SL_BIND(c, bowl);
    SL_BIND(c, slime1);
    SL_BIND(c, mycolor);
    SL_BIND(c, canvas);
    SL_BIND(c, clothMesh);
    SL_BIND(c, emitter);
    SL_BIND(c, ind1);
    SL_BIND(c, ind2);
    SL_BIND(c, ind3);
    SL_BIND(c, ind4);
    SL_BIND(c, ind5);
    SL_BIND(c, ind10);
    SL_BIND(c, ind_rotate);
    SL_BIND(c, mask);
    SL_BIND(c, mask2);
    SL_BIND(c, wire2);
    SL_BIND(c, wireBtn);
    SL_BIND(c, wirePos);
    SL_BIND(c, goldObj);
    SL_BIND(c, cap_cream);
    SL_BIND(c, spline);
    SL_BIND(c, creamS);
    SL_BIND(c, splinePart);
    SL_BIND(c, lips_bot);
    SL_BIND(c, lips_top);
    SL_BIND(c, lipBtn);
    SL_BIND(c, lipstick);
    SL_BIND(c, blushinbtn);
    SL_BIND(c, needle2);
    SL_BIND(c, waterPart);
    SL_BIND(c, foamMat);
    SL_BIND(c, uniCoverBtn);
    SL_BIND(c, nailP);
    SL_BIND(c, cap_gloss);
    SL_BIND(c, next2);
    SL_BIND(c, lipbalmBtn);
    SL_BIND(c, balmStick);
    SL_BIND(c, btnblendBalm);
    SL_BIND(c, balmBlend);
    SL_BIND(c, balmBlend2);
    SL_BIND(c, capBlushon2);
    SL_BIND(c, scraper);
    SL_BIND(c, scraperP);
    SL_BIND(c, scraperBtn);
    SL_BIND(c, b1);
    SL_BIND(c, pop2Btn);
    SL_BIND(c, blushin3Btn);
    SL_BIND(c, blushin4Btn);
    SL_BIND(c, capblushon3);
    SL_BIND(c, capblushon4);
    SL_BIND(c, blendBtn);
    SL_BIND(c, blendBlu1);
    SL_BIND(c, blendParnt);
    SL_BIND(c, blendParnt2);
    SL_BIND(c, lipstickBtn2);
    SL_BIND(c, blendLipStick1);
    SL_BIND(c, blendLipStick2);
    SL_BIND(c, sprayBtn);
    SL_BIND(c, sprayCap);
    SL_BIND(c, paintPart);
    SL_BIND(c, clickS);
    SL_BIND(c, moveS);
    SL_BIND(c, click2);
    SL_BIND(c, clothS);
    SL_BIND(c, cutS);
    SL_BIND(c, waterS);
    SL_BIND(c, machineS);
    SL_BIND(c, blushon2S);
    SL_BIND(c, popSound);
    SL_BIND(c, CreamSound);
    SL_BIND(c, sprayS);
    // State, readable by play scripts.
    SL_BIND(c, countItem);
    SL_BIND(c, itm1);
    SL_BIND(c, count_all);
    SL_BIND(c, hit_all);
    SL_BIND(c, hit_2);
    SL_BIND(c, moveWire);
    SL_BIND(c, wireVal);
    SL_BIND(c, cutVal);
    SL_BIND(c, lip_val);
    SL_BIND(c, balmB);
    SL_BIND(c, balmVal);
    SL_BIND(c, popBlend);
    SL_BIND(c, countPop);
    SL_BIND(c, blendblushon);
    SL_BIND(c, blendVal);
    SL_BIND(c, blendlipStick);
    SL_BIND(c, lipstickVal);
    SL_BIND(c, rotateScrapr);
    SL_BIND(c, rotateVal);
    SL_BIND(c, scraperVal);
    SL_BIND(c, countVal);
    SL_BIND(c, startTime);
    SL_BIND(c, timeVal);
    SL_BIND(c, countTime);
    // Operations.
    SL_BIND(c, bgSelection);
    SL_BIND(c, chooseItem);
    SL_BIND(c, active_all);
    SL_BIND(c, click_item);
    SL_BIND(c, move_came1);
    SL_BIND(c, move_came2);
    SL_BIND(c, enable_maskCloth);
    SL_BIND(c, clickCloth);
    SL_BIND(c, moveClothBase);
    SL_BIND(c, enable_wire2);
    SL_BIND(c, enableBtn);
    SL_BIND(c, MoveWire);
    SL_BIND(c, stopWire);
    SL_BIND(c, changeBlend);
    SL_BIND(c, resetWire);
    SL_BIND(c, playVib);
    SL_BIND(c, enable_cap);
    SL_BIND(c, click_cream_cap);
    SL_BIND(c, enable_lip_bottom);
    SL_BIND(c, click_lips_bottom);
    SL_BIND(c, enable_lipstick_btn);
    SL_BIND(c, lip_down_btn);
    SL_BIND(c, lip_up_btn);
    SL_BIND(c, enable_blushin);
    SL_BIND(c, click_blushin_btn);
    SL_BIND(c, enable_needle2_script);
    SL_BIND(c, enable_cap2);
    SL_BIND(c, enable_drag_shishi);
    SL_BIND(c, enable_fluid);
    SL_BIND(c, clickFluid);
    SL_BIND(c, playBlend);
    SL_BIND(c, moveObjj3);
    SL_BIND(c, enable_uniBtn);
    SL_BIND(c, click_uniBtn);
    SL_BIND(c, drop_items);
    SL_BIND(c, enable_cap_gloss);
    SL_BIND(c, click_gloss);
    SL_BIND(c, call_next2);
    SL_BIND(c, click_next2);
    SL_BIND(c, enable_balmBtn);
    SL_BIND(c, clickBalm);
    SL_BIND(c, enableBtnblend2);
    SL_BIND(c, playBalmBlend);
    SL_BIND(c, stopBalmBlend);
    SL_BIND(c, enableStick);
    SL_BIND(c, clickStick);
    SL_BIND(c, enable_Blushon2);
    SL_BIND(c, clickBlushon2);
    SL_BIND(c, moveScraper);
    SL_BIND(c, changParent);
    SL_BIND(c, scrapperRotate);
    SL_BIND(c, stopScrapper);
    SL_BIND(c, enable_pop2Bbtn);
    SL_BIND(c, clickPop2);
    SL_BIND(c, playPop);
    SL_BIND(c, enable_blushon3Btn);
    SL_BIND(c, clickblushin3);
    SL_BIND(c, enableBtnblend);
    SL_BIND(c, playblushonBlned);
    SL_BIND(c, stopblushonBlned);
    SL_BIND(c, enable_cap_lipstick);
    SL_BIND(c, playLipstickBlend);
    SL_BIND(c, stopLipstickBlend);
    SL_BIND(c, enable_sprayBtn);
    SL_BIND(c, clickSpray);
    SL_BIND(c, playParticles);
    SL_BIND(c, stopParticles);
    SL_BIND(c, do_ture);
    SL_BIND(c, change_color);
}

// Gives plain pointers taken at the moment of the call. The result does not own the objects and
// does not follow a later change of the fields.
tools::ToolFields DiyScene::toolFields() const {
    tools::ToolFields f;
    f.ind_rotate = ind_rotate.get();
    f.ind3 = ind3.get();
    f.ind4 = ind4.get();
    return f;
}

// --- Start -------------------------------------------------------------------------

void DiyScene::OnEnable() {
    if (SoundManager1* sound = SoundManager1::instance.live())
        sound->StopBackgroundMusic();
}

// Puts the choice, the steps and the counters back to their beginning. The reset of count_all must
// come before openFinished, which sets it to the final phase; done afterwards, it would undo that.
void DiyScene::Start() {
    balmVal = 0;
    wireVal = 0;
    cutVal = 0;
    lip_val = 0;
    count_all = 0;
    itm1 = 0;
    countItem = 0;
    countVal = 0;
    countPop = 0;
    lipstickVal = 0;
    hit_2 = true;
    balmB = popBlend = hit_all = blendblushon = blendlipStick = false;
    CountSplineHit = 0;
    count_it = 0;
    count_color = 0;
    // This count belongs to the needle class and not to this scene, so a value left by an earlier
    // scene would carry over without the reset.
    needle_2_col::count2 = 0;
    if (GameManager2_new::Instance().scene_complete)
        openFinished();
    countTime = 0;
    startTime = false;
    timeVal = 0;
}

// A finished activity opens on the squish with the end panel up.
void DiyScene::openFinished() {
    // Jumps straight to the last phase: the next Update finds 8 here, and checkFinalPhase starts
    // the zoom and the squish without any step having been played.
    count_all = kFinalPhase;
    for (const auto& item : items)
        diy::required(item).setActive(false);
    needle2->setActive(false);
    // Index 5 is the sixth colour. With a shorter list the slime keeps the colour it has.
    if (mycolor.has(5))
        slime1->getComponent<sl::MeshRenderer>()->material()->color = mycolor[5];
    canvas->setActive(true);
    panelItm->setActive(false);
    panelBg->setActive(false);
    needle_2_col::count2 = 0;
    needle_1_col::count = 0;
    number->setActive(false);
}

// --- The choice --------------------------------------------------------------------

void DiyScene::bgSelection(int bgVal) {
    // bgVal counts from 1, so 1 shows bg[0]. A number outside the list returns before anything
    // changes, which leaves the background panel open for another choice.
    if (!bg.has(bgVal - 1)) {
        sl::log::warning("DiyScene.bgSelection: no background " + std::to_string(bgVal) +
                         " (" + std::to_string(bg.count()) + ")");
        return;
    }
    for (const auto& b : bg)
        diy::required(b).setActive(false);
    bg[bgVal - 1]->setActive(true);
    panelBg->setActive(false);
    panelItems->setActive(true);
}

void DiyScene::chooseItem(int itmVal) {
    if (!items.has(itmVal - 1) || !selectionBtn.has(itmVal - 1)) {
        sl::log::warning("DiyScene.chooseItem: no item " + std::to_string(itmVal));
        return;
    }
    sl::Button& button = *selectionBtn[itmVal - 1].operator->();
    if (!button.interactable)
        return;
    // Marks the item as taken. The test above then ignores further taps on this button, so one
    // item cannot fill two places.
    button.interactable = false;
    // The label and the table place share the index countItem, so this has to run before the
    // counter goes up. The first choice shrinks numbers[0] and moves to itemPos[0].
    if (numbers.has(countItem)) {
        sl::tween::scale(numbers[countItem]->transform(), 0.0f, 0.2f)
            .ease(sl::Ease::InOutBack)
            .delay(0.2f);
    }
    if (countItem <= 7 && itemPos.has(countItem)) {
        // A world position is used here as a local target, so the two agree only while the parent
        // of the items sits at the origin without rotation or scale.
        sl::Vec3 slot = itemPos[countItem]->transform().position();
        sl::tween::moveLocal(items[itmVal - 1]->transform(), slot, kCarry).ease(sl::Ease::Linear);
        countItem += 1;
        // The eighth choice closes the panel and makes the items tappable at once, while the last
        // one is still on its way to its place.
        if (countItem == 8) {
            panelItm->setActive(false);
            active_all();
        }
    }
    moveS->play();
    diy::softPulse();
}

// Also runs when the camera move in move_came2 completes. The camera is then already at kOverview,
// so the second move changes nothing and only the colliders matter.
void DiyScene::active_all() {
    for (const auto& item : items)
        diy::setCollider(diy::required(item), true);
    sl::tween::moveLocal(cam->transform(), kOverview, kCameraMove).ease(sl::Ease::Linear);
}

// --- The camera and the step counter -----------------------------------------------

void DiyScene::move_came1() {
    sl::tween::moveLocal(cam->transform(), kCloseUp, kCameraMove).ease(sl::Ease::Linear);
}

// Counts a finished step. Calls one to seven find count_all at 0 to 6 and send the camera back;
// the eighth finds 7, leaves the camera where it is and raises the count to 8, which starts the
// final phase.
void DiyScene::move_came2() {
    if (count_all <= kLastReturningStep) {
        // Items become tappable again only when the camera has arrived, so a new step cannot start
        // during the move.
        sl::tween::moveLocal(cam->transform(), kOverview, kCameraMove)
            .ease(sl::Ease::Linear)
            .onComplete([this] { active_all(); });
    }
    count_all += 1;
}

// --- Item use ------------------------------------------------------------------------

void DiyScene::click_item(std::string itm) {
    int n = itemNumber(itm);
    itm1 = n;
    // Every item stops taking taps, not just the chosen one, so a second step cannot begin over
    // this one. active_all switches them on again.
    for (const auto& item : items)
        diy::setCollider(diy::required(item), false);
    if (n >= 1 && n <= 16 && items.has(n - 1)) {
        const Carry& carry = kCarries[n - 1];
        // The first step starts when the item lands, half a second after the tap. The callback
        // holds its own copy of the member pointer and calls it on this object.
        sl::tween::moveLocal(items[n - 1]->transform(), carry.to, kCarry)
            .ease(sl::Ease::Linear)
            .onComplete([this, first = carry.first] { (this->*first)(); });
        sl::GameObject* companion = n == 3   ? extraCream.get()
                                    : n == 4 ? extraLipstick.get()
                                    : n == 9 ? extrlipglos.get()
                                             : nullptr;
        if (companion) {
            // Moved under the controller first, so that kCompanionAway is measured from the
            // controller and the companion does not travel with its former parent.
            diy::reparent(*companion, gameObject());
            sl::tween::moveLocal(companion->transform(), kCompanionAway, kCarry)
                .ease(sl::Ease::Linear);
        }
    }
    clickS->play();
    diy::softPulse();
}

// --- Per-frame checks ------------------------------------------------------------------

void DiyScene::Update() {
    checkWireDone();
    checkCreamDone();
    checkNeedleDone();
    rubBalm();
    blendBlushers();
    scrape();
    if (sl::Input::getMouseButton(0)) {
        growLipstick();
        popBubbles();
        blendLipstick2();
        moveFingerMarker();
    }
    checkPopItDone();
    checkFinalPhase();
    runSprayTimer();
}

// --- The final phase -------------------------------------------------------------------

void DiyScene::checkFinalPhase() {
    // Tests for exactly 8. Together with the raise to 9 at the end, this lets the phase start
    // once; without that raise, the presets and do_ture would start again on every frame.
    if (count_all != kFinalPhase)
        return;
    sl::TweenPreset::playOn(*cam, "zoom_obj");
    sl::TweenPreset::playOn(*cam, "rotate_2");
    for (const auto& cloth : clothMesh)
        diy::required(cloth).setActive(false);
    startRoutine("do_ture");
    count_all = kFinalPhase + 1;
}

// Waits 2 seconds while the camera presets play before the squish takes touches. hit_all then lets
// moveFingerMarker work, and the hint is left out when the activity was already complete.
sl::Routine DiyScene::do_ture() {
    co_await sl::waitSeconds(2);
    if (sl::Component* squish = cam->getComponent("MeshDeformerMultiInputDIY"))
        squish->setEnabled(true);
    hit_all = true;
    if (!GameManager2_new::Instance().scene_complete)
        ind10->setActive(true);
}

void DiyScene::moveFingerMarker() {
    // Tested first, so the lookup by name below is not made on every held frame before the squish
    // begins.
    if (!hit_all)
        return;
    sl::Camera* camera = sl::Camera::main();
    sl::GameObject* marker = sl::find("mousedownobj");
    if (!camera || !marker)
        return;
    // The depth comes from the controller's own position, not the marker's. Only x and z of the
    // resulting point are used; the height stays at kMarkerHeight, so the marker slides in a flat
    // plane.
    screenPosition = camera->worldToScreenPoint(transform().position());
    sl::Vec3 touch = sl::Input::mousePosition();
    currentPosition = camera->screenToWorldPoint({touch.x, touch.y, screenPosition.z});
    marker->transform().setPosition({currentPosition.x, kMarkerHeight, currentPosition.z});
}

// count_color is read after the wait, so a change during that second decides the colour. An index
// without a colour logs a warning, and the emitter still moves to the bowl.
sl::Routine DiyScene::change_color() {
    co_await sl::waitSeconds(1);
    if (mycolor.has(count_color))
        slime1->getComponent<sl::MeshRenderer>()->material()->color = mycolor[count_color];
    else
        sl::log::warning("DiyScene.change_color: no colour " + std::to_string(count_color.get()));
    diy::reparent(*emitter, *bowl);
    if (count_color <= 5) {
        sl::Transform& b = bowl->transform();
        sl::Vec3 p = b.localPosition();
        if (p.x > -1.7f)
            b.setLocalPosition({p.x, p.y - 0.1f, p.z});
        else
            hit_all = false;
    }
}

SL_REGISTER(DiyScene);
