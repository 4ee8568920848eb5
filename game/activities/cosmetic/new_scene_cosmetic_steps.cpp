// The cosmetic controller's steps for items 1 to 8: blusher and face
// powder (poked off with a needle), lipstick (twisted up, then sliced or
// squeezed), cream tube, nail and lip gloss (painted on), lip balm (rubbed
// off) and glitter. Each step ends with one move_came2.
#include "game/activities/cosmetic/CapGlossM.h"
#include "game/activities/cosmetic/ClampLocalPosition.h"
#include "game/activities/cosmetic/cosmetic_steps.h"
#include "game/activities/cosmetic/balm_script.h"
#include "game/activities/cosmetic/needle2_script.h"
#include "game/activities/cosmetic/needle_script.h"
#include "game/activities/cosmetic/new_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/visual/paint_brush.h"
#include "platform/visual/renderers.h"

using namespace sl;
using namespace cosmetic;

namespace {

// Steps hand over references that a variant may lack, so a null object, or one without the script,
// is passed over quietly and the rest of the callback still runs.
template <class T>
void enableOn(GameObject* object, bool enabled) {
    if (!object)
        return;
    if (T* script = object->getComponent<T>())
        script->setEnabled(enabled);
}

// Slices are numbered from 1 ("ls1"), while knife_pos counts from 0, so slice n belongs to
// knife_pos[n - 1]. The result can be null.
GameObject* slice(int number) {
    return find("ls" + std::to_string(number));
}

// Looked up afresh on every call, because move_knife waits between uses and destroys the button's
// object after the last slice.
Button* knifeButton() {
    GameObject* object = find("Button_Knife");
    return object ? object->getComponent<Button>() : nullptr;
}


}  // namespace

// --- Item 1: blusher and needle 2 ---------------------------------------------------------

void new_scene::enable_blushin() {
    move_came1();
    setBoxCollider(blushinbtn.get(), true);
    setActive(ind1.get(), true);
}

void new_scene::click_blushin_btn() {
    // The collider goes off before the routine starts, so a second press during the animation does
    // not start it twice.
    setBoxCollider(blushinbtn.get(), false);
    playPresets(item(0));
    playPresets(blushinbtn.get());
    setActive(ind1.get(), false);
    clickSound();
    startRoutine("enable_needle2_script");
}

Routine new_scene::enable_needle2_script() {
    playPresets(needle2.get());
    // The needle's script stays off for the first second of its entry animation, so the script and
    // the presets do not both drive the needle at the start.
    co_await waitSeconds(1);
    enableOn<needle2_script>(needle2.get(), true);
}

void new_scene::click_next3() {
    // The button is hidden in the same call that counts the step, so one showing of next3 gives
    // one move_came2. The count does not wait for the half-second exit moves.
    setActive(next3.get(), false);
    moveLinear(item(0), {0.6f, 3.08f, 50}, 0.5f);
    move_came2();
    enableOn<needle2_script>(needle2.get(), false);
    moveLinear(needle2.get(), {0.6f, 3.3f, 50}, 0.5f);
    clickSound();
}

// --- Item 6: face powder and needle 1 ----------------------------------------------------------

void new_scene::enable_facebtn() {
    setBoxCollider(facebtn.get(), true);
    setPressButton(facebtn.get(), true);
    move_came1();
    setActive(ind7.get(), true);
}

void new_scene::click_face_btn() {
    setBoxCollider(facebtn.get(), false);
    playPresets(facepodr.get());
    playPresets(facebtn.get());
    playPresets(needle1.get());
    setActive(ind7.get(), false);
    clickSound();
    startRoutine("enable_needle1_script");
}

Routine new_scene::enable_needle1_script() {
    // Half a second longer than for needle 2: here powder, button and needle all start their
    // presets in click_face_btn, and the script takes over afterwards.
    co_await waitSeconds(1.5f);
    enableOn<needle_script>(needle1.get(), true);
}

void new_scene::click_next4() {
    moveLinear(facepodr.get(), {0.6f, 3.3f, 50}, 0.5f);
    moveLinear(needle1.get(), {0.6f, 3.3f, 50}, 0.5f);
    // The script is switched off in the same call that starts the exit move, so it does not go on
    // steering the needle while it leaves.
    enableOn<needle_script>(needle1.get(), false);
    move_came2();
    clickSound();
    setActive(next4.get(), false);
}

// --- Item 2: lipstick ------------------------------------------------------------------------

