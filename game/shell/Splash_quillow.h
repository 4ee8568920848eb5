// A splash with three characters that slide in and blink, pulsing titles
// and a bar that fills 0.002 per frame; when full the characters leave and
// the game goes on to the main menu (once play was pressed) or consent.
#pragma once

#include "platform/script.h"

class Splash_quillow : public sl::Script {
public:
    static void describe(sl::ClassBuilder<Splash_quillow>& c);

    sl::Ref<sl::GameObject> c1, c2, c3;
    sl::Ref<sl::GameObject> close1, close2, close3;
    sl::Ref<sl::GameObject> base1;
    sl::Ref<sl::GameObject> bar;
    sl::Ref<sl::GameObject> title1, title2;
    sl::Ref<sl::GameObject> eye1, eye2, eye3;  // not used by the code
    bool fill_it = false;

    void Start() override;
    void Update() override;

    sl::Routine close_eye1();
    sl::Routine close_eye2();
    sl::Routine close_eye3();
    sl::Routine move_next();

private:
    sl::Routine blink(sl::Ref<sl::GameObject> overlay, float openMin, float openMax,
                      float closedMin, float closedMax);
};
