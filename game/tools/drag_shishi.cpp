/*
 * Pours sparkles from a held shaker: onPress starts create_one on a repeating timer, each call
 * drops one copy into the bowl and raises count, and onRelease stops the timer. count is kept
 * between presses, so a pour can be spread over several holds. Once it has reached kSparkles the
 * next call runs finishPour, which removes the script and tells the scene's controller to move on.
 */
#include "game/tools/drag_shishi.h"

#include "game/slime/chosen_colour.h"
#include "game/slime/scene_lookup.h"
#include "game/tools/piece_release.h"
#include "game/tools/tool_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/renderers.h"

void drag_shishi::describe(sl::ClassBuilder<drag_shishi>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
    SL_BIND(c, shishi_obj);
    SL_BIND(c, shishi_obj2);
    SL_BIND(c, count);
    SL_BIND(c, obj1);
    SL_BIND(c, new_Scene);
    SL_BIND(c, create_one);
}

void drag_shishi::onPress() {
    if (!targetIsOwn())
        return;
    sl::TweenPreset::rewindOn(gameObject());
    sl::TweenPreset::playOn(gameObject(), "rotate_it1");
    // A hold shorter than 0.3 s pours nothing; after that one sparkle comes every 0.05 s, so
    // holding for a second gives about 15.
    invokeRepeating("create_one", 0.3f, 0.05f);
}

void drag_shishi::onRelease() {
    if (targetIsOwn()) {
        sl::TweenPreset::rewindOn(gameObject());
        sl::TweenPreset::playOn(gameObject(), "rotate_it2");
    }
    // Outside the ownership test, so the timer stops on any release, whatever the target is.
    cancelInvoke();
    if (sl::GameObject* shaker = sl::find("shishi"))
        sl::TweenPreset::pauseOn(*shaker, "scale_it");
}

void drag_shishi::create_one() {
    if (count >= kSparkles) {
        finishPour();
        return;
    }
    const bool galaxy = sl::find(tools::kGalaxyController) != nullptr;
    // The template changes only in the galaxy scene, once count reaches kFirstTemplateSparkles;
    // elsewhere shishi_obj serves for the whole pour.
    const sl::Ref<sl::GameObject>& source =
        galaxy && count >= kFirstTemplateSparkles ? shishi_obj2 : shishi_obj;
    sl::GameObject& shaker = sl::findChecked("shishi");
    sl::GameObject* copy = tools::shownCopy(*source, &shaker.transform());
    obj1 = copy;
    if (galaxy) {
        auto colour = tools::paletteEntry(tools::fieldsOf(new_Scene.get()),
                                          ChosenColour::matColors, "drag_shishi");
        auto* renderer = copy->getComponent<sl::Renderer>();
        if (colour && renderer)
            renderer->setSharedMaterial(colour);
    }
    sl::TweenPreset::playOn(shaker, "scale_it");
    // Set while the copy is still the shaker's child, so the point is measured from the shaker;
    // after the move under the bowl the same numbers would mean another place.
    copy->transform().setLocalPosition({-0.03790033f, 1.31f, -0.1179121f});
    if (!copy->getComponent<sl::Rigidbody>())
        copy->addComponent<sl::Rigidbody>();
    tools::moveUnder(*copy, "bowl");
    // One of the sparkles shown inside goes; taken out of the shaker at
    // once, so a second pour in the same frame takes the next one.
    if (sl::Transform* shown = shaker.transform().child(0)) {
        shown->setParent(nullptr);
        sl::destroy(&shown->gameObject());
    }
    count += 1;
    slime::playUnlessPlaying("diamond_s");
    sl::App::haptic(sl::HapticKind::Light);
}

void drag_shishi::finishPour() {
    sl::destroy(this);
    sl::tween::moveLocal(transform(), {0.6f, 2.6f, 10}, 0.5f);
    if (sl::GameObject* controller = sl::find(tools::kActivity2Controller)) {
        tools::callByName(*controller, "move_came2");
    } else if (sl::GameObject* galaxy = sl::find(tools::kGalaxyController)) {
        tools::callByName(*galaxy, "move_came2");
        if (sl::GameObject* shaker = sl::find("shishi"))
            sl::TweenPreset::pauseOn(*shaker, "scale_it");
    }
    slime::stopSound("diamond_s");
}

SL_REGISTER(drag_shishi);
