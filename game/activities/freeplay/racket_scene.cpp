/*
 * Runs the racket stage as a small state machine over flags. change_parent hangs slime2 under the
 * racket and arms the pull; Update then watches the racket's local height and moves through pull,
 * stretch sound and drop, each at its own threshold. The drop routine lets the slime fall and
 * reloads the scene, which begins the stage afresh. Colour runs beside this: entryPiece reads the
 * preferences anew at each call, so the piece shown on entry and the piece animated by the pull
 * follow one set of rules.
 */
#include "game/activities/freeplay/racket_scene.h"

#include "game/activities/freeplay/drag_racket.h"
#include "game/ads/AdsHandler.h"
#include "game/shell/shell_helpers.h"
#include "game/slime/chosen_colour.h"
#include "game/slime/colour_lookup.h"
#include "game/slime/scene_lookup.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/renderers.h"

using namespace sl;
using slime::colourEntry;

namespace {

// Gives null for an index outside the list as well as for an empty slot, so callers need only one
// test.
GameObject* at(const List<Ref<GameObject>>& list, long index) {
    return list.has(index) ? list[index].get() : nullptr;
}

}  // namespace

void racket_scene::describe(ClassBuilder<racket_scene>& c) {
    SL_BIND(c, racket);
    SL_BIND(c, slime1);
    SL_BIND(c, slime2);
    SL_BIND(c, panel);
    SL_BIND(c, ind1);
    SL_BIND(c, ind2);
    SL_BIND(c, ind3);
    SL_BIND(c, myobj);
    SL_BIND(c, galaxy);
    SL_BIND(c, rainbow1);
    SL_BIND(c, DIY);
    SL_BIND(c, mat_obj1);
    SL_BIND(c, goldMat);
    SL_BIND(c, glaxy);
    SL_BIND(c, rainbow);
    SL_BIND(c, move_racket);
    SL_BIND(c, drag_slime);
    SL_BIND(c, stop_drag);
    SL_BIND(c, play_s);
    SL_BIND(c, obj_val);
    SL_BIND(c, click_racket);
    SL_BIND(c, racket_up);
    SL_BIND(c, change_parent);
    SL_BIND(c, change_color);
}

void racket_scene::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void racket_scene::Start() {
    move_racket = false;
    drag_slime = false;
    stop_drag = false;
    play_s = true;
    colourOnEntry();
}

void racket_scene::colourOnEntry() {
    const char* who = "racket_scene";
    const int gold = Prefs::getInt("goldVal");
    const int origin = Prefs::getInt("unicornval");
    if (gold > 0) {
        Prefs::setInt("color_val", 2);
        if (auto* m = colourEntry(goldMat, gold, who, "goldMat")) {
            // The piece is shown only inside this branch, so a gold number without a material
            // changes neither the slime nor the pieces.
            setBoth(*m, *m);
            setActiveIfPresent(Ref<GameObject>(entryPiece()), true, who);
        }
    } else if (origin == 1 || origin == 2) {
        if (auto* m = colourEntry(glaxy, ChosenColour::matColors, who, "glaxy")) {
            setBoth(*m, *m);
            setActiveIfPresent(Ref<GameObject>(entryPiece()), true, who);
        }
    } else if (origin == 3) {
        // Both materials must be found before either is applied, so the two slime parts never end
        // up half changed; the rainbow piece is shown in either case.
        if (auto* m1 = colourEntry(rainbow, 1, who, "rainbow"))
            if (auto* m2 = colourEntry(rainbow, 2, who, "rainbow"))
                setBoth(*m1, *m2);
        setActiveIfPresent(rainbow1, true, who);
    } else if (origin == 4) {
        if (auto* m = colourEntry(glaxy, 1, who, "glaxy"))
            setBoth(*m, *m);
        setActiveIfPresent(DIY, true, who);
    } else {
        const int colour = ChosenColour::material_colors;
        // Must be stored before entryPiece is called below, because its plain rule reads
        // "color_val" and would otherwise pick the piece of an earlier visit.
        Prefs::setInt("color_val", colour);
        if (auto* m = colourEntry(mat_obj1, colour, who, "mat_obj1"))
            setBoth(*m, *m);
        if (GameObject* piece = entryPiece())
            piece->setActive(true);
    }
}

