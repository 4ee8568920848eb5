// A pour target that takes paint only while this script is enabled: the
// thin disc over the slime that the paint bottle pours onto. Enabling it
// switches its PaintableTexture on, disabling it off, so paint that lands
// later (a drop still falling) leaves no mark.
#pragma once

#include "platform/script.h"

class StickySurface : public sl::Script {
public:
    static void describe(sl::ClassBuilder<StickySurface>& c);

    void OnEnable() override;
    void OnDisable() override;
};
