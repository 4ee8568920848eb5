// The pressing machine's version of obj_colors: once, when the scene
// starts, it gives every slime piece of the machine (each part of each
// piece in slimeInHandle and each pressed piece in slimeCutObj) the look of
// the slime the child made. In the machine itself (marker object
// "slimeHandlePress") unicorn and galaxy slimes take unicorn[matColors] and
// galaxy[matColors]; elsewhere they get their own objects and camera as in
// obj_colors.
//
// Decisions a reader may question:
// - Gold wins only for a slime with no other origin ("goldVal" > 0 and
//   "unicornval" 0), unlike obj_colors, where gold always wins.
// - Every colour number goes through the guarded lookup, as in obj_colors:
//   a number outside its list keeps the pieces' materials with a warning.
#pragma once

#include "game/activities/diy/obj_colors.h"

class obj_colors_slime_press : public obj_colors {
public:
    static void describe(sl::ClassBuilder<obj_colors_slime_press>& c);

    sl::List<std::shared_ptr<sl::Material>> galaxy;  // galaxy shades, by matColors
    sl::List<sl::Ref<sl::GameObject>> slimeInHandle;  // pieces; their children are drawn
    sl::List<sl::Ref<sl::GameObject>> slimeCutObj;    // one pressed piece per entry above

    void Start() override;

private:
    void paintWith(const std::shared_ptr<sl::Material>* material);
};
