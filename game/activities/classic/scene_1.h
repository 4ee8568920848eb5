// The stirring scene "mixing" (controller on the object "scene1_s"): the
// child stirs the bowl with the spoon (the spoon's Drag does the stirring
// and starts create_coin here when the colour is gone), earns five coins,
// and the next button opens the scene of the activity picked on the
// selection screen: "scene" + GameManager.scene_val + "_s".
#pragma once

#include "game/shell/coin_display.h"
#include "platform/script.h"

namespace sl {
class Text;
}

class scene_1 : public sl::Script, public CoinDisplay {
public:
    static void describe(sl::ClassBuilder<scene_1>& c);

    sl::Ref<sl::Text> mynum;     // the coin balance
    sl::Ref<sl::GameObject> coin;  // inactive template of a flying coin

    void Start() override;
    void showCoins() override;

    sl::Routine click_next();
    sl::Routine create_coin();
};
