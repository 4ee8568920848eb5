// The follow-up toys give their slime the look of the slime the child made,
// by the stored "goldVal" and "unicornval", the scene's marker object and
// the chosen colour: obj_colors in the jelly scene, obj_colors_slime_press
// in the pressing machine. A colour number outside its list (no colour
// chosen yet, a "goldVal" past the gold shades) keeps the scene's own
// material with a warning, and never fails.
#include <gtest/gtest.h>

#include "game/activities/diy/obj_colors_slime_press.h"
#include "game/slime/chosen_colour.h"
#include "platform/harness/play.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/diy/follow_up_support.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

struct Origin {
    int goldVal;
    int unicornval;
    bool marker;  // "goldSimulation" in the jelly scene, "slimeHandlePress" in the machine
    int colour;   // ChosenColour::material_colors and matColors
};

std::string describe(const Origin& o) {
    return "goldVal " + std::to_string(o.goldVal) + ", unicornval " + std::to_string(o.unicornval) +
           (o.marker ? ", marker" : ", no marker") + ", colour " + std::to_string(o.colour);
}

// Opens the scene as a follow-up from that origin.
std::unique_ptr<Play> openFrom(const Origin& o, const char* scene, const char* marker) {
    auto play = openFollowUp(scene, {}, [&](Play& p) {
        p.prefs().setInt("goldVal", o.goldVal);
        p.prefs().setInt("unicornval", o.unicornval);
        ChosenColour::material_colors = o.colour;
        ChosenColour::matColors = o.colour;
    });
    if (o.marker && !play->find(marker))
        createObject(marker);
    GameObject* present = play->find(marker);
    if (!o.marker && present)
        present->setActive(false);
    play->frames(2);
    return play;
}

std::string materialOf(GameObject& object) {
    auto m = object.getComponent<Renderer>()->sharedMaterial();
    return m ? m->name : "none";
}

TEST(ObjColors, TheJellySlimeTakesItsOriginsLook) {
    struct Case {
        Origin origin;
        const char* shown;     // the slime on screen
        const char* material;  // SlimeObj's material
        bool secondCamera;
        const char* warning;   // logged, or empty
    };
    const Case cases[] = {
        {{2, 1, false, 0}, "SlimeObj", "gold_2", false, ""},
        {{2, 0, true, 0}, "SlimeObj", "gold_2", false, ""},
        {{0, 1, false, 0}, "unicornSlime", "slime_pink", true, ""},
        {{0, 1, true, 0}, "SlimeObj", "unicorn_1", false, ""},
        {{0, 2, false, 0}, "glaxySlime", "slime_pink", true, ""},
        {{0, 2, true, 0}, "SlimeObj", "galaxy", false, ""},
        {{0, 3, false, 0}, "SlimeObj", "rainbow", false, ""},
        {{0, 3, true, 0}, "SlimeObj", "rainbow", false, ""},
        {{0, 4, false, 0}, "SlimeObj", "unicorn_1", false, ""},
        {{0, 4, true, 0}, "SlimeObj", "unicorn_1", false, ""},
        {{0, 0, false, 3}, "SlimeObj", "plain_3", false, ""},
        {{0, 0, false, 0}, "SlimeObj", "slime_pink", false, "no colour 0 in mymat"},
        {{0, 0, false, 7}, "SlimeObj", "slime_pink", false, "no colour 7 in mymat"},
        {{9, 0, false, 2}, "SlimeObj", "slime_pink", false, "no colour 9 in goldMat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.origin));
        auto play = openFrom(c.origin, "jellyScene", "goldSimulation");
        EXPECT_NE(play->find(c.shown), nullptr);
        GameObject& slime = *play->object("SlimeLook").getComponent<obj_colors>()->SlimeObj;
        EXPECT_EQ(materialOf(slime), c.material);
        EXPECT_EQ(play->find("cam2") != nullptr, c.secondCamera);
        EXPECT_EQ(play->find("light2") != nullptr, c.secondCamera);
        EXPECT_EQ(play->find("cam1") == nullptr, c.secondCamera);
        EXPECT_EQ(play->find("SlimeObj") == nullptr, c.secondCamera);
        if (*c.warning) {
            EXPECT_TRUE(play->logContains(c.warning));
        }
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

TEST(ObjColorsSlimePress, ThePressedPiecesTakeTheirOriginsLook) {
    struct Case {
        Origin origin;
        const char* material;  // every part and pressed piece
        const char* warning;
    };
    const Case cases[] = {
        {{2, 1, true, 3}, "unicorn_3", ""},
        {{2, 0, true, 3}, "gold_2", ""},
        {{0, 2, true, 2}, "galaxy_2", ""},
        {{0, 3, true, 2}, "rainbow", ""},
        {{0, 4, true, 2}, "unicorn_1", ""},
        {{0, 0, true, 5}, "plain_5", ""},
        {{0, 0, false, 2}, "plain_2", ""},
        {{0, 1, false, 2}, "slime_pink", ""},
        {{0, 0, true, 0}, "slime_pink", "no colour 0 in mymat"},
        {{0, 1, true, 0}, "slime_pink", "no colour 0 in unicorn"},
        {{9, 0, true, 1}, "slime_pink", "no colour 9 in goldMat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.origin));
        auto play = openFrom(c.origin, "slime pressing machine", "slimeHandlePress");
        auto& looks = *play->object("SlimeLook").getComponent<obj_colors_slime_press>();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(materialOf(looks.slimeInHandle[i]->transform().child(0)->gameObject()), c.material);
            EXPECT_EQ(materialOf(*looks.slimeCutObj[i]), c.material);
        }
        if (*c.warning) {
            EXPECT_TRUE(play->logContains(c.warning));
        }
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

}  // namespace
}  // namespace sl::test
