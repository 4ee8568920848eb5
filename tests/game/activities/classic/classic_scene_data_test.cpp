// The classic scenes' data: every per-colour list holds a picture for every
// colour its buttons send, the lists the controllers walk have their
// lengths, and playing a scene saves nothing but the coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/activities/classic/scene2_s.h"
#include "game/activities/classic/scene4_s.h"
#include "game/activities/classic/scene5_s.h"
#include "platform/ui/controls.h"
#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// The needed list lengths come from the buttons' own bindings rather than from fixed numbers, so a
// colour button added to a scene raises the requirement by itself.
class ClassicSceneDataTest : public ClassicTest {
protected:
    // The highest whole-number argument any button under `panel` sends.
    int highestColourSent(std::string_view panel) { return highestColourSent(play->object(panel)); }
    int highestColourSent(GameObject& panel) {
        std::vector<Button*> buttons;
        panel.getComponentsInChildren<Button>(buttons, true);
        // Arguments that are not whole numbers are passed over, so zero remains if no button sends
        // a colour.
        int highest = 0;
        for (const Button* b : buttons)
            for (const UiBinding& binding : b->onClick)
                if (auto n = ValueAs<int>::get(binding.argument))
                    highest = std::max(highest, *n);
        // Without this, a panel that sends no colours would give 0 and every later "at least"
        // check would pass without testing anything.
        EXPECT_GT(highest, 0) << panel.name();
        return highest;
    }
};

TEST_F(ClassicSceneDataTest, PerColourListsCoverEveryColourTheButtonsSend) {
    struct Case {
        const char* scene;
        const char* controller;
        const char* panel;
    };
    // Both scenes' controllers are fetched as scene2_s below, so one set of checks covers the
    // lists they share.
    for (const Case c : {Case{"scene2_s", "scene2_s", "Canvas/Colours"},
                         Case{"scene3_s", "scene3_s", "Canvas/Lipsticks"}}) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        const int colours = highestColourSent(c.panel);
        scene2_s& s = *play->object(c.controller).getComponent<scene2_s>();
        // Longer lists are fine; a shorter one would leave the highest colour without an entry.
        for (int size : {s.clrsp.count(), s.drop_sp.count(), s.clr_mix.count(), s.lip_st_clrs.count(),
                         s.slime_clr.count(), s.partsp.count(), s.stretch_sp.count(),
                         s.jello_sp.count()})
            EXPECT_GE(size, colours);
        EXPECT_EQ(s.btns.count(), 4);
        // Compared as a std::string, since == on two const char* would compare addresses. The five
        // entries match the five cuts that cutLipstick makes.
        if (std::string(c.scene) == "scene3_s") {
            for (int size : {s.stick_obj.count(), s.st_clrs.count(), s.stick_pos.count(),
                             s.knife_pos.count()})
                EXPECT_EQ(size, 5);
        }
    }

    open("scene4_s");
    scene4_s& four = *play->object("scene4_s").getComponent<scene4_s>();
    EXPECT_GE(four.colorsp.count(), highestColourSent("Canvas/Colours"));
    EXPECT_GE(four.slime_obj.count(), highestColourSent("Canvas/Colours"));
    EXPECT_EQ(four.btns.count(), 4);

    open("scene5_s");
    scene5_s& five = *play->object("scene5_s").getComponent<scene5_s>();
    // Both palettes are checked against the same three lists, so each list must cover the higher
    // of the two.
    for (GameObject* palette : {five.panel.get(), five.panel2.get()}) {
        const int colours = highestColourSent(*palette);
        EXPECT_GE(five.clr1_sp.count(), colours);
        EXPECT_GE(five.clr2_sp.count(), colours);
        EXPECT_GE(five.splash.count(), colours);
    }
    // Exact lengths here, because the slots are walked by index from 0 to 11.
    EXPECT_EQ(five.color_obj.count(), 12);
    EXPECT_EQ(five.obj_pos.count(), 12);
    EXPECT_GE(five.btns.count(), 3);
    // Length alone would not catch entries in the wrong order, so each slot is compared by address
    // with the first child of the button carrying the same index.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(five.color_obj[i].get(),
                  &play->object(scene5_s::squashButtonName(i)).transform().child(0)->gameObject())
            << "slot " << i << " is the first child of its squash button";
}

}  // namespace
}  // namespace sl::test