void new_scene::enable_lip_bottom() {
    playPresets(cam.get(), "move_1");
    setBoxCollider(lips_bot.get(), true);
    setActive(ind2.get(), true);
}

void new_scene::click_lips_bottom() {
    // Under the controller object, lips_top no longer follows its former parent when lips_bot is
    // turned or the lipstick leaves.
    reparent(lips_top.get(), controllerObject());
    moveLinear(lips_top.get(), {0.021f, 0.5f, 15.91f}, 0.5f);
    setPressButton(lips_bot.get(), false);
    setActive(ind2.get(), false);
    setActive(ind_rotate.get(), true);
    clickSound();
    // Turning replaces pressing from here: the press button is already off, so a drag on lips_bot
    // is not also taken as another click.
    addScript(lips_bot.get(), "RotateWithMouseX");
}

Routine new_scene::enable_lipstick_btn() {
    co_await waitSeconds(0.7f);
    setActive(lipBtn.get(), true);
}

void new_scene::lip_down_btn() {
    // Runs until lip_up_btn pauses it. A pause, unlike a rewind, keeps the height reached, so the
    // stick can be twisted up in several holds.
    playPresets(find("lipstick"), "move_stick");
    reparent(lipstick.get(), bowl.get());
}

void new_scene::lip_up_btn() {
    pausePresets(find("lipstick"));
}

// Classic: the interface button "Button_Knife" cuts one slice a press.
void new_scene::move_knifeUi() {
    startRoutine("move_knife");
}

// Cuts slice knife_val after raising it from 0. The first press uses knife_pos[0] and cuts "ls1",
// then the knife goes to knife_pos[1]; the sixth uses knife_pos[5], cuts "ls6" and ends the step.
// knife_pos must therefore hold at least six entries.
Routine new_scene::move_knife() {
    setBoxCollider(knife.get(), false);
    knife_val += 1;
    const Vec3 stop = knife_pos[knife_val - 1];
    // The cut takes only height and depth from the stop and uses a fixed x; between cuts the knife
    // rests at the stop's own x.
    moveEased(knife.get(), {3.35f, stop.y, stop.z}, 0.5f);
    if (AudioSource* sound = knifeS.get())
        sound->play();
    // Blocked for the half second of the cut: another press would raise knife_val while this
    // routine waits, and the slice freed below would be the wrong one.
    if (Button* button = knifeButton())
        button->interactable = false;
    co_await waitSeconds(0.5f);

    if (GameObject* cut = slice(knife_val)) {
        // The slice stays put until it has a body; with one, physics lets it fall. The check keeps
        // a slice that already has a body from being given a second.
        if (!cut->getComponent<Rigidbody>())
            cut->addComponent<Rigidbody>();
        setBoxCollider(cut, true);
    }
    if (knife_val < 6) {
        moveEased(knife.get(), knife_pos[knife_val], 0.5f);
        if (Button* button = knifeButton())
            button->interactable = true;
    } else {
        // Once all six are cut they become children of the bowl, so they go along when it moves.
        for (int i = 1; i <= 6; ++i)
            reparent(slice(i), bowl.get());
        // The step is counted when the lipstick has finished leaving, half a second later, not at
        // the cut itself.
        moveLinear(item(1), {0.6f, 2.6f, 40}, 0.5f).onComplete([this] { move_came2(); });
        moveEased(knife.get(), {0.6f, 2.6f, 40}, 0.5f);
        if (GameObject* button = find("Button_Knife"))
            destroy(button);
    }
    setActive(ind3.get(), false);
}

// Galaxy: holding knifeBtn deepens the cut of the next slice, the release
// drops it.
void new_scene::move_Knife_down() {
    // move_up clears move1 and dotrue sets it again 0.1 seconds later, once blend_val is back to
    // 0. A press in that gap is ignored, so a new cut does not start from the old depth.
    if (!move1)
        return;
    playPresets(knife.get(), "move_down1");
    startRoutine("start_blend");
}

// Has no end of its own; move_up or stopMove must stop it. The depth grows per frame, not per
// second: 0, 6, 12 and so on to 96, which still passes the test and gives 102 after 17 frames,
// where it stays.
Routine new_scene::start_blend() {
    while (true) {
        if (blend_val <= 98) {
            blend_val += 6;
            if (AudioSource* sound = knifeS.get()) {
                if (!sound->isPlaying())
                    sound->play();
            }
        }
        // On the first hold knife_val is still 0, so no slice is deformed; "ls1" simply drops at
        // the release. Deepening begins with "ls2".
        if (knife_val >= 2)
            setBlend(slice(knife_val), 0, static_cast<float>(blend_val));
        co_await nextFrame();
    }
}

