/*
 * Looks up one material from the saved numbers at scene start and shares it among the listed
 * slimes. The gold number is asked first and, when above 0, hides the other two.
 */
#include "game/slime/sim/SlimeCarriedColour.h"

#include "game/slime/chosen_colour.h"
#include "game/slime/colour_lookup.h"
#include "platform/visual/renderers.h"

void SlimeCarriedColour::describe(sl::ClassBuilder<SlimeCarriedColour>& c) {
    SL_BIND(c, slimes);
    SL_BIND(c, colours);
    SL_BIND(c, goldColours);
}

void SlimeCarriedColour::Start() {
    const std::shared_ptr<sl::Material>* chosen = nullptr;
    const int gold = sl::Prefs::getInt("goldVal");
    if (gold > 0) {
        chosen = slime::colourEntry(goldColours, gold, "SlimeCarriedColour", "goldColours");
    } else {
        const int number = ChosenColour::matColors != 0 ? ChosenColour::matColors.get()
                                                        : ChosenColour::material_colors.get();
        if (number == 0)
            return;  // nothing made yet: the scene's own colour
        chosen = slime::colourEntry(colours, number, "SlimeCarriedColour", "colours");
    }
    // Either the lookup gave no entry or the entry holds no material; the renderers are then left
    // alone.
    if (!chosen || !*chosen)
        return;
    for (const sl::Ref<sl::GameObject>& slime : slimes) {
        // An empty reference and an object lacking a renderer both end in the warning, and the
        // loop goes on.
        if (sl::Renderer* renderer = slime ? slime->getComponent<sl::Renderer>() : nullptr)
            renderer->setSharedMaterial(*chosen);
        else
            sl::log::warning("SlimeCarriedColour: a slime without a renderer");
    }
}

SL_REGISTER(SlimeCarriedColour);
