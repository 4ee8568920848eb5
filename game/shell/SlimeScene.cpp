/*
 * Switches the viewer between two views by turning objects, cameras and lights on or off.
 * SlimeSelect puts a material on SlimeObj and shows the first view, and SlimeSelect_new shows one
 * layer under the second camera. Both check their number before touching anything, so a bad one
 * leaves the current view whole. The click methods leave or reload the scene, or open the store
 * address.
 */
#include "game/shell/SlimeScene.h"

#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "platform/visual/renderers.h"

using namespace sl;

namespace {

// Scene references may be left empty, and an empty one is skipped.
void showIfSet(const Ref<GameObject>& object, bool visible) {
    if (object)
        object->setActive(visible);
}

// Lights are switched by their component, so the object may stay shown.
void lightOn(const Ref<GameObject>& object, bool on) {
    if (!object)
        return;
    // An object without a Light component is shown or hidden as a whole instead.
    if (Component* light = object->getComponent("Light"))
        light->setEnabled(on);
    else
        object->setActive(on);
}

}  // namespace

void SlimeScene::describe(ClassBuilder<SlimeScene>& c) {
    SL_BIND(c, SlimeObj);
    SL_BIND(c, cam1);
    SL_BIND(c, cam2);
    SL_BIND(c, newSlime);
    SL_BIND(c, light1);
    SL_BIND(c, light2);
    SL_BIND(c, SlimeList);
    SL_BIND(c, SlimeLayer);
    SL_BIND(c, LevelValue);
    SL_BIND(c, SlimeSelect);
    SL_BIND(c, SlimeSelect_new);
    SL_BIND(c, click_home);
    SL_BIND(c, click_repaly);
    SL_BIND(c, click_back);
    SL_BIND(c, click_rate);
}

void SlimeScene::Start() {
    if (SoundManager1* sounds = SoundManager1::instance.live())
        sounds->StopBackgroundMusic();
}

void SlimeScene::SlimeSelect(int num) {
    // num counts from 1, so look 1 is SlimeList[0]. SlimeObj is checked here too because it is
    // dereferenced below without another test.
    if (!SlimeList.has(num - 1) || !SlimeObj) {
        log::warning("SlimeScene: no slime look " + std::to_string(num));
        return;
    }
    if (auto* renderer = SlimeObj->getComponent<Renderer>())
        renderer->setSharedMaterial(SlimeList[num - 1]);
    showIfSet(SlimeObj, true);
    showIfSet(cam1, true);
    showIfSet(newSlime, false);
    lightOn(light1, true);
    lightOn(light2, false);
}

void SlimeScene::SlimeSelect_new(int num2) {
    if (!SlimeLayer.has(num2 - 1)) {
        log::warning("SlimeScene: no slime layer " + std::to_string(num2));
        return;
    }
    showIfSet(newSlime, true);
    // Hiding every layer first means that only the chosen one is visible, whichever was shown
    // before.
    for (const Ref<GameObject>& layer : SlimeLayer)
        showIfSet(layer, false);
    showIfSet(SlimeLayer[num2 - 1], true);
    showIfSet(SlimeObj, false);
    showIfSet(cam1, false);
    showIfSet(cam2, true);
    lightOn(light2, true);
    lightOn(light1, false);
}

void SlimeScene::click_home() {
    // This flag outlives the scene, so it is cleared here to keep the next scene from being
    // entered as a replay.
    GameManager2_new::Instance().scene_complete = false;
    // Start stopped the music, so it has to be started again before going to the menu.
    playBackgroundMusic();
    Scenes::load("main_menu_s");
}

void SlimeScene::click_repaly() {
    Scenes::load(Scenes::activeBuildIndex());
}

void SlimeScene::click_back() {
    Scenes::load(Scenes::activeBuildIndex());
}

void SlimeScene::click_rate() {
    App::openUrl(App::setting("addresses.store_details"));
}

SL_REGISTER(SlimeScene);
