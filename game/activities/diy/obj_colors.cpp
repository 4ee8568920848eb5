/*
 * Picks the slime's look once, in Start, from two stored numbers and the kind of scene. A positive
 * goldVal decides alone; otherwise unicornval selects a case that either gives SlimeObj a material
 * or shows another object and switches cameras. The look method turns a number into a list entry
 * or null, and setSlimeMaterial takes null as leaving the slime unchanged.
 */
#include "game/activities/diy/obj_colors.h"

#include "game/shell/shell_helpers.h"
#include "game/slime/chosen_colour.h"
#include "game/slime/colour_lookup.h"
#include "platform/visual/renderers.h"

using namespace sl;

void obj_colors::describe(ClassBuilder<obj_colors>& c) {
    describeLooks(c);
}

const std::shared_ptr<Material>* obj_colors::look(const Materials& list, long number,
                                                  const char* listName) const {
    return slime::colourEntry(list, number, className(), listName);
}

void obj_colors::show(const Ref<GameObject>& object) {
    setActiveIfPresent(object, true, className().c_str());
}

// Also hides SlimeObj, so the plain slime does not stay visible beside the unicorn or galaxy one.
void obj_colors::switchCameras() {
    const char* who = className().c_str();
    setActiveIfPresent(SlimeObj, false, who);
    setActiveIfPresent(cam2, true, who);
    setActiveIfPresent(light2, true, who);
    setActiveIfPresent(cam1, false, who);
    setActiveIfPresent(light1, false, who);
}

void obj_colors::setSlimeMaterial(const std::shared_ptr<Material>* material) {
    if (!material)
        return;
    GameObject* slime = SlimeObj.get();
    Renderer* renderer = slime ? slime->getComponent<Renderer>() : nullptr;
    if (!renderer) {
        log::warning("obj_colors: no slime renderer to give its look");
        return;
    }
    renderer->setSharedMaterial(*material);
}

void obj_colors::Start() {
    const int g = Prefs::getInt("goldVal");
    const int u = Prefs::getInt("unicornval");
    // Gold wins over unicornval: with goldVal 2 and unicornval 3 the slime turns gold and the
    // rainbow case is not reached.
    if (g > 0) {
        setSlimeMaterial(look(goldMat, g, "goldMat"));
        return;
    }
    const bool goldScene = find("goldSimulation") != nullptr;
    switch (u) {
        case 1:
            if (goldScene) {
                setSlimeMaterial(look(unicorn, 1, "unicorn"));
            } else {
                show(unicornSlime);
                switchCameras();
            }
            break;
        case 2:
            if (goldScene) {
                setSlimeMaterial(look(unicorn, 2, "unicorn"));
            } else {
                show(glaxySlime);
                switchCameras();
            }
            break;
        case 3:
            show(SlimeObj);
            if (rainbow)
                setSlimeMaterial(&rainbow);
            else
                log::warning("obj_colors: no rainbow material; the slime keeps its own");
            break;
        // Uses the same material as case 1, but on SlimeObj and without a camera switch, whichever
        // scene it is.
        case 4:
            show(SlimeObj);
            setSlimeMaterial(look(unicorn, 1, "unicorn"));
            break;
        // Values outside 1 to 4 end here, with the colour chosen last.
        default:
            setSlimeMaterial(look(mymat, ChosenColour::material_colors, "mymat"));
            break;
    }
}

SL_REGISTER(obj_colors);
