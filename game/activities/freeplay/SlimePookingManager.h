// The squeeze scene's manager: colours the squeeze slime on entry from the
// activity it came from, switches between the two camera angles and
// recolours the slime from the colour buttons (what it shares with the
// stretch manager is SlimePlayManager.h). The pressing itself is
// scale_down_Tarvo's (on the main camera).
//
// Decisions a reader may question:
// - The entry rules test "unicornval" before "goldVal" (the poking scene
//   does it the other way round); a colour number outside its list keeps
//   the scene's own material, with one warning.
// - A colour button recolours the material the slime has, so a slime given
//   a gold or galaxy material keeps it and takes the button's colour on it.
// - A colour click with nothing selected, or with a selection without an
//   image, does nothing and logs.
#pragma once

#include "game/activities/freeplay/SlimePlayManager.h"

class SlimePookingManager : public SlimePlayManager {
public:
    static void describe(sl::ClassBuilder<SlimePookingManager>& c);
    SlimePookingManager() : SlimePlayManager("SlimePookingManager") {}

    void OnEnable() override;
    void OnClickBtnColor();
};