// Releases slice knife_val, then advances. The first release turns 0 into 1, drops "ls1" and
// leaves 2 for the next hold; the eighth drops "ls8" and ends the step, leaving knife_val at 8.
void new_scene::move_up() {
    move1 = false;
    rewindPresets(knife.get(), "move_down1");
    if (knife_val == 0)
        knife_val = 1;
    if (GameObject* cut = slice(knife_val)) {
        // Unlike in move_knife, no body is added here: a slice that has one is switched from
        // kinematic to falling, and one without stays where it is.
        if (auto* body = cut->getComponent<Rigidbody>()) {
            body->isKinematic = false;
            body->useGravity = true;
        }
        setBoxCollider(cut, true);
        reparent(cut, bowl.get());
    }
    if (knife_val >= 8) {
        moveLinear(item(1), {0.6f, 2.6f, 40}, 0.5f).onComplete([this] { move_came2(); });
        moveEased(knife.get(), {0.6f, 2.6f, 40}, 0.5f);
        setActive(knifeBtn.get(), false);
        setActive(ind3.get(), false);
    } else {
        knife_val += 1;
    }
    startRoutine("dotrue");
    // Has to stop in this same call: knife_val may already name the next slice, which a running
    // start_blend would begin to cut, and it would also raise blend_val again after dotrue resets
    // it.
    stopRoutine("start_blend");
    if (AudioSource* sound = knifeS.get())
        sound->stop();
}

Routine new_scene::dotrue() {
    // knife_val has already advanced, so after the first release it is 2 and the knife goes to
    // knife_pos[1]. With a shorter list the knife stays where it is, and the reset below still
    // runs.
    if (knife_pos.has(knife_val - 1))
        moveEased(knife.get(), knife_pos[knife_val - 1], 0.2f);
    co_await waitSeconds(0.1f);
    blend_val = 0;
    move1 = true;
}

// Leaves blend_val and move1 alone, so a hold that follows without a release continues from the
// depth reached.
void new_scene::stopMove() {
    pausePresets(knife.get(), "move_2");
    stopRoutine("start_blend");
}

// --- Item 3: cream tube (the shaker in activity2, and for item 10 in galaxy) ------------------

void new_scene::enable_cap() {
    if (isActivity2()) {
        playPresets(cam.get(), "move_1");
        setPressButton(item(2), false);
        setBoxCollider(item(2), true);
        startRoutine("enable_drag");
        return;
    }
    // Galaxy uses this handler for two items, told apart by itm1: 10 makes entry 8 draggable, 3
    // goes on to the cream cap below, and any other value does nothing.
    if (isGalaxy()) {
        if (itm1 == 10) {
            playPresets(cam.get(), "move_1");
            setPressButton(item(8), false);
            setBoxCollider(item(8), true);
            startRoutine("enable_drag_shishi");
            return;
        }
        if (itm1 != 3)
            return;
    }
    playPresets(cam.get(), "move_1");
    setBoxCollider(cap_cream.get(), true);
    setPressButton(cap_cream.get(), true);
    setActive(ind4.get(), true);
}

// The variants part here. In galaxy the whole tube becomes draggable and lays its cream through
// the spline; otherwise the tube stays and obj2 becomes the first of two squeezes.
void new_scene::click_cream_cap() {
    if (isGalaxy()) {
        reparentUnder(cap_cream.get(), "krembleSlimeGlaxy");
        addScript(item(2), "drag_cutter");
        setBoxCollider(item(2), true);
        setPressButton(item(2), false);
        GameObject* spline = find("Spline");
        Component* generator = scriptOn(spline, "GenerateCustomSpline");
        if (generator) {
            generator->setEnabled(true);
            setActive(objectField(generator, "ColParent"), true);
        }
        // colourOf gives null when the colour has no entry, and the spline then keeps its authored
        // material.
        if (const auto* material = colourOf(mat_colors, matColors, "mat_colors"))
            setMaterial(spline, *material);
    } else {
        reparentUnder(cap_cream.get(), "newscene");
        setPressButton(obj2.get(), true);
        setBoxCollider(obj2.get(), true);
    }
    moveLinear(cap_cream.get(), {0.021f, 0.5f, 15.91f}, 0.5f);
    setPressButton(cap_cream.get(), false);
    clickSound();
}

