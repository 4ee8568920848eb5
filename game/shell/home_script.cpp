/*
 * Paints the slime from stored preferences when the scene starts and handles the two buttons.
 * Start calls paintRememberedColour, which picks one colour by priority (reset, gold, then origin)
 * and fills the slime's texture with it. The reset button works through the same path, by storing
 * a flag and reloading.
 */
#include "game/shell/home_script.h"

#include "game/shell/shell_helpers.h"
#include "game/shell/GameManager.h"
#include "game/slime/chosen_colour.h"
#include "platform/visual/material.h"
#include "platform/visual/paintable_texture.h"

using namespace sl;

void home_script::describe(ClassBuilder<home_script>& c) {
    SL_BIND(c, slime);
    SL_BIND(c, slimeClr);
    SL_BIND(c, matClr);
    SL_BIND(c, goldClr);
    SL_BIND(c, myclr);
    SL_BIND(c, unicorn);
    SL_BIND(c, galaxy);
    SL_BIND(c, home);
    SL_BIND(c, reset);
}

void home_script::Start() {
    // Scenes without this canvas leave the slime unpainted.
    if (find("SlimeColorsCanvas"))
        paintRememberedColour();
}

// Colour indices are 1-based with 0 meaning none, and the cosmetic colour
// starts at 0 on every launch while the origin key persists: an index
// outside the list leaves the slime as the scene made it.
static const Color* entry(const List<Color>& list, int index, const char* listName) {
    if (!list.has(index)) {
        log::warning(std::string("home_script: no colour ") + std::to_string(index) + " in " +
                     listName + "; the slime keeps its colour");
        return nullptr;
    }
    return &list[index];
}

void home_script::paintRememberedColour() {
    const Color* colour = nullptr;
    int goldVal = Prefs::getInt("goldVal");
    int origin = Prefs::getInt("unicornval");
    // Tested first, so a reset overrides both the gold colour and the origin.
    if (Prefs::getInt("reset") != 0) {
        colour = &myclr;
    } else if (goldVal > 0) {
        // goldVal counts from 1: a value of 3 reads goldClr[2].
        colour = entry(goldClr, goldVal - 1, "goldClr");
    } else if (origin == 1 || origin == 2) {
        // Origins 1 and 2 take the index from matColors, origin 4 uses the first entry, and other
        // values use material_colors. An index still at 0 becomes -1 here, which entry refuses
        // with a warning.
        colour = entry(matClr, ChosenColour::matColors - 1, "matClr");
    } else if (origin == 4) {
        colour = entry(matClr, 0, "matClr");
    } else {
        colour = entry(matClr, ChosenColour::material_colors - 1, "matClr");
    }
    if (!colour)
        return;
    auto* texture = slime->getComponent<PaintableTexture>();
    if (!texture) {
        log::warning("home_script: the slime has no paintable texture");
        return;
    }
    texture->fill(*colour);
}

void home_script::home() {
    homeToSelection();
}

void home_script::reset() {
    // Stored before the reload, so that the new Start finds it and paints myclr.
    Prefs::setInt("reset", 1);
    Scenes::load(Scenes::activeBuildIndex());
}

SL_REGISTER(home_script);
