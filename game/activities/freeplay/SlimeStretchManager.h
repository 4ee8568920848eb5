// The stretch scene's manager: removes the banner and colours the slime
// body and its strand alike on entry, switches between the two camera
// angles, recolours both from the colour buttons and leads home to the
// selection screen. The stretching itself is done by the slime touch tools
// on the camera, the anchor and the strand (game/slime/).
//
// Decisions a reader may question: as in SlimePookingManager.h, the entry
// rules test "unicornval" before "goldVal", an out-of-range colour number
// keeps the scene's look with one warning, and a colour click without a
// selected image does nothing and logs.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

class SlimeStretchManager : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimeStretchManager>& c);

    sl::Ref<sl::GameObject> slime;
    sl::Ref<sl::GameObject> slimeStrech;
    sl::List<sl::Color> mycolors;
    sl::List<std::shared_ptr<sl::Material>> glaxy;
    sl::List<std::shared_ptr<sl::Material>> unicorn;
    sl::List<std::shared_ptr<sl::Material>> goldMat;
    std::shared_ptr<sl::Material> rainbow;

    void OnEnable() override;
    void OnClickBtnAngle1();
    void OnClickBtnAngle2();
    void OnClickBtnColor();
    void OnClickGoToHome();

private:
    void playClick();
};
