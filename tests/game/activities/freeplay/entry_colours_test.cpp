// Each free-play scene shows the slime in the look carried in from the
// activity that made it: the gold colour ("goldVal"), the slime's origin
// ("unicornval": 1 unicorn, 2 galaxy, 3 rainbow, 4 DIY) and the cosmetic
// colour number. The poking and racket scenes test gold first, the stretch
// and squeeze scenes after the origin; a colour number outside its list
// keeps the scene's look with one warning, and the racket shows the
// matching colour piece and stores its "color_val".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/activities/freeplay/SlimePokingHand.h"
#include "game/activities/freeplay/SlimePookingManager.h"
#include "game/activities/freeplay/SlimeStretchManager.h"
#include "game/slime/chosen_colour.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

constexpr const char* kStart = "slime_start";

struct Entry {
    int goldVal, unicornval, colour;
    const char* poking;   // material, or nullptr: the scene's own
    int pokingColour;     // 1-based plain colour laid on the scene material, or 0
    const char* stretch;  // the stretch and squeeze scenes alike
    int stretchColour;
    const char* racket1;  // racket slime1's material
    const char* racket2;  // slime2's
    const char* piece;    // the colour piece shown, or nullptr
    std::optional<int> colorVal;
    bool warns;  // the poking scene logs one warning
};

const Entry kEntries[] = {
    {2, 1, 3, "gold2", 0, "unicorn3", 0, "gold2", "gold2", "gold2", 2, false},
    {0, 1, 6, "unicorn6", 0, "unicorn6", 0, "galaxy6", "galaxy6", "galaxy6", std::nullopt, false},
    {0, 2, 6, "galaxy6", 0, "galaxy6", 0, "galaxy6", "galaxy6", "galaxy6", std::nullopt, false},
    {0, 1, 0, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr, std::nullopt, true},
    {0, 3, 0, "rainbow", 0, "rainbow", 0, "rainbow", "rainbow2", "rainbow1", std::nullopt, false},
    {0, 4, 3, "unicorn1", 0, "unicorn1", 0, "galaxy1", "galaxy1", "DIY", std::nullopt, false},
    {0, 0, 4, nullptr, 4, nullptr, 4, "plain4", "plain4", "plain4", 4, false},
    {0, 0, 6, nullptr, 6, nullptr, 6, "plain6", "plain6", "plain6", 6, false},
    {0, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr, "plain5", 0, true},
    {6, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr, 2, true},
};

const char* const kPieces[] = {"plain1", "plain2", "plain3", "plain4", "plain5", "plain6",
                               "spare1", "spare2", "spare3", "gold1", "gold2", "gold3",
                               "gold4", "gold5", "galaxy1", "galaxy2", "galaxy3", "galaxy4",
                               "galaxy5", "galaxy6", "rainbow1", "DIY"};

class EntryColours : public SteppedTest {
protected:
    std::unique_ptr<Play> enter(const char* scene, const Entry& e) {
        resetAllClassWide();
        log::clear();
        auto play = Play::startScene("Startup", playOptions());
        play->prefs().setInt("goldVal", e.goldVal);
        play->prefs().setInt("unicornval", e.unicornval);
        ChosenColour::matColors = e.colour;
        ChosenColour::material_colors = e.colour;
        EXPECT_TRUE(play->engine().scenes().loadNow(scene));
        play->frames(1);
        return play;
    }
    // plain: the scene's own list of plain colours, for a plain colour.
    static void expectLook(Play& play, const char* object, const char* material, int plainColour,
                           const List<Color>* plain = nullptr) {
        SCOPED_TRACE(object);
        Renderer* r = play.object(object).getComponent<Renderer>();
        const std::string drawn = r->drawnMaterials().front()->name;
        if (material) {
            EXPECT_EQ(drawn, material);
        } else {
            EXPECT_EQ(drawn.rfind(kStart, 0), 0u) << drawn;
            if (plainColour > 0 && plain) {
                EXPECT_EQ(r->drawnMaterials().front()->color, (*plain)[plainColour - 1]);
            }
        }
    }
};

TEST_F(EntryColours, EachSceneTakesTheCarriedLook) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(::testing::Message() << "goldVal " << e.goldVal << ", unicornval " << e.unicornval
                                          << ", colour " << e.colour);
        {
            auto play = enter("slime poking", e);
            const auto* hand = play->object("Poking").getComponent<SlimePokingHand>();
            expectLook(*play, "SlimePoking", e.poking, e.pokingColour, &hand->colorList);
            EXPECT_EQ(log::count("keeping the scene's own"), e.warns ? 1 : 0);
            EXPECT_EQ(play->prefs().getInt("SlimePokLevel"), 1) << "the level rises all the same";
        }
        {
            auto play = enter("SlimeStrecth", e);
            const auto* manager = play->object("StretchManager").getComponent<SlimeStretchManager>();
            expectLook(*play, "Heavy Mesh Slime", e.stretch, e.stretchColour, &manager->mycolors);
            expectLook(*play, "Strand", e.stretch, e.stretchColour, &manager->mycolors);
        }
        {
            auto play = enter("SlimePookingActivity", e);
            const auto* manager = play->object("PookingManager").getComponent<SlimePookingManager>();
            expectLook(*play, "SqueezeSlime", e.stretch, e.stretchColour, &manager->mycolors);
        }
        {
            auto play = enter("racket slime", e);
            expectLook(*play, "slime1", e.racket1, 0);
            expectLook(*play, "slime2", e.racket2, 0);
            for (const char* piece : kPieces)
                EXPECT_EQ(play->find(piece) != nullptr, e.piece && std::string(e.piece) == piece) << piece;
            EXPECT_EQ(play->prefs().getInt("color_val"), e.colorVal.value_or(0));
        }
    }
}

// After a gold, galaxy, rainbow or DIY entry a colour button writes
// "color_val" and shows its plain piece, but the entry's piece stays and
// is still the one the pull plays.
TEST_F(EntryColours, RacketColourButtonsAfterAnEntryPieceLeaveThatPieceShown) {
    const Entry& galaxy = kEntries[2];
    auto play = enter("racket slime", galaxy);
    play->click("Color2");
    EXPECT_EQ(play->prefs().getInt("color_val"), 2);
    EXPECT_NE(play->find("plain2"), nullptr);
    EXPECT_NE(play->find("galaxy6"), nullptr) << "the entry piece stays";
    expectLook(*play, "slime1", "plain2", 0);
}

}  // namespace
}  // namespace sl::test
