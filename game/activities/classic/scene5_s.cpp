/*
 * Runs the classic scene in which twelve slots are filled with colours and then splashed for
 * coins. A palette choice sets the shared activity number, each colour pick sends one blob to the
 * next slot, and the landing callback do_false stores picture and colour number there before
 * another pick is accepted. Update watches two counters, count_val here and count_splash in
 * GameManager, and acts when either reads 12, then moves it to 13 so the step runs once. In the
 * squashing activity scale_down starts a tween and Update polls the slot's height until it counts
 * as splashed.
 */
#include "game/activities/classic/scene5_s.h"

#include "game/activities/classic/classic_steps.h"
#include "game/ads/AdsHandler.h"
#include "game/audio/named_sounds.h"
#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/controls.h"
#include "platform/visual/sprite_renderer.h"
#include "platform/visual/sprite_toolkit.h"

using namespace sl;

// myobj stays unbound because select_color fills it while the scene runs.
void scene5_s::describe(ClassBuilder<scene5_s>& c) {
    SL_BIND(c, color_obj);
    SL_BIND(c, btns);
    SL_BIND(c, jumpobj);
    SL_BIND(c, panel);
    SL_BIND(c, panel2);
    SL_BIND(c, btn1);
    SL_BIND(c, btn2);
    SL_BIND(c, ind);
    SL_BIND(c, coin);
    SL_BIND(c, obj_pos);
    SL_BIND(c, clr1_sp);
    SL_BIND(c, clr2_sp);
    SL_BIND(c, splash);
    SL_BIND(c, mynum);
    SL_BIND(c, count_val);
    SL_BIND(c, color_val);
    SL_BIND(c, order);
    SL_BIND(c, create);
    SL_BIND(c, change_sp1);
    SL_BIND(c, val);
    SL_BIND(c, select_one);
    SL_BIND(c, select_color);
    SL_BIND(c, do_false);
    SL_BIND(c, scale_down);
    SL_BIND(c, scale_up);
    SL_BIND(c, create_one);
    SL_BIND(c, click_home);
    SL_BIND(c, click_repaly);
    SL_BIND(c, click_back);
    SL_BIND(c, click_rate);
}

namespace {

// Takes an index from 0, while scale_down and scale_up receive numbers from 1 and subtract one:
// button number 1 is "btn1 (0)", number 12 is "btn1 (11)".
GameObject& squashButton(int i) {
    return findChecked(scene5_s::squashButtonName(i));
}

GameObject& slotOf(GameObject& button) {
    Transform* slot = button.transform().child(0);
    if (!slot)
        throw MissingReference("\"" + button.name() + "\" has no slot");
    return slot->gameObject();
}

}  // namespace

// activity and count_splash are held by GameManager, not by this object, so they are reset here
// along with the fields. The triggers stay off until allSlotsFilled, so a squash cannot begin on a
// slot without a colour.
void scene5_s::Start() {
    count_val = 0;
    color_val = 0;
    create = true;
    GameManager::Instance().activity = 0;
    order = 20;
    change_sp1 = false;
    val = 0;
    setTriggersEnabled(false);
    GameManager::Instance().count_splash = 0;
    showCoins();
}

void scene5_s::showCoins() {
    writeCoinBalance(mynum.get());
}

void scene5_s::setTriggersEnabled(bool on) {
    for (int i = 0; i < 12; ++i) {
        if (auto* trigger = squashButton(i).getComponent<EventTrigger>())
            trigger->setEnabled(on);
    }
}

// --- Filling the slots ------------------------------------------------------------

void scene5_s::select_one(int one) {
    // Must be set before a colour is picked: select_color chooses the palette by it and
    // allSlotsFilled chooses how the slots are splashed.
    GameManager::Instance().activity = one;
    (one == 1 ? panel : panel2)->setActive(true);
    btn1->setActive(false);
    btn2->setActive(false);
    playManagerClip(&SoundManager1::click);
    classic::stopBackgroundEffects();
}

// Ignores picks while a blob is in flight or once twelve slots are filled. count_val does not move
// during the flight, so the blob's target here and the slot written in do_false are the same
// index.
void scene5_s::select_color(int clr) {
    if (!create || count_val >= 12)
        return;
    color_val = clr;
    GameObject* blob = instantiate(*jumpobj, classic::pointerOnPlane(), Quat::identity());
    const auto& pictures = GameManager::Instance().activity == 1 ? clr1_sp : clr2_sp;
    // Colour numbers start at 1, so clr 3 takes pictures[2].
    classic::setSprite(*blob, pictures[clr - 1]);
    blob->setActive(true);
    myobj.reset(blob);
    tween::jump(blob->transform(), obj_pos[count_val], 1, 1, 0.1f).onComplete([this] { do_false(); });
    create = false;
    sound::playUnlessPlaying("poking");
}

