/*
 * Runs a sequence of steps in which the colliders of the first two items act as the gate. A colour
 * choice repaints the props and opens the gate; picking an item closes it and tweens the item to
 * its place, and the tween's completion starts the camera preset and, for item 2, readies the
 * lips. active_all opens the gate again and rewinds the camera.
 */
#include "game/activities/cosmetic/acitvity_2.h"

#include "game/slime/PressableButton.h"
#include "game/slime/colour_lookup.h"
#include "platform/audio/audio_source.h"
#include "platform/input/gestures/rotary_dial.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/renderers.h"

using namespace sl;

namespace {

// Null objects and objects without a Renderer are passed over, so callers can hand in children
// unchecked.
void paint(GameObject* object, const std::shared_ptr<Material>& material) {
    if (!object)
        return;
    if (auto* renderer = object->getComponent<Renderer>())
        renderer->setSharedMaterial(material);
}

// Reaches direct children only; select_color walks the deeper level under obj_P itself.
void paintChildren(const Ref<GameObject>& parent, const std::shared_ptr<Material>& material) {
    if (!parent)
        return;
    for (Transform* child : parent->transform().children())
        paint(&child->gameObject(), material);
}

}  // namespace

void acitvity_2::describe(ClassBuilder<acitvity_2>& c) {
    SL_BIND(c, items);
    SL_BIND(c, cam);
    SL_BIND(c, canvas2);
    SL_BIND(c, lip_P);
    SL_BIND(c, sheshi);
    SL_BIND(c, lipstick);
    SL_BIND(c, obj_P);
    SL_BIND(c, squish_P);
    SL_BIND(c, lips_bot);
    SL_BIND(c, lips_top);
    SL_BIND(c, canvas);
    SL_BIND(c, mat_colors);
    SL_BIND(c, mat_color2);
    SL_BIND(c, mat_color);
    SL_BIND(c, select_color);
    SL_BIND(c, click_item);
    SL_BIND(c, enable_blushin);
    SL_BIND(c, enable_lip_bottom);
    SL_BIND(c, click_lips_bottom);
    SL_BIND(c, active_all);
    SL_BIND(c, move_came1);
    SL_BIND(c, move_came2);
    SL_BIND(c, select_scene);
}

// Covers slots 0 and 1 even when the list is longer. A short list, an empty slot or an item
// without a BoxCollider is passed over.
void acitvity_2::itemColliders(bool on) {
    for (long i = 0; i < 2; ++i) {
        if (!items.has(i) || !items[i])
            continue;
        if (auto* box = items[i]->getComponent<BoxCollider>())
            box->setEnabled(on);
    }
}

void acitvity_2::Start() {
    // Keeps the items from being picked before a colour is set; select_color opens them.
    itemColliders(false);
}

void acitvity_2::select_color(std::string colr) {
    // Both lists are consulted before anything is painted, so the props cannot end up half in a
    // new colour. With seven entries in mat_colors and six in mat_color2, colour 7 is refused.
    const std::optional<int> n = slime::colourNumberFromText(colr);
    const std::shared_ptr<Material>* colour =
        n ? slime::colourEntry(mat_colors, *n, "acitvity_2", "mat_colors") : nullptr;
    const std::shared_ptr<Material>* second =
        n ? slime::colourEntry(mat_color2, *n, "acitvity_2", "mat_color2") : nullptr;
    if (!colour || !second) {
        log::warning("acitvity_2: no colour \"" + colr + "\"");
        return;
    }
    mat_color = *n;
    material_colors = *n;
    paintChildren(lip_P, *colour);
    paintChildren(sheshi, *colour);
    if (lipstick) {
        if (auto* skinned = lipstick->getComponent<SkinnedMeshRenderer>())
            skinned->setSharedMaterial(*colour);
    }
    // The material goes to the grandchildren under obj_P; its direct children are only walked
    // through.
    if (obj_P) {
        for (Transform* child : obj_P->transform().children())
            for (Transform* grandchild : child->children())
                paint(&grandchild->gameObject(), *second);
    }
    itemColliders(true);
    if (squish_P) {
        for (Transform* child : squish_P->transform().children())
            if (auto* skinned = child->gameObject().getComponent<SkinnedMeshRenderer>())
                skinned->setSharedMaterial(*second);
    }
    if (canvas2)
        canvas2->setActive(false);
}

void acitvity_2::click_item(std::string itm) {
    const std::optional<int> n = slime::colourNumberFromText(itm);
    // An empty optional equals no number, so unreadable text fails both tests without being
    // dereferenced.
    if (n == 2 && items.has(1) && items[1]) {
        tween::moveLocal(items[1]->transform(), {0.6f, 2.6f, 1.5f}, 0.5f)
            .ease(Ease::Linear)
            .onComplete([this] { enable_lip_bottom(); });
    } else if (n == 1 && items.has(0) && items[0]) {
        tween::moveLocal(items[0]->transform(), {0.6f, 3.08f, 0.78f}, 0.5f)
            .ease(Ease::Linear)
            .onComplete([this] { enable_blushin(); });
    }
    // Done whichever branch ran, or none; the colliders then stay off until active_all or
    // select_color turns them on.
    itemColliders(false);
}

void acitvity_2::enable_blushin() {
    move_came1();
}

void acitvity_2::enable_lip_bottom() {
    if (cam)
        TweenPreset::playOn(*cam, "move_1");
    // The collider comes on only after item 2 has arrived, so the lips do not take a press while
    // it is still moving.
    if (lips_bot) {
        if (auto* box = lips_bot->getComponent<Collider>())
            box->setEnabled(true);
    }
}

void acitvity_2::click_lips_bottom() {
    if (lips_top) {
        // The target below is a local position, so the parent has to change before the tween
        // starts. Without the holder the same numbers apply under the old parent.
        if (GameObject* holder = find("slime activity2"))
            lips_top->transform().setParent(&holder->transform());
        tween::moveLocal(lips_top->transform(), {0.021f, 0.5f, 15.91f}, 0.5f).ease(Ease::Linear);
    }
    if (lips_bot) {
        // Hands the lips over from pressing to twisting, so one touch does not drive both the
        // button and the dial.
        if (auto* button = lips_bot->getComponent<PressableButton>())
            button->setEnabled(false);
        if (auto* dial = lips_bot->getComponent<RotaryDial>())
            dial->setEnabled(true);
    }
}

void acitvity_2::active_all() {
    itemColliders(true);
    if (cam)
        TweenPreset::rewindOn(*cam, "move_1");
}

void acitvity_2::move_came1() {
    if (!cam)
        return;
    // Rewinding first lets the preset run from its start again when it has already played for an
    // earlier item.
    TweenPreset::rewindOn(*cam, "move_1");
    TweenPreset::playOn(*cam, "move_1");
}

void acitvity_2::move_came2() {
    if (!cam)
        return;
    TweenPreset::rewindOn(*cam, "move_2");
    TweenPreset::playOn(*cam, "move_2");
}

void acitvity_2::select_scene(int val) {
    static const char* const kScenes[] = {"SlimePookingActivity", "SlimeStrecth", "racket slime",
                                          "SlimeSimulate_new"};
    // val counts from 1, so 3 loads kScenes[2], "racket slime". Other values load nothing but
    // still play the click.
    if (val >= 1 && val <= 4)
        Scenes::load(kScenes[val - 1]);
    if (GameObject* click = find("click_s")) {
        if (auto* sound = click->getComponent<AudioSource>())
            sound->play();
    }
}

SL_REGISTER(acitvity_2);