// First of two squeezes. It ends by showing the second tube, whose squeeze, click_obj3, counts the
// step, so move_came2 is not called here.
Routine new_scene::click_obj2() {
    setBlend(find("just_tube"), 0, 100);
    GameObject* cream = find("creame");
    moveLinear(cream, {0.5628316f, 1.01f, 0.68f}, 0.2f);
    setPressButton(obj2.get(), false);
    setBoxCollider(obj2.get(), false);
    reparent(cream, bowl.get());
    slime::playSound("cream_s");
    setActive(ind4.get(), false);
    if (isGalaxy()) {
        setBoxCollider(item(2), true);
        setPressButton(item(2), false);
    }
    co_await waitSeconds(0.2f);
    // The cream changes shape after the wait, which matches its 0.2-second move, so it spreads on
    // landing and not in the air.
    setBlend(cream, 0, 100);
    setBlend(cream, 1, 100);
    co_await waitSeconds(0.2f);
    setActive(tube2.get(), true);
    setActive(cream2.get(), true);
    setActive(obj3.get(), true);
    if (const auto* material = colourOf(mat_colors, mat_color, "mat_colors"))
        setMaterial(find("creame2"), *material);
}

Routine new_scene::click_obj3() {
    setBlend(tube2.get(), 0, 100);
    moveLinear(cream2.get(), {0.5628316f, 1.01f, 0.8f}, 0.2f);
    reparent(cream2.get(), bowl.get());
    slime::playSound("cream_s");
    setPressButton(obj3.get(), false);
    setBoxCollider(obj3.get(), false);
    setActive(ind4.get(), false);
    co_await waitSeconds(0.2f);
    setBlend(cream2.get(), 0, 100);
    setBlend(cream2.get(), 1, 100);
    co_await waitSeconds(0.2f);
    moveLinear(item(2), {0.6f, 2.6f, 40}, 0.5f);
    move_came2();
}

// Ends the galaxy version of the step, where the cream was laid by dragging and there are no
// squeezes to finish.
void new_scene::click_obj3_glaxy() {
    moveLinear(item(2), {0.6f, 2.6f, 40}, 0.5f);
    move_came2();
}

// --- Items 4 and 5: nail gloss and lip gloss -------------------------------------------------

namespace {

// The applicator comes out of its bottle, rises and settles over the bowl.
void liftApplicator(GameObject* applicator) {
    if (!applicator)
        return;
    // A new parent frees the applicator from its old one, so it stays when the callers send the
    // bottle away. If neither object exists, it keeps its parent.
    if (GameObject* classic = find("newscene"))
        reparent(applicator, classic);
    if (GameObject* galaxy = find("krembleSlimeGlaxy"))
        reparent(applicator, galaxy);
    moveEased(applicator, {0.6692085f, 4.28f, 1.193924f}, 0.2f);
    // Starts 0.3 seconds in, after the 0.2-second rise has ended, so the two moves do not fight
    // over the height. The applicator settles after 0.6 seconds.
    moveEased(applicator, {0.6692085f, 2.93f, 1.193924f}, 0.3f).delay(0.3f);
}

}  // namespace

void new_scene::enable_cap_gloss() {
    setBoxCollider(nailP.get(), true);
    setPressButton(nailP.get(), true);
    setActive(ind5.get(), true);
}

void new_scene::click_gloss() {
    GameObject* applicator = cap_gloss.get();
    liftApplicator(applicator);
    moveLinear(item(3), {0.6f, 2.6f, 40}, 0.3f).delay(0.2f);
    setActive(paintclr.get(), true);
    // The clamp is switched off and, after CapGlossM is on, switched on again, so it is enabled
    // anew even if it was already running.
    enableOn<ClampLocalPosition>(applicator, false);
    if (isGalaxy())
        setBrushColour(paintclr.get(), nail_paintcolors, matColors, "nail_paintcolors");
    enableOn<CapGlossM>(applicator, true);
    enableOn<ClampLocalPosition>(applicator, true);
    playPresets(cam.get(), "move_1");
    setActive(ind5.get(), true);
    clickSound();
    startRoutine("call_next2");
}

Routine new_scene::call_next2() {
    // The painted area is not measured: the child gets five seconds before next2 appears, and
    // pressing it ends the step.
    co_await waitSeconds(5);
    setActive(next2.get(), true);
}

