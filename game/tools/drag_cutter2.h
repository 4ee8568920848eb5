// The soap cutter's drag: the cutter ("cutter" or "cutter2") follows the
// finger in the plane x = 0.97 of its parent, within y 2.07 to 4.85 and z
// -2.43 to -0.83, so it sweeps through the soap bars whose pieces hit_soap
// counts. Also the gloss applicator's press (gloss_applicator.h).
#pragma once

#include "game/tools/TouchDrag.h"

class drag_cutter2 : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_cutter2>& c);

protected:
    void onPress() override;
    void onDrag() override;
};
