// The cosmetic controller's steps for the craft items 9 to 17 and the
// activity2 second row: the shaker, soap bars and cutter, glitter-ball
// soap, glitter drops, the unicorn box, mask cloth, fluid bottle, mascara,
// knife, and the squishy balls and ball boxes. The tools that work these
// items (drags, hit colliders) are switched by their data names; the soap,
// cream and drop counts that end some of these steps are checked each
// frame (new_scene_counters.cpp).
#include "game/activities/cosmetic/cosmetic_steps.h"
#include "game/activities/cosmetic/new_scene.h"
#include "platform/physics/cloth.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/visual/fluid_emitter.h"
#include "platform/visual/renderers.h"

using namespace sl;
using namespace cosmetic;

// --- The shaker (item 3 in activity2, item 10 in galaxy) ---------------------------------------

Routine new_scene::enable_drag() {
    // Switches slot 2's drag on after a second; enable_drag_shishi differs only in using slot 8.
    // The number given to item() is a slot, not the item number in the headings: item 14 below
    // uses item(4) and item 15 uses item(8).
    co_await waitSeconds(1);
    cosmetic::enableScript(item(2), "drag_shishi", true);
}

Routine new_scene::enable_drag_shishi() {
    co_await waitSeconds(1);
    cosmetic::enableScript(item(8), "drag_shishi", true);
}

// Pours up to 200 copies of shishi_obj, one every 0.05 seconds, so a full run takes about 10
// seconds. create_it is read once, after the first wait; clearing it later does not stop a pour
// that has begun.
Routine new_scene::create_one() {
    co_await waitSeconds(0.3f);
    if (!create_it || !shishi_obj)
        co_return;
    for (int i = 0; i < 200; ++i) {
        GameObject* parent = item(2);
        // Tested again on each pass because the routine is suspended between copies, and the
        // shaker or the model may be gone when it resumes.
        if (!parent || !shishi_obj)
            co_return;
        GameObject* copy = instantiate(*shishi_obj, &parent->transform());
        // Set while the shaker is still the parent, so the offset is measured from the shaker
        // wherever it has been dragged. After the reparent below, the same numbers would be
        // measured from the bowl.
        copy->transform().setLocalPosition({-0.03790033f, 1.31f, -0.1179121f});
        copy->addComponent<Rigidbody>();
        reparent(copy, bowl.get());
        co_await waitSeconds(0.05f);
    }
}

// --- Item 9: soap bars and cutter (activity2) -------------------------------------------------

void new_scene::enable_cutter() {
    // Nothing waits for this turn: the cutter and its hint are on while the bar is still turning.
    // The step ends in checkSoap, when itm1 is 9 and SoapPiece reaches 200.
    turnLinear(item(3), {71.29f, -177.385f, -88.79301f}, 0.3f);
    move_came1();
    setActive(cutter.get(), true);
    setActive(indCutter.get(), true);
}

// --- Item 11: glitter-ball soap (galaxy) --------------------------------------------------------

void new_scene::enable_ballBtn() {
    setBoxCollider(ballBtn.get(), true);
    setPressButton(ballBtn.get(), true);
    move_came1();
    setActive(ind7.get(), true);
}

// Hands the step from the button to cutter2. From here checkSoap watches SoapPiece and ends the
// step at 150 while itm1 is 11.
void new_scene::click_ball_btn() {
    setBoxCollider(ballBtn.get(), false);
    playPresets(ballBtn.get());
    // Only the renderer goes off. The container object stays active, so its children and scripts
    // are not switched off with it.
    if (GameObject* container = find("balls_container")) {
        if (auto* renderer = container->getComponent<Renderer>())
            renderer->setEnabled(false);
    }
    playPresets(find("balls_container1"), "rotate_2");
    setActive(ind7.get(), false);
    clickSound();
    setActive(cutter2.get(), true);
    setActive(indCutter.get(), true);
}

// --- Item 12: glitter drops (galaxy) ------------------------------------------------------------

void new_scene::enable_glitterBtn() {
    setBoxCollider(glitterBtn.get(), true);
    setPressButton(glitterBtn.get(), true);
    move_came1();
    setActive(ind7.get(), true);
    // This zone exists until checkDrops destroys it, which happens once countBalls reaches 15, so
    // it has to be looked up by name while the step is still running.
    setBoxCollider(find("collisionDrops"), true);
}