void new_scene::click_next2() {
    setActive(paintclr.get(), false);
    enableOn<CapGlossM>(cap_gloss.get(), false);
    moveLinear(cap_gloss.get(), {2.56f, 2.69f, 40}, 0.3f).delay(0.2f);
    setActive(next2.get(), false);
    move_came2();
    clickSound();
}

void new_scene::enable_cap_gloss_2() {
    setBoxCollider(gloss2.get(), true);
    setPressButton(gloss2.get(), true);
    setActive(ind6.get(), true);
}

void new_scene::click_gloss2() {
    GameObject* applicator = cap2_gloss.get();
    liftApplicator(applicator);
    // move_came1 waits for the bottle to be gone, 0.5 seconds after the press (0.2 delay plus 0.3
    // move).
    moveLinear(item(4), {2.56f, 2.69f, 40}, 0.3f).delay(0.2f).onComplete([this] {
        move_came1();
    });
    enableOn<CapGlossM>(applicator, true);
    enableOn<ClampLocalPosition>(applicator, true);
    setActive(paintclr2.get(), true);
    if (isGalaxy())
        setBrushColour(paintclr2.get(), nail_paintcolors, matColors, "nail_paintcolors");
    startRoutine("call_next");
    setActive(ind6.get(), false);
    clickSound();
}

Routine new_scene::call_next() {
    co_await waitSeconds(5);
    setActive(next.get(), true);
}

void new_scene::click_next() {
    setActive(paintclr2.get(), false);
    enableOn<CapGlossM>(cap2_gloss.get(), false);
    // The move begins 0.2 seconds later, by which time the clamp switched off below no longer acts
    // on the applicator.
    moveLinear(cap2_gloss.get(), {2.56f, 2.69f, 40}, 0.3f).delay(0.2f);
    setActive(next.get(), false);
    enableOn<ClampLocalPosition>(cap2_gloss.get(), false);
    move_came2();
    clickSound();
}

// --- Item 7: lip balm ---------------------------------------------------------------------

void new_scene::enable_btn2() {
    move_came1();
    setBoxCollider(lipbalm_btn.get(), true);
    setActive(ind8.get(), true);
}

void new_scene::click_balm() {
    playPresets(item(6));
    playPresets(lipbalm_btn.get());
    setBoxCollider(lipbalm_btn.get(), false);
    setActive(ind8.get(), false);
    setActive(ind9.get(), true);
    clickSound();
    startRoutine("enable_balm");
}

Routine new_scene::enable_balm() {
    co_await waitSeconds(0.5f);
    GameObject* first = find("l_1");
    setBoxCollider(first, true);
    setBoxCollider(find("l_2"), true);
    // Both parts get a collider, but the script is enabled on "l_1" alone. The wait lets the
    // opening animation from click_balm get under way first.
    enableOn<balm_script>(first, true);
}

// --- Item 8: glitter ------------------------------------------------------------------------

void new_scene::enable_glitter() {
    move_came1();
    setBoxCollider(glitter_btn.get(), true);
}

void new_scene::click_glitter() {
    playPresets(item(7));
    playPresets(glitter_btn.get());
    setBoxCollider(glitter_btn.get(), false);
    if (GameObject* sparkle = find("glitter_part")) {
        if (auto* particles = sparkle->getComponent<ParticleSystem>())
            particles->play();
    }
    playPresets(find("g_1"));
    playPresets(find("g_2"));
    if (isGalaxy())
        startRoutine("active_glitter");
    else
        playPresets(find("glitter1"));
    // The step is counted 5.9 seconds after the press (5.4 delay plus 0.5 move), whatever the
    // glitter is doing. In galaxy, active_glitter waits one second and then takes 0.04 for each
    // piece, so about 110 pieces at most can appear before the item leaves.
    moveLinear(item(7), {0.6f, 2.86f, 50}, 0.5f).delay(5.4f).onComplete([this] { move_came2(); });
    slime::playSound("powder_s");
}

Routine new_scene::active_glitter() {
    co_await waitSeconds(1);
    GameObject* parent = find("glitter_p");
    // Without the parent no pieces appear, but the step still ends, since click_glitter has
    // already scheduled its move_came2.
    if (!parent)
        co_return;
    // A copy of the list: a child may leave while the routine waits.
    std::vector<Ref<GameObject>> pieces;
    for (Transform* child : parent->transform().children())
        pieces.emplace_back(&child->gameObject());
    // Pieces appear one after another in child order; 25 of them take about a second.
    for (const Ref<GameObject>& piece : pieces) {
        setActive(piece.get(), true);
        co_await waitSeconds(0.04f);
    }
}
