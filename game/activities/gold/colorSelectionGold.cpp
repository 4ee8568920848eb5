/*
 * Handles both ends of the gold activity's colour choice. selectColor stores the chosen number and
 * switches on the matching scene objects, camera and spline; Start reads that number back and,
 * when the activity is marked completed, shows the finished slime in its colour instead of the
 * panel. The lists are parallel: one index stands for the same colour in each of them.
 */
#include "game/activities/gold/colorSelectionGold.h"

#include "platform/visual/renderers.h"

namespace {

void show(const sl::Ref<sl::GameObject>& object, bool on) {
    if (sl::GameObject* o = object.get())
        o->setActive(on);
}

}  // namespace

void colorSelectionGold::describe(sl::ClassBuilder<colorSelectionGold>& c) {
    SL_BIND(c, sceneColors);
    SL_BIND(c, cam);
    SL_BIND(c, spline);
    SL_BIND(c, panel);
    SL_BIND(c, bg);
    SL_BIND(c, canvasIcon);
    SL_BIND(c, slime);
    SL_BIND(c, bgColors);
    SL_BIND(c, slimeClr);
    SL_BIND(c, selectColor);
}

void colorSelectionGold::Start() {
    const int goldVal = sl::Prefs::getInt("goldVal");
    // Both values are needed: a colour chosen without completion leaves the scene as it was set
    // up.
    if (goldVal <= 0 || sl::Prefs::getInt("completed") != 1)
        return;
    show(canvasIcon, true);
    show(panel, false);
    // Checked after the icon and panel have switched, so a number without a slime colour still
    // leaves the finished screen, only without its slime.
    if (!slimeClr.has(goldVal - 1)) {
        sl::log::warning("colorSelectionGold: stored gold colour " + std::to_string(goldVal) +
                         " has no slime colour; the finished slime is not shown");
        return;
    }
    show(slime, true);
    if (sl::GameObject* s = slime.get())
        if (auto* renderer = s->getComponentInChildren<sl::Renderer>())
            renderer->material()->color = slimeClr[goldVal - 1];
}

void colorSelectionGold::selectColor(int colorVal) {
    // Colours count from 1 and the lists from 0, so colour 3 uses index 2.
    const long k = colorVal - 1;
    // All four lists are checked before anything changes, so a bad number neither overwrites the
    // stored colour nor leaves the scene half switched.
    if (!sceneColors.has(k) || !cam.has(k) || !spline.has(k) || !bgColors.has(k)) {
        sl::log::warning("colorSelectionGold: there is no gold colour " + std::to_string(colorVal));
        return;
    }
    sl::Prefs::setInt("goldVal", colorVal);
    show(panel, false);
    if (sl::GameObject* b = bg.get())
        if (auto* renderer = b->getComponent<sl::Renderer>())
            renderer->setSharedMaterial(bgColors[k]);
    // Everything is hidden before the chosen set is shown, so choosing again leaves no earlier set
    // on. The has tests allow cam and spline to be shorter than sceneColors.
    for (long i = 0; i < sceneColors.count(); ++i) {
        show(sceneColors[i], false);
        if (cam.has(i))
            show(cam[i], false);
        if (spline.has(i))
            show(spline[i], false);
    }
    show(sceneColors[k], true);
    show(cam[k], true);
    show(spline[k], true);
}

SL_REGISTER(colorSelectionGold);
