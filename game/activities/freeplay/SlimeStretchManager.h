// The stretch scene's manager: removes the banner and colours the slime
// body and its strand alike on entry, switches between the two camera
// angles, recolours both from the colour buttons and leads home to the
// selection screen (what it shares with the squeeze manager is
// SlimePlayManager.h). The stretching itself is done by the slime touch
// tools on the camera, the anchor and the strand (game/slime/).
//
// Decisions a reader may question: as in SlimePookingManager.h, the entry
// rules test "unicornval" before "goldVal", an out-of-range colour number
// keeps the scene's look with one warning, and a colour click without a
// selected image does nothing and logs.
#pragma once

#include "game/activities/freeplay/SlimePlayManager.h"

class SlimeStretchManager : public SlimePlayManager {
public:
    static void describe(sl::ClassBuilder<SlimeStretchManager>& c);
    SlimeStretchManager() : SlimePlayManager("SlimeStretchManager") {}

    sl::Ref<sl::GameObject> slimeStrech;

    void OnEnable() override;
    void OnClickBtnColor();
    void OnClickGoToHome();

private:
    void playClick();
};