// Ends the flight: the slot takes over the blob's picture, and the count advances last because the
// slot and its sorting order both depend on the old value.
void scene5_s::do_false() {
    create = true;
    std::shared_ptr<Sprite> picture;
    if (GameObject* blob = myobj.get()) {
        // The picture is read before the blob is destroyed; the shared pointer keeps it for the
        // slot.
        picture = classic::spriteOf(*blob).sprite;
        destroy(blob);
    }
    GameObject& slot = *color_obj[count_val];
    classic::setSprite(slot, picture);
    // Earlier slots are drawn with higher orders: the first gets 20 - 0 = 20, the twelfth 20 - 11
    // = 9.
    classic::setSortingOrder(slot, order - count_val);
    // The slot remembers its colour number, which splashHeldSlot later uses to find the matching
    // splash picture.
    if (auto* button = slot.getComponent<SpriteButton>())
        button->itemNumber = color_val;
    count_val += 1;
}

// --- Each frame ---------------------------------------------------------------------

void scene5_s::Update() {
    if (count_val == 12)
        allSlotsFilled();
    if (change_sp1)
        splashHeldSlot();
    GameManager& gm = GameManager::Instance();
    if (gm.count_splash == 12) {
        for (int i = 0; i < 3; ++i)
            setActiveAt(btns, i, true, "scene5_s");
        gm.count_splash = 13;
    }
}

// Switches from filling to splashing. Activity 1 leaves the slots' colliders alone and keeps the
// squash triggers off; activity 2 turns those colliders off and the triggers on, so input goes to
// the squash buttons instead.
void scene5_s::allSlotsFilled() {
    const int activity = GameManager::Instance().activity;
    if (activity == 1)
        setTriggersEnabled(false);
    for (const Ref<GameObject>& slot : color_obj) {
        if (auto* button = slot->getComponent<SpriteButton>())
            button->setEnabled(true);
    }
    if (activity == 2) {
        for (const Ref<GameObject>& slot : color_obj)
            classic::setColliderEnabled(*slot, false);
        setTriggersEnabled(true);
    }
    panel->setActive(false);
    panel2->setActive(false);
    ind->setActive(true);
    AdsHandler::Instance().ShowIntestitialEngine();
    // 13 keeps Update from entering here again and still fails the count_val >= 12 test in
    // select_color.
    count_val = 13;
    color_val = 13;
}

// --- Squashing (activity 2) -----------------------------------------------------------

void scene5_s::scale_down(int one) {
    val = one;
    // The target height 0.29 lies just under the 0.3 limit tested in splashHeldSlot. A target of
    // 0.3 or more would never splash the slot.
    tween::scale(slotOf(squashButton(one - 1)).transform(), Vec3{0.7f, 0.29f, 0}, 0.15f)
        .ease(Ease::Linear);
    change_sp1 = true;
    sound::playUnlessPlaying("poking");
}

// A release above 0.3 springs the slot back to 0.7, and clearing change_sp1 stops the polling, so
// a short press earns nothing.
void scene5_s::scale_up(int one1) {
    Transform& slot = slotOf(squashButton(one1 - 1)).transform();
    if (slot.localScale().y > 0.3f)
        tween::scale(slot, Vec3{0.7f, 0.7f, 0}, 0.15f).ease(Ease::OutBack);
    change_sp1 = false;
}

// Called each frame while a squash is held, since the tween needs time to bring the height down.
// From 0.7 the slot passes 0.3 near the end of the 0.15 seconds.
void scene5_s::splashHeldSlot() {
    GameObject& button = squashButton(val - 1);
    GameObject& slot = slotOf(button);
    if (slot.transform().localScale().y >= 0.3f)
        return;
    auto* slotButton = slot.getComponent<SpriteButton>();
    classic::setSprite(slot, splash[(slotButton ? slotButton->itemNumber : 0) - 1]);
    if (button.getComponent<SpriteJelly>())
        classic::wobbleThenRemove(slot, 1);
    classic::setColliderEnabled(slot, false);
    tween::scale(slot.transform(), Vec3{0.7f, 0.7f, 0}, 0.001f);
    // Cleared so that the next frame does not splash, count and pay for the same slot again.
    change_sp1 = false;
    if (auto* squash = button.getComponent<Button>())
        squash->interactable = false;
    if (auto* trigger = button.getComponent<EventTrigger>())
        trigger->setEnabled(false);
    playManagerClip(&SoundManager1::splash);
    GameManager::Instance().count_splash += 1;
    earnCoin();
    showCoins();
    create_one();
}

// --- Coins and the end buttons ----------------------------------------------------------

void scene5_s::create_one() {
    Camera* camera = Camera::main();
    Vec3 pointer = Input::mousePosition();
    Vec3 at = camera ? camera->screenToWorldPoint({pointer.x, pointer.y, 10}) : Vec3{};
    instantiate(*coin, at, Quat::identity())->setActive(true);
}

void scene5_s::click_home() {
    playManagerClip(&SoundManager1::click);
    classic::restartBackgroundEffects();
    Scenes::load("main_menu_s");
}

// Goes to the selection scene; reloading this one is click_back's job. Both restart the background
// effects that select_one stopped.
void scene5_s::click_repaly() {
    playManagerClip(&SoundManager1::click1);
    classic::restartBackgroundEffects();
    Scenes::load("selection_scene");
}

void scene5_s::click_back() {
    playManagerClip(&SoundManager1::click3);
    classic::restartBackgroundEffects();
    Scenes::reloadActive();
}

void scene5_s::click_rate() {
    playManagerClip(&SoundManager1::click4);
    classic::openStorePage();
}

SL_REGISTER(scene5_s);
