// A knife dragged to its holder: once the knife ("knife") is dragged
// between local x 2.523142 and 9.8 it jumps to (-5.315032, 9.8, 8.95),
// where the holder's trigger (knife_col) takes it. Also the gloss
// applicator's press and release (gloss_applicator.h): a lifted
// applicator hides its brush and goes back to its rest point.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_knife : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_knife>& c);

protected:
    void onPress() override;
    void onRelease() override;
    void onDrag() override;
};
