/*
 * Chooses one look from the stored preferences and puts it on a renderer. The choice and the
 * applying are separate steps, so a caller can do nothing when no look comes back. The first rule
 * that matches decides alone: if its list has no such entry, the result is empty and later rules
 * are not tried.
 */
#include "game/activities/freeplay/carried_look.h"

#include "game/slime/chosen_colour.h"
#include "game/slime/colour_lookup.h"

using namespace sl;
using slime::colourEntry;

namespace {

std::optional<CarriedLook> fromMaterial(const std::shared_ptr<Material>* m) {
    // Two cases end here: the lookup gave no entry, or the entry exists but holds no material.
    if (!m || !*m)
        return std::nullopt;
    return CarriedLook{*m, {}};
}

}  // namespace

std::optional<CarriedLook> carriedLook(const CarriedLooks& looks, GoldRule gold, const char* who) {
    const int goldVal = Prefs::getInt("goldVal");
    const int origin = Prefs::getInt("unicornval");
    // With goldVal 2 and unicornval 3, First returns gold colour 2 here, while AfterOrigin returns
    // the rainbow material from the switch below.
    if (gold == GoldRule::First && goldVal > 0)
        return fromMaterial(colourEntry(looks.goldMat, goldVal, who, "goldMat"));
    switch (origin) {
        case 1: return fromMaterial(colourEntry(looks.unicorn, ChosenColour::matColors, who, "unicorn"));
        case 2: return fromMaterial(colourEntry(looks.glaxy, ChosenColour::matColors, who, "glaxy"));
        case 3: return fromMaterial(&looks.rainbow);
        case 4: return fromMaterial(colourEntry(looks.unicorn, 1, who, "unicorn"));
        default: break;
    }
    if (gold == GoldRule::AfterOrigin && goldVal > 0)
        return fromMaterial(colourEntry(looks.goldMat, goldVal, who, "goldMat"));
    // The null material tells applyLook to use the colour instead.
    if (const Color* c = colourEntry(looks.plain, ChosenColour::material_colors, who, "the plain colours"))
        return CarriedLook{nullptr, *c};
    return std::nullopt;
}

void applyLook(Renderer* renderer, const CarriedLook& look) {
    if (!renderer)
        return;
    // A material replaces the shared one; a colour only tints the material the renderer already
    // has, so its other settings stay.
    if (look.material)
        renderer->setSharedMaterial(look.material);
    else
        renderer->material()->color = look.colour;
}
