/*
 * Carries a classic scene from the colour choice to the end buttons. A choice sets up the pictures
 * and starts a routine, which waits briefly and raises a zoom flag; Update works the zoom off
 * frame by frame and then brings on the next tool or activity. The cream path (select_color,
 * move_color) and the slicing path (select_color_lipstick, move_lipstick) meet in showFirstTube.
 * After the mixing, enable_btn shows the activity choice, select_activity starts the last two
 * zooms, and their end switches on poking or stretching.
 */
#include "game/activities/classic/scene2_s.h"

#include "game/activities/classic/Drag.h"
#include "game/activities/classic/DragDrop2D.h"
#include "game/activities/classic/classic_steps.h"
#include "game/ads/AdsHandler.h"
#include "game/audio/named_sounds.h"
#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera2d.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/visual/line_renderer.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;
using classic::setSortingOrder;
using classic::setSprite;

// Routines are started by name, with startRoutine here and startRoutineOn in the drag steps, so
// renaming a bound routine means changing those strings as well.
void scene2_s::describe(ClassBuilder<scene2_s>& c) {
    SL_BIND(c, clrobj);
    SL_BIND(c, panel);
    SL_BIND(c, panel2);
    SL_BIND(c, cam);
    SL_BIND(c, tool_p);
    SL_BIND(c, part);
    SL_BIND(c, ind);
    SL_BIND(c, color2);
    SL_BIND(c, slime);
    SL_BIND(c, pok_obj);
    SL_BIND(c, jello_player);
    SL_BIND(c, btn1);
    SL_BIND(c, act_2);
    SL_BIND(c, line);
    SL_BIND(c, knife);
    SL_BIND(c, BG);
    SL_BIND(c, coin);
    SL_BIND(c, clrsp);
    SL_BIND(c, drop_sp);
    SL_BIND(c, clr_mix);
    SL_BIND(c, lip_st_clrs);
    SL_BIND(c, slime_clr);
    SL_BIND(c, partsp);
    SL_BIND(c, stretch_sp);
    SL_BIND(c, jello_sp);
    SL_BIND(c, stick_obj);
    SL_BIND(c, st_clrs);
    SL_BIND(c, btns);
    SL_BIND(c, stick_pos);
    SL_BIND(c, knife_pos);
    SL_BIND(c, mynum);
    SL_BIND(c, zoom_cam);
    SL_BIND(c, zoom2);
    SL_BIND(c, zoom3);
    SL_BIND(c, poking);
    SL_BIND(c, stretch);
    SL_BIND(c, slime_color);
    SL_BIND(c, count);
    SL_BIND(c, activity);
    SL_BIND(c, count_stick);
    SL_BIND(c, clr3);
    SL_BIND(c, select_color);
    SL_BIND(c, move_color);
    SL_BIND(c, select_color_lipstick);
    SL_BIND(c, select_activity);
    SL_BIND(c, create_one);
    SL_BIND(c, active_jelly);
    SL_BIND(c, disable_jelly);
    SL_BIND(c, click_home);
    SL_BIND(c, click_back);
    SL_BIND(c, click_repaly);
    SL_BIND(c, click_rate);
    SL_BIND(c, move_cam1);
    SL_BIND(c, move_cam2);
    SL_BIND(c, active_btn);
    SL_BIND(c, move_lipstick);
    SL_BIND(c, enable_btn);
    SL_BIND(c, create_coin);
    SL_BIND(c, stop_jelly);
}

// --- Arriving ------------------------------------------------------------------

void scene2_s::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void scene2_s::Start() {
    zoom_cam = zoom2 = zoom3 = poking = stretch = false;
    slime_color = 1;
    count = 7;
    GameManager::Instance().chk_speed = false;
    activity = 0;
    count_stick = 0;
    GameManager::Instance().count = 7;
    showCoins();
}

void scene2_s::showCoins() {
    writeCoinBalance(mynum.get());
}

// --- Scene 2: the colour and the cream --------------------------------------------

