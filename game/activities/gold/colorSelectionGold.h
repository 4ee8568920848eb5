// The colour choice of the gold activity. Five colour buttons call
// selectColor(1..5): the colour is stored ("goldVal"), the panel goes,
// the background takes that colour's material, and only that colour's
// variant root, camera rig and paste path stay shown.
//
// Coming back to a finished gold slime ("goldVal" > 0 and "completed" = 1)
// skips the choice: the end icons show and the finished slime is shown in
// its colour.
//
// Decisions a reader may question:
// - The finished slime (`slime`) is shown on re-entry, not only coloured:
//   it is the one thing on screen behind the end icons, and carries its own
//   untagged camera, so no variant's rig is needed for it.
// - A stored or called colour outside the five is logged and that step is
//   skipped (the panel stays, so the child can still choose).
#pragma once

#include <memory>

#include "platform/script.h"

namespace sl {
class Material;
}

class colorSelectionGold : public sl::Script {
public:
    static void describe(sl::ClassBuilder<colorSelectionGold>& c);

    sl::List<sl::Ref<sl::GameObject>> sceneColors;  // the variant roots, colour 1 first
    sl::List<sl::Ref<sl::GameObject>> cam;          // each variant's camera rig
    sl::List<sl::Ref<sl::GameObject>> spline;       // each variant's paste path
    sl::Ref<sl::GameObject> panel;
    sl::Ref<sl::GameObject> bg;
    sl::Ref<sl::GameObject> canvasIcon;  // the end icons
    sl::Ref<sl::GameObject> slime;       // the finished slime shown on re-entry
    sl::List<std::shared_ptr<sl::Material>> bgColors;
    sl::List<sl::Color> slimeClr;

    void Start() override;
    void selectColor(int colorVal);
};
