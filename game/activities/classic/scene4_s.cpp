/*
 * Lets the player pick a colour and then drop blobs of it by tapping, each earning a coin.
 * select_color raises zoom2, Update works the zoom off and only then turns on poking, and from
 * there taps in the play area reach dropBlob. count follows the blobs dropped, and at 5 Update
 * shows the four end buttons. Home, back and replay all go through leave, which restarts the
 * background effects that select_color stopped.
 */
#include "game/activities/classic/scene4_s.h"

#include "game/activities/classic/classic_steps.h"
#include "game/ads/AdsHandler.h"
#include "game/audio/named_sounds.h"
#include "game/shell/shell_helpers.h"
#include "platform/camera/camera2d.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

void scene4_s::describe(ClassBuilder<scene4_s>& c) {
    SL_BIND(c, s_color);
    SL_BIND(c, cam);
    SL_BIND(c, panel);
    SL_BIND(c, colorsp);
    SL_BIND(c, slime_obj);
    SL_BIND(c, btns);
    SL_BIND(c, mynum);
    SL_BIND(c, zoom2);
    SL_BIND(c, zoom3);
    SL_BIND(c, poking);
    SL_BIND(c, slime_color);
    SL_BIND(c, count);
    SL_BIND(c, select_color);
    SL_BIND(c, click_home);
    SL_BIND(c, click_repaly);
    SL_BIND(c, click_back);
    SL_BIND(c, click_rate);
}

void scene4_s::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void scene4_s::Start() {
    zoom2 = zoom3 = poking = false;
    count = 0;
    showCoins();
}

void scene4_s::showCoins() {
    writeCoinBalance(mynum.get());
}

void scene4_s::select_color(int clr) {
    slime_color = clr;
    classic::setSprite(*s_color, colorsp[clr - 1]);
    classic::setSortingOrder(*s_color, 5);
    zoom2 = true;
    tween::moveLocal(cam->transform(), {0, -1.36f, -10}, 2.0f).ease(Ease::OutBack).delay(0.3f);
    panel->setActive(false);
    playManagerClip(&SoundManager1::click);
    classic::stopBackgroundEffects();
}

void scene4_s::Update() {
    if (zoom2) {
        // At 0.01 a frame, a zoom of 1 needs about 216 frames to reach 3.16; until then taps drop
        // nothing.
        if (cam->zoom() < 3.16f)
            cam->setZoom(cam->zoom() + 0.01f);
        if (cam->zoom() >= 3.16f) {
            zoom2 = false;
            poking = true;
        }
    }
    if (count == 5) {
        for (int i = 0; i < 4; ++i)
            setActiveAt(btns, i, true, "scene4_s");
        // Moving count on to 6 keeps this block from running again each frame. Dropping goes on,
        // and count rises with it.
        count = 6;
    }
    if (poking && Input::getMouseButtonDown(0))
        dropBlob();
}

void scene4_s::dropBlob() {
    position = classic::pointerOnPlane();
    if (!classic::insidePlayArea(position))
        return;
    GameObject* blob = instantiate(*slime_obj[slime_color - 1], position, Quat::identity());
    Transform& t = blob->transform();
    t.setParent(&findChecked("poking_p").transform());
    blob->setActive(true);
    // The new blob is already counted here. If poking_p was empty, the first blob skips this, and
    // the second puts child 0 at order 0 and child 1 at order 14.
    if (t.childCount() >= 2) {
        classic::setSortingOrder(t.child(0)->gameObject(), 0);
        GameObject& top = t.child(1)->gameObject();
        classic::setSortingOrder(top, 14);
        SpriteRenderer* renderer = &classic::spriteOf(top);
        // The lambdas copy the pointer because the tween calls them after this function has
        // returned.
        tween::color(
            top, [renderer] { return renderer->color; },
            [renderer](Color c) { renderer->color = c; }, Color{1, 1, 1, 1}, 0.5f)
            .ease(Ease::Linear);
    }
    myobj.reset(blob);
    count += 1;
    // The coin is added before the balance is written, so the display includes it.
    earnCoin();
    showCoins();
    if (AudioSource* pop = sound::soundSourceOf("poking"))
        pop->play();
}

void scene4_s::leave() {
    playManagerClip(&SoundManager1::click1);
    classic::restartBackgroundEffects();
}

void scene4_s::click_home() {
    leave();
    Scenes::load("main_menu_s");
}

void scene4_s::click_back() {
    leave();
    Scenes::reloadActive();
}

void scene4_s::click_repaly() {
    leave();
    Scenes::reloadActive();
    if (find("scene3_s"))
        classic::destroyChildrenOf("poking_p");
    for (int i = 0; i < 4; ++i)
        setActiveAt(btns, i, false, "scene4_s");
    // Past 5, count only rises, so without this reset Update would not show the buttons again.
    count = 0;
}

void scene4_s::click_rate() {
    playManagerClip(&SoundManager1::click1);
    classic::openStorePage();
}

SL_REGISTER(scene4_s);