void scene2_s::select_color(int clr) {
    // clr counts from 1 and must not exceed the length of any picture list used below; each lookup
    // takes one off, so 0 would read before the first entry.
    slime_color = clr;
    GameManager::Instance().Slime_color = clr;
    setSprite(*clrobj, clrsp[clr - 1]);
    tween::moveLocal(clrobj->transform(), {0, 1.93f, 0}, 0.5f).ease(Ease::OutBack).delay(0.3f);
    panel->setActive(false);
    tween::moveLocal(cam->transform(), {0, 0.53f, -10}, 0.5f).ease(Ease::OutBack).delay(0.3f);

    part->material = partsp[clr - 1];
    for (Transform* drop : findChecked("drop_p").transform().children())
        setSprite(drop->gameObject(), drop_sp[clr - 1]);
    setSprite(*color2, clr_mix[clr - 1]);
    if (Renderer* jello = jello_player->getComponent<Renderer>())
        jello->material()->texture = jello_sp[clr - 1];
    line->material = stretch_sp[clr - 1];

    playManagerClip(&SoundManager1::click);
    classic::stopBackgroundEffects();
    startRoutine("move_cam1");
}

Routine scene2_s::move_cam1() {
    // The pan ordered in select_color ends 0.8 s after the pick (0.3 s delay, 0.5 s move), so the
    // zoom starts during its last 0.2 s.
    co_await waitSeconds(0.6f);
    zoom_cam = true;
}

void scene2_s::move_color() {
    if (DragDrop2D* cream = tool_p->getComponent<DragDrop2D>())
        destroy(cream);
    Transform& tool = tool_p->transform();
    tween::moveLocal(tool, {12, tool.localPosition().y, 0}, 0.5f).ease(Ease::OutBack);
    destroy(clrobj.get());
    classic::stopParticles("Particle_clr");
    showFirstTube();
    sound::stopSound("cream_s");
}

// The first tube piece becomes draggable and the hint points at it.
void scene2_s::showFirstTube() {
    // Both paths end here, move_color after the cream and move_lipstick after the fifth slice.
    // curv3 is the first rail of the tube table, and the later pieces get their colliders switched
    // on from there.
    classic::setColliderEnabled("curv3", true);
    setSortingOrder(*ind, 15);
    tween::moveLocal(ind->transform(), {2.34f, 0.83f, 0}, 1.0f).ease(Ease::Linear).loops(-1);
    classic::playParticles("TaskParticles");
}

// --- Scene 3: the lipstick -------------------------------------------------------------

void scene2_s::select_color_lipstick(int clr_stk) {
    clr3 = clr_stk;
    slime_color = clr_stk;
    GameManager::Instance().Slime_color = clr_stk;
    for (int i = 0; i < 5; ++i)
        setSprite(*st_clrs[i], lip_st_clrs[clr_stk - 1]);

    tween::moveLocal(stick_obj[count_stick]->transform(), stick_pos[count_stick], 0.5f)
        .ease(Ease::OutBack)
        .delay(0.3f);
    panel2->setActive(false);
    tween::moveLocal(knife->transform(), {3.36f, -0.7f, 0}, 1.0f).ease(Ease::OutBack).delay(1.0f);

    setSprite(*color2, clr_mix[clr_stk - 1]);
    setSprite(*clrobj, clrsp[clr_stk - 1]);
    line->material = stretch_sp[clr_stk - 1];
    if (count_stick == 0)
        playManagerClip(&SoundManager1::click1);
    classic::stopBackgroundEffects();
}