void new_scene::click_glitter_btn() {
    setBoxCollider(glitterBtn.get(), false);
    playPresets(glitterBtn.get(), "rotate_2");
    setActive(ind7.get(), false);
    clickSound();
    // Only the direct children of uni_balls get their colliders switched on; anything nested
    // deeper keeps its state.
    if (GameObject* balls = find("uni_balls")) {
        for (Transform* child : balls->transform().children())
            setBoxCollider(&child->gameObject(), true);
    }
}

// --- Item 13: unicorn box -------------------------------------------------------------------------

void new_scene::enable_uniBtn() {
    setBoxCollider(uniCoverBtn.get(), true);
    setPressButton(uniCoverBtn.get(), true);
    move_came1();
}

void new_scene::click_uniBtn() {
    setBoxCollider(uniCoverBtn.get(), false);
    playPresets(uniCoverBtn.get());
    playPresets(find("dabbi unicorn"));
    clickSound();
    startRoutine("drop_items");
}

// Frees the pieces under baseUni one at a time, then ends the step. With 20 pieces the box leaves
// after about 1.2 + 20 * 0.05 = 2.2 seconds.
Routine new_scene::drop_items() {
    co_await waitSeconds(1.2f);
    GameObject* base = find("baseUni");
    // The number of rounds is fixed before the loop because each reparent shortens the child list.
    // For the same reason the loop takes child 0 every time and does not index with i.
    const int rounds = base ? base->transform().childCount() : 0;
    for (int i = 0; i < rounds; ++i) {
        Transform* first = base ? base->transform().child(0) : nullptr;
        if (!first)
            break;
        GameObject* piece = &first->gameObject();
        piece->addComponent<Rigidbody>();
        piece->addComponent<BoxCollider>();
        co_await waitSeconds(0.05f);
        // Has to happen before the next round: a piece still under baseUni would remain child 0
        // and be picked again, gaining a second body and collider.
        reparent(piece, bowl.get());
        base = find("baseUni");
    }
    // Reached even when baseUni is missing or has no children, so the step still ends instead of
    // waiting for pieces.
    moveLinear(item(11), {0.43f, 2.16f, -90}, 0.5f);
    move_came2();
}

// --- Item 14: mask cloth (activity2) ----------------------------------------------------------------

void new_scene::enable_maskCloth() {
    turnLinear(item(4), {0, 180, 90}, 0.3f);
    setBoxCollider(mask.get(), true);
    setPressButton(mask.get(), true);
    move_came1();
}

// The tap target and the simulated cloth are two objects: mask is hidden, while mask2 has its
// Cloth switched on and goes to the bowl.
void new_scene::clickCloth() {
    setActive(mask.get(), false);
    if (mask2) {
        if (auto* cloth = mask2->getComponent<Cloth>())
            cloth->setEnabled(true);
    }
    reparent(mask2.get(), bowl.get());
    if (AudioSource* sound = clothS.get())
        sound->play();
    startRoutine("moveClothBase");
}

// The step ends after half a second, but the routine runs on for 3 more seconds so that the cloth
// can move before it is damped and the clothMesh pieces are hidden. That tail can overlap the
// start of the next step.
Routine new_scene::moveClothBase() {
    co_await waitSeconds(0.5f);
    moveLinear(item(4), {0.6f, 2.6f, 40}, 0.5f);
    move_came2();
    co_await waitSeconds(3);
    if (mask2) {
        if (auto* cloth = mask2->getComponent<Cloth>())
            cloth->damping = 1;
    }
    for (const Ref<GameObject>& piece : clothMesh)
        setActive(piece.get(), false);
}

// --- Item 15: fluid bottle ----------------------------------------------------------------------------

void new_scene::enable_fluid() {
    turnLinear(item(8), {150, 80, -3}, 0.3f);
    // The tap collider sits on the first child of slot 8, not on the bottle itself. clickFluid
    // switches off the same child, so the two paths must stay equal.
    setBoxCollider(childAt(item(8), {0}), true);
    move_came1();
}

