/*
 * Chooses one material from saved preferences and lays it over two lists of pieces that are
 * matched by index. Start makes the choice; it either passes a looked-up material to paintWith or,
 * away from the machine, shows a separate object for origins 1 to 4 and leaves the pieces
 * unpainted. A lookup that finds nothing arrives in paintWith as a null pointer, which paints
 * nothing.
 */
#include "game/activities/diy/obj_colors_slime_press.h"

#include "game/slime/chosen_colour.h"
#include "platform/visual/renderers.h"

using namespace sl;

void obj_colors_slime_press::describe(ClassBuilder<obj_colors_slime_press>& c) {
    describeLooks(c);
    SL_BIND(c, galaxy);
    SL_BIND(c, slimeInHandle);
    SL_BIND(c, slimeCutObj);
}

void obj_colors_slime_press::paintWith(const std::shared_ptr<Material>* material) {
    if (!material)
        return;
    // The length of slimeInHandle alone sets the loop, so pressed pieces beyond it are not
    // painted.
    for (long i = 0; i < static_cast<long>(slimeInHandle.size()); ++i) {
        if (GameObject* piece = slimeInHandle[i].get()) {
            for (int k = 0; k < piece->transform().childCount(); ++k) {
                if (auto* r = piece->transform().child(k)->gameObject().getComponent<MeshRenderer>())
                    r->setSharedMaterial(*material);
            }
        }
        // A short list, an empty entry and a piece without a skinned renderer all end in the same
        // warning, and the loop goes on.
        GameObject* cut = slimeCutObj.has(i) ? slimeCutObj[i].get() : nullptr;
        auto* skinned = cut ? cut->getComponent<SkinnedMeshRenderer>() : nullptr;
        if (skinned)
            skinned->setSharedMaterial(*material);
        else
            log::warning("obj_colors_slime_press: no pressed piece " + std::to_string(i) +
                         " to paint");
    }
}

void obj_colors_slime_press::Start() {
    const int g = Prefs::getInt("goldVal");
    const int u = Prefs::getInt("unicornval");
    // With goldVal 2 and unicornval 3 this test fails, and the origin decides below.
    if (g > 0 && u == 0) {
        paintWith(look(goldMat, g, "goldMat"));
        return;
    }
    const bool inMachine = find("slimeHandlePress") != nullptr;
    if (!inMachine) {
        switch (u) {
            case 1:
                show(unicornSlime);
                switchCameras();
                break;
            case 2:
                show(glaxySlime);
                switchCameras();
                break;
            case 3:
            case 4:
                show(SlimeObj);
                break;
            default:
                paintWith(look(mymat, ChosenColour::material_colors, "mymat"));
                break;
        }
        return;
    }
    switch (u) {
        case 1:
            paintWith(look(unicorn, ChosenColour::matColors, "unicorn"));
            break;
        case 2:
            paintWith(look(galaxy, ChosenColour::matColors, "galaxy"));
            break;
        case 3:
            // Tested here because paintWith checks only the pointer it receives, not whether the
            // material behind it is empty.
            if (rainbow)
                paintWith(&rainbow);
            else
                log::warning("obj_colors_slime_press: no rainbow material; the pieces keep their own");
            break;
        case 4:
            // Origin 4 takes the fixed entry 1, whatever matColors holds.
            paintWith(look(unicorn, 1, "unicorn"));
            break;
        default:
            paintWith(look(mymat, ChosenColour::material_colors, "mymat"));
            break;
    }
}

SL_REGISTER(obj_colors_slime_press);