// Makes one cut on the stick at count_stick, with about 2.6 s of waits (0.3 + 0.8 + 0.71 + 0.3 +
// 0.5). The Drag comes off first so that dragging cannot work against the tweens, and a new one is
// added when another stick follows.
Routine scene2_s::move_lipstick() {
    if (Drag* drag = knife->getComponent<Drag>())
        destroy(drag);
    co_await waitSeconds(0.3f);

    const int k = count_stick;
    Transform& blade = knife->transform();
    setSortingOrder(*knife, 9);
    tween::moveLocal(blade, knife_pos[k], 0.3f).ease(Ease::Linear);
    tween::moveLocal(blade, {knife_pos[k].x, 0.49f, 0}, 0.7f).ease(Ease::Linear).delay(0.7f);
    // The cutting stroke starts at 0.7 s, so after this wait the knife is 0.1 s into it when the
    // sound plays and the slice drops.
    co_await waitSeconds(0.8f);

    playManagerClip(&SoundManager1::knife);
    Transform& slice = st_clrs[k]->transform();
    tween::moveLocal(slice, {slice.localPosition().x, Random::range(-4.89f, -3.29f), 0}, 0.7f)
        .ease(Ease::Linear);
    co_await waitSeconds(0.71f);

    // The slice falls in its old parent's local space, so it may change parent only after the 0.7
    // s tween, which the 0.71 s wait covers. Under clr_p it is faded along with the other colours
    // by the mixing tool.
    slice.setParent(&findChecked("clr_p").transform());
    co_await waitSeconds(0.3f);

    tween::moveLocal(blade, {10, blade.localPosition().y, 0}, 0.5f).ease(Ease::OutBack);
    tween::moveLocal(stick_obj[k]->transform(), {-10, stick_pos[k].y, 0}, 0.5f).ease(Ease::OutBack);
    co_await waitSeconds(0.5f);

    count_stick += 1;
    // After the fourth cut count_stick is 4, which still brings the fifth stick; at 5 there is
    // none left to index and the tube pieces begin.
    if (count_stick > 4) {
        showFirstTube();
        playManagerClip(&SoundManager1::part);
    } else {
        select_color_lipstick(clr3);
        knife->addComponent<Drag>();
    }
}

// --- After the mixing: coins and the activity choice ------------------------------------

Routine scene2_s::enable_btn() {
    btn1->setActive(true);
    co_await waitSeconds(0.001f);
    classic::playParticles("TaskParticles");
}

Routine scene2_s::create_coin() {
    for (int i = 0; i < 5; ++i) {
        create_one();
        co_await waitSeconds(0.5f);
    }
}

void scene2_s::create_one() {
    // The copy is switched on explicitly, so the template coin can stay inactive.
    instantiate(*coin)->setActive(true);
}

void scene2_s::select_activity(int activ) {
    // Only 1 leads to poking; zoomStep takes any other number as stretching.
    activity = activ;
    btn1->setActive(false);
    playManagerClip(&SoundManager1::click);
    startRoutine("move_cam2");
}

Routine scene2_s::move_cam2() {
    tween::moveLocal(cam->transform(), {0, -0.48f, -10}, 0.5f).ease(Ease::Linear);
    // The wait matches the 0.5 s pan, so unlike in move_cam1 the zoom begins only when the pan is
    // done.
    co_await waitSeconds(0.5f);
    zoom2 = true;
}

Routine scene2_s::active_btn() {
    co_await waitSeconds(4.0f);
    showEndButtons(true);
}

void scene2_s::showEndButtons(bool shown) {
    for (int i = 0; i < 4; ++i)
        setActiveAt(btns, i, shown, "scene2_s");
}

// --- Each frame ------------------------------------------------------------------------

void scene2_s::Update() {
    if (cam)
        zoomStep();
    if (poking && Input::getMouseButtonDown(0))
        poke();
    slowTheJelly();
}

// The stages are tested in order and zoom2 raises zoom3 itself, so the way back starts in the very
// frame that reaches 3.82. Each stage clears its flag on arrival, so its tweens, activations and
// routine are started once.
void scene2_s::zoomStep() {
    Camera2D& camera = *cam;
    if (zoom_cam) {
        if (camera.zoom() < 1.35f)
            camera.setZoom(camera.zoom() + 0.02f);
        if (camera.zoom() >= 1.35f) {
            tween::moveLocal(tool_p->transform(), {0.52f, 3.64f, 0}, 0.5f)
                .ease(Ease::OutBack)
                .delay(0.3f);
            zoom_cam = false;
        }
    }
    if (zoom2) {
        if (camera.zoom() < 3.82f)
            camera.setZoom(camera.zoom() + 0.02f);
        if (camera.zoom() >= 3.82f) {
            zoom2 = false;
            slime->setActive(true);
            setSprite(*slime, slime_clr[slime_color - 1]);
            color2->setActive(false);
            tween::moveLocal(cam->transform(), {0, 0.53f, -10}, 0.5f).ease(Ease::OutBack).delay(0.3f);
            zoom3 = true;
        }
    }
    if (zoom3) {
        if (camera.zoom() > 1.35f)
            camera.setZoom(camera.zoom() - 0.03f);
        if (camera.zoom() <= 1.35f) {
            zoom3 = false;
            if (activity == 1) {
                poking = true;
                BG->setActive(true);
                if (AudioSource* mix = sound::soundSourceOf("mix_s")) {
                    mix->setLoop(true);
                    mix->setVolume(0.5f);
                    mix->play();
                }
            } else {
                stretch = true;
                act_2->setActive(true);
            }
            startRoutine("active_btn");
        }
    }
}