// Starts two routines that run side by side. playBlend takes about 1.3 seconds and moveObjj3 waits
// 1.2 more, so the bottle leaves at about 2.5 seconds; changeP has by then moved the emitter to
// the bowl, at 2 seconds.
void new_scene::clickFluid() {
    setBoxCollider(childAt(item(8), {0}), false);
    startRoutine("playBlend");
    if (emitter) {
        if (auto* fluid = emitter->getComponent<FluidEmitter>())
            fluid->setEnabled(true);
    }
    if (ParticleSystem* water = waterPart.get())
        water->play();
    if (AudioSource* sound = clothS.get())
        sound->play();
    startRoutine("changeP");
}

Routine new_scene::playBlend() {
    GameObject* bottle = item(8);
    for (int weight = 0; weight <= 95; weight += 5) {
        setBlend(bottle, 0, static_cast<float>(weight));
        co_await waitSeconds(0.03f);
    }
    co_await waitSeconds(0.1f);
    // The material changes between the two ramps, while the blend shape is near its peak: 20 steps
    // go up to 95, then 20 steps come down from 100.
    setMaterial(bottle, foamMat);
    for (int weight = 100; weight >= 5; weight -= 5) {
        setBlend(bottle, 0, static_cast<float>(weight));
        co_await waitSeconds(0.03f);
    }
    startRoutine("moveObjj3");
}

Routine new_scene::moveObjj3() {
    co_await waitSeconds(1.2f);
    moveLinear(item(8), {-0.19f, 2.65f, 90}, 0.5f);
    move_came2();
}

Routine new_scene::changeP() {
    co_await waitSeconds(2);
    reparent(emitter.get(), bowl.get());
}

// --- Item 16: mascara (activity2) -------------------------------------------------------------------

void new_scene::enable_maskara() {
    setBoxCollider(maskara.get(), true);
    move_came1();
}

void new_scene::click_maskara() {
    // The first child is taken out before item(5) is carried away below; left inside, it would
    // travel with it.
    reparent(childAt(item(5), {0}), controllerObject());
    GameObject* brush = maskara.get();
    moveLinear(brush, {0.6f, 4.02f, 1.5f}, 0.2f);
    moveLinear(item(5), {-0.19f, 2.65f, 90}, 0.5f);
    // The delay equals the length of the first move, so the two moves of the brush run one after
    // the other. enableBtn runs about 0.4 seconds after the tap.
    moveLinear(brush, {0.43f, 3.15f, 0.15f}, 0.2f).delay(0.2f).onComplete([this] { enableBtn(); });
    setPressButton(brush, false);
    turnLinear(brush, {90, 0, -115}, 0.1f);
    clickSound();
}

// Makes the same brush ready for a second tap. Its press was switched off during the move, and it
// now sends click1 instead of its earlier message.
void new_scene::enableBtn() {
    setPressMessage(maskara.get(), "click1");
    setPressButton(maskara.get(), true);
}

Routine new_scene::click1() {
    GameObject* brush = maskara.get();
    if (!brush)
        co_return;
    if (auto* sound = brush->getComponent<AudioSource>())
        sound->play();
    for (int weight = 0; weight <= 100; weight += 20) {
        setBlend(brush, 0, static_cast<float>(weight));
        co_await waitSeconds(0.01f);
    }
    co_await waitSeconds(0.1f);
    for (int weight = 100; weight >= 0; weight -= 20) {
        setBlend(brush, 0, static_cast<float>(weight));
        co_await waitSeconds(0.01f);
    }
    // Each piece is shown and its body handed to gravity, then the holder moves to the bowl as a
    // whole. Moving the holder and not the children leaves the child list unchanged while the loop
    // walks it.
    if (GameObject* holder = childAt(brush, {0})) {
        for (Transform* child : holder->transform().children()) {
            GameObject& piece = child->gameObject();
            piece.setActive(true);
            if (auto* body = piece.getComponent<Rigidbody>()) {
                body->isKinematic = false;
                body->useGravity = true;
            }
        }
        reparent(holder, bowl.get());
    }
    setBoxCollider(brush, false);
    if (auto* renderer = brush->getComponent<Renderer>()) {
        // Slot 2 is the third material, so the renderer needs at least three. The list is copied,
        // changed and assigned back whole, which keeps the other slots as they were.
        if (renderer->sharedMaterials.size() > 2 && maskaraMat) {
            auto slots = renderer->sharedMaterials;
            slots[2] = maskaraMat;
            renderer->sharedMaterials = slots;
        }
    }
    startRoutine("movemaskara");
}

