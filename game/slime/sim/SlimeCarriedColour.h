// Paints the slimes of a scene (the simulated one, a copy beside it) in the
// colour the child made in the activity before, when the scene starts: a gold slime ("goldVal" above 0) takes
// goldColours["goldVal" - 1], any other the cosmetic colour number
// (ChosenColour::matColors, else material_colors) from `colours`. A number
// outside its list keeps the scene's own material and logs a warning (the
// guarded lookup the follow-up scenes share); no colour chosen yet (0)
// keeps it quietly.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

class SlimeCarriedColour : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimeCarriedColour>& c);

    sl::List<sl::Ref<sl::GameObject>> slimes;
    sl::List<std::shared_ptr<sl::Material>> colours;
    sl::List<std::shared_ptr<sl::Material>> goldColours;

    void Start() override;
};