// A tap in the poke rectangle leaves a mark of the slime's colour.
void scene2_s::poke() {
    position = classic::pointerOnPlane();
    if (!classic::insidePlayArea(position))
        return;
    GameObject* mark = instantiate(*pok_obj, position, Quat::identity());
    // With slime_color 3 and a draw of 2, the path is pokking/p3/2.
    setSprite(*mark, loadSprite("pokking/p" + std::to_string(slime_color) + "/" +
                                std::to_string(Random::range(1, 4))));
    mark->transform().setParent(&findChecked("poking_p").transform());
    mark->setActive(true);
    setSortingOrder(*mark, count);
    count += 1;
    // stop_jelly reads myobj, so the mark has to be stored before the routine starts.
    myobj.reset(mark);
    startRoutine("stop_jelly");
    sound::playUnlessPlaying("poking");
}

// Despite its name this touches no SpriteJelly: it scales the newest mark to 0.9 in x and y.
Routine scene2_s::stop_jelly() {
    if (GameObject* mark = myobj.get()) {
        tween::scale(mark->transform(), Vec3{0.9f, 0.9f, 0}, 0.5f).ease(Ease::Linear);
        co_await waitSeconds(0.4f);
    }
}

// Lowers the speed by 0.05 a frame while chk_speed is set, testing after the step: 0.3 goes to
// 0.25, 0.2, 0.15 and 0.1, where the flag clears and the speed stays.
void scene2_s::slowTheJelly() {
    GameManager& gm = GameManager::Instance();
    GameObject* body = find("slime");
    SpriteJelly* jelly = body ? body->getComponent<SpriteJelly>() : nullptr;
    if (!jelly || !gm.chk_speed || jelly->speed < 0)
        return;
    jelly->setSpeed(jelly->speed - 0.05f);
    if (jelly->speed <= 0.13f)
        gm.chk_speed = false;
}

void scene2_s::active_jelly() {
    classic::setJelly(slime.get(), true);
}

void scene2_s::disable_jelly() {
    classic::setJelly(slime.get(), false);
}

// --- The end buttons ------------------------------------------------------------------

void scene2_s::click_home() {
    // Leaving puts back what the scene had changed: the effects stopped by the colour choice and
    // the banner removed in OnEnable. The mix_s sound, which loops while poking, is stopped too.
    playManagerClip(&SoundManager1::click);
    classic::restartBackgroundEffects();
    sound::stopSound("mix_s");
    Scenes::load("main_menu_s");
    AdsHandler::Instance().ShowBanner();
}

// Returns to the activity choice without reloading the scene: color2 takes slime's place again and
// btn1 comes back. Clearing poking stops taps from leaving marks. The camera keeps its zoom, from
// which zoom2 can climb again.
void scene2_s::click_back() {
    playManagerClip(&SoundManager1::click);
    classic::restartBackgroundEffects();
    sound::stopSound("mix_s");
    setActiveIfPresent(act_2, false, "scene2_s");
    setActiveIfPresent(BG, false, "scene2_s");
    setActiveIfPresent(slime, false, "scene2_s");
    setActiveIfPresent(color2, true, "scene2_s");
    setActiveIfPresent(btn1, true, "scene2_s");
    poking = false;
    stretch = false;
    showEndButtons(false);
    classic::destroyChildrenOf("poking_p");
}

// The activity itself goes on, since poking and stretch are left alone; only the marks go, and the
// buttons return after active_btn's 4 s.
void scene2_s::click_repaly() {
    playManagerClip(&SoundManager1::click);
    showEndButtons(false);
    classic::destroyChildrenOf("poking_p");
    startRoutine("active_btn");
}

void scene2_s::click_rate() {
    playManagerClip(&SoundManager1::click);
    classic::openStorePage();
}

SL_REGISTER(scene2_s);