Routine new_scene::movemaskara() {
    co_await waitSeconds(1.2f);
    moveLinear(maskara.get(), {-0.19f, 2.65f, 90}, 0.5f);
    move_came2();
}

// --- Item 17: knife (activity2) -------------------------------------------------------------------

void new_scene::moveknife2() {
    // The move and the turn both last 0.5 seconds, and the knife's scripts come on only when the
    // turn completes, so they do not act on the knife while it is being turned.
    GameObject* blade = knife2.get();
    moveLinear(blade, {-0.18f, 4.34f, -0.25f}, 0.5f);
    turnLinear(blade, {-264.473f, -246.224f, -157.36f}, 0.5f).onComplete([this] { enableScript(); });
    move_came1();
}

// Inside this class a plain enableScript finds this member without arguments, which hides the
// helper of the same name. Calls to the helper therefore need the cosmetic:: prefix, here and in
// the other steps.
void new_scene::enableScript() {
    cosmetic::enableScript(knife2.get(), "drag_knife2", true);
    cosmetic::enableScript(knife2.get(), "ObjectLimitRoller", true);
}

// --- The second row (activity2) -----------------------------------------------------------------

void new_scene::change_btn() {
    // itm2 counts from 1, so 3 picks item2[2]. An index the list does not have gives a null ball.
    GameObject* ball = item2.has(itm2 - 1) ? item2[itm2 - 1].get() : nullptr;
    setPressMessage(ball, "click_ball1");
    setBoxCollider(ball, true);
    move_came1();
    if (GameObject* burst = find("particle_ball")) {
        // The burst gets its colour here, ahead of the tap, so click_ball1 only has to play it.
        const Color* colour = colourOf(partcolors, material_colors, "partcolors");
        auto* particles = burst->getComponent<ParticleSystem>();
        if (particles && colour)
            particles->startColor = *colour;
    }
    setActive(ind4.get(), true);
}

// Squashes the ball in 46 steps of 0.02 seconds, swaps it for the drop, then shapes the drop in 15
// more. With the pauses the camera call comes about 1.9 seconds after the tap.
Routine new_scene::click_ball1() {
    GameObject* ball = item2.has(itm2 - 1) ? item2[itm2 - 1].get() : nullptr;
    setPressButton(ball, false);
    setActive(ind4.get(), false);
    for (int weight = 0; weight <= 45; ++weight) {
        setBlend(ball, 0, static_cast<float>(weight));
        co_await waitSeconds(0.02f);
    }
    setActive(ball, false);
    if (GameObject* burst = find("particle_ball")) {
        if (auto* particles = burst->getComponent<ParticleSystem>())
            particles->play();
    }
    slime::playSound("drop_s");
    setActive(drop.get(), true);
    // Uses the same material_colors choice as the burst in change_btn, so keep the two lists in
    // step. Without a match the drop keeps its current material.
    if (const auto* material = colourOf(mat_color2, material_colors, "mat_color2"))
        setMaterial(drop.get(), *material);
    co_await waitSeconds(0.5f);
    co_await waitSeconds(0.02f);
    for (int weight = 0; weight <= 14; ++weight) {
        setBlend(drop.get(), 0, static_cast<float>(weight));
        co_await waitSeconds(0.02f);
    }
    co_await waitSeconds(0.2f);
    move_came2();
}

// The ball box: its balls become tappable, and hit_ball on
// "balls_container" (the script that counts them and ends the step) is
// switched on with them, with its hint.
void new_scene::enable_balls() {
    // The balls are the entries from index 7 on, that is the eighth and later. A list of seven or
    // fewer switches on no collider, but the script and the hint still come on.
    for (long i = 7; i < item2.count(); ++i)
        setBoxCollider(item2[i].get(), true);
    cosmetic::enableScript(find("balls_container"), "hit_ball", true);
    setActive(ind4.get(), true);
}

void new_scene::add_box_col() {
    GameObject* container = item2.has(itm2 - 1) ? item2[itm2 - 1].get() : nullptr;
    if (container) {
        bool first = true;
        for (Transform* child : container->transform().children()) {
            setBoxCollider(&child->gameObject(), true);
            // Done once, on the first child, so an empty container leaves hit_ball off. The camera
            // move and the hint below run in either case.
            if (first)
                cosmetic::enableScript(find("balls_container"), "hit_ball", true);
            first = false;
        }
    }
    move_came1();
    setActive(ind4.get(), true);
}