GameObject* racket_scene::entryPiece() const {
    const int gold = Prefs::getInt("goldVal");
    const int origin = Prefs::getInt("unicornval");
    if (gold > 0)
        return at(myobj, 8 + gold);
    if (origin == 1 || origin == 2)
        return at(galaxy, ChosenColour::matColors - 1);
    if (origin == 3)
        return rainbow1.get();
    if (origin == 4)
        return DIY.get();
    const int colour = Prefs::getInt("color_val");
    // Stored colours count from 1 and the list from 0, so colour 3 gives index 2; 0 means none
    // chosen and falls back to index 4.
    return at(myobj, colour == 0 ? 4 : colour - 1);
}

void racket_scene::setBoth(const std::shared_ptr<Material>& m1, const std::shared_ptr<Material>& m2) {
    if (slime1)
        if (auto* r = slime1->getComponent<Renderer>())
            r->setSharedMaterial(m1);
    if (slime2)
        if (auto* r = slime2->getComponent<Renderer>())
            r->setSharedMaterial(m2);
}

void racket_scene::change_color(int clr) {
    if (clr < 1 || clr > 5)
        return;
    obj_val = clr;
    Prefs::setInt("color_val", clr);
    // The first five plain pieces are hidden before one is shown, so repeated choices leave a
    // single one of them visible.
    for (long i = 0; i < 5; ++i)
        setActiveAt(myobj, i, false, "racket_scene");
    setActiveAt(myobj, clr - 1, true, "racket_scene");
    if (auto* m = colourEntry(mat_obj1, clr, "racket_scene", "mat_obj1"))
        setBoth(*m, *m);
}

bool racket_scene::slimeStuck() const {
    // The parent link itself is the record of sticking, so moving slime2 elsewhere also ends the
    // stuck state.
    return slime2 && racket && slime2->transform().parent() == &racket->transform();
}

void racket_scene::click_racket() {
    move_racket = true;
    // stop_drag blocks re-arming while the slime stretches, and dropStarted_ blocks it after
    // stop_drag has been cleared by the drop.
    if (slimeStuck() && !stop_drag && !dropStarted_)
        drag_slime = true;
}

void racket_scene::racket_up() {
    move_racket = false;
}

void racket_scene::change_parent() {
    if (!racket || !slime2) {
        log::warning("racket_scene: no racket or slime2 to stick together");
        return;
    }
    slime2->transform().setParent(&racket->transform());
    // racket_collid destroyed the first drag when the racket arrived, so a new one is needed to
    // pull the racket up.
    racket->addComponent<drag_racket>();
    drag_slime = true;
    setActiveIfPresent(panel, false, "racket_scene");
    setActiveIfPresent(ind2, false, "racket_scene");
    setActiveIfPresent(ind3, true, "racket_scene");
}

void racket_scene::Update() {
    if (!Input::getMouseButton(0) || !racket)
        return;
    const float y = racket->transform().localPosition().y;
    // The threshold of 1.5 lies above the racket's lowest height of 1.27, so holding a resting
    // racket does not start the pull.
    if (move_racket && drag_slime && y > kPullStartY) {
        if (GameObject* piece = entryPiece())
            TweenPreset::playOn(*piece, "move2");
        if (GameObject* slime = find("slime"))
            TweenPreset::playOn(*slime, "scale_it_again");
        // Disarming here makes the two animations start once per pull, not on each held frame.
        drag_slime = false;
        stop_drag = true;
    }
    // This is a separate test, not an else, so one fast drag to y 14 can start the pull, the sound
    // and the drop in the same frame.
    if (stop_drag) {
        if (y > kStretchSoundY && play_s) {
            slime::playUnlessPlaying("slime_s2");
            play_s = false;
        }
        if (y > kDropY && !dropStarted_) {
            // Set before the routine starts and not cleared in this class, so a racket held above
            // 13.25 cannot queue a second drop.
            dropStarted_ = true;
            stop_drag = false;
            startRoutine(drop());
        }
    }
}

Routine racket_scene::drop() {
    co_await waitSeconds(2);
    if (slime2) {
        // Reparenting frees the slime from the racket's movement, and it makes the tween's target
        // relative to this controller, so it has to come before the tween.
        slime2->transform().setParent(&transform());
        tween::moveLocal(slime2->transform(), {0.1122984f, -20, -0.542578f}, 1).ease(Ease::Linear);
    }
    if (racket)
        if (auto* drag = racket->getComponent<drag_racket>())
            destroy(drag);
    // The fall takes 1 s, so the reload comes about 0.4 s after it ends and roughly 3.4 s after
    // the drop began.
    co_await waitSeconds(1.4f);
    Scenes::load(Scenes::activeBuildIndex());
}

SL_REGISTER(racket_scene);
