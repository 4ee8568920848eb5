// "DIYslime" played from its entry to the end panel: a table, eight picks,
// eight steps in the order the child chooses, and the squish through five
// colours, at 30, 60 and 120 frames a second.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/diy/diy_stage.h"

namespace sl::test {
namespace {

// The full runs share playRun, which expects the scene to be entered already and exactly eight
// picks, since the final phase is awaited after the eighth return. The mixed run goes through the
// same stages by hand, because it has to look at the table between two picks.
class DiyPlaythrough : public AtEachStep<DiyStage> {
protected:
    // Plays the items in `order` (picked in that order) and checks what
    // every full run leaves behind.
    void playRun(const std::vector<int>& order) {
        // Kept from before the first pick, to be compared once the end panel is up.
        const int coins = play->prefs().getInt("coin_val");
        chooseTableAndItems(2, order);
        ASSERT_EQ(play->find("panelItm"), nullptr) << "the eighth pick hides the choice";
        for (size_t i = 0; i < order.size(); ++i) {
            // A failed ASSERT inside useItem leaves only useItem; this wrapper stops the run as
            // well, so later items are not tried on a broken table.
            ASSERT_NO_FATAL_FAILURE(useItem(order[i]));
            // The last item has no successor to wait for, and after it the table is meant to stay
            // locked.
            if (i + 1 < order.size()) {
                ASSERT_TRUE(until([&] { return colliderOn("item" + std::to_string(order[i + 1])); }, 3))
                    << "after return " << i + 1 << " the table is touchable again";
            }
        }
        // Eight returns bring count_all to 8 and the start of the final phase makes it 9, which
        // may happen in the frame of the eighth return.
        EXPECT_TRUE(until([&] { return diy().count_all == 9; }, 1)) << "the final phase starts";
        // Together the waits reach 2.1 s, with the hint absent at 1.9 s.
        play->seconds(1.9);
        EXPECT_EQ(play->find("ind10"), nullptr);
        play->seconds(0.2);
        EXPECT_NE(play->find("ind10"), nullptr) << "the squish hint 2 s later";
        for (int n : order)
            EXPECT_FALSE(colliderOn("item" + std::to_string(n))) << "the table stays locked";

        squishToTheEnd();
        EXPECT_NE(play->find("EndPanel"), nullptr);
        // The slime is held for 252 frames while the fifth colour is due on the 250th, so the
        // spare frames must not push either count further.
        EXPECT_EQ(DiyScene::count_color, 5);
        EXPECT_EQ(DiyScene::count_it, 500);
        const bool cream = std::find(order.begin(), order.end(), 3) != order.end();
        const bool needle = std::find(order.begin(), order.end(), 5) != order.end();
        // Items 3 and 5 each leave a mark in a static counter. A run of items 1 to 8 expects 1 and
        // 1, a run of 9 to 16 expects 0 and 0, which also catches a count left over from another
        // run.
        EXPECT_EQ(DiyScene::CountSplineHit, cream ? 1 : 0);
        EXPECT_EQ(needle_2_col::count2, needle ? 1 : 0);
        EXPECT_EQ(play->prefs().getInt("coin_val"), coins) << "the DIY activity pays nothing";
        EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
    }
};

TEST_P(DiyPlaythrough, TheCraftItemsInReverseFromTheSelectionTile) {
    enterDiyFromTheSelectionScreen();
    playRun({16, 15, 14, 13, 12, 11, 10, 9});
    EXPECT_EQ(play->object("blendParnt").transform().parent()->gameObject().name(), "bowl");
    EXPECT_EQ(play->object("blendParnt2").transform().parent()->gameObject().name(), "bowl");
    // A piece that its step has put into the slime hangs under the bowl, so the parent's name
    // proves the carry. The first and last beads stand for the row.
    for (const char* piece : {"scrapePiece1", "scrapePiece2", "scrapePiece3", "popBead1",
                              "popBead16", "blendLipStick2", "balmBlend2"})
        EXPECT_EQ(play->object(piece).transform().parent()->gameObject().name(), "bowl") << piece;
}

// Every table step in number order.
TEST_P(DiyPlaythrough, TheTableItemsInOrder) {
    enterDiy();
    playRun({1, 2, 3, 4, 5, 6, 7, 8});
    for (const char* piece : {"mask2", "goldObj1", "goldObj2", "lipstick", "uniPiece1", "uniPiece6",
                              "facep1", "facep400"})
        EXPECT_EQ(play->object(piece).transform().parent()->gameObject().name(), "bowl") << piece;
    // The cream's targets are gone once the line covers enough of the slime; spreadCream stops on
    // the same sign.
    EXPECT_EQ(play->find("ColParent"), nullptr);
    // Either the object is not found or it has lost the component; both pass.
    EXPECT_EQ(play->find("l_c") ? play->object("l_c").getComponent("RotateWithMouseX") : nullptr,
              nullptr)
        << "the twist script is gone";
}

TEST_P(DiyPlaythrough, AMixedRunWithTheFluidPickedFourth) {
    enterDiy();
    // Only four picks at first, so the choice is still open and item 7 can be checked in its slot
    // before the rest follow.
    chooseTableAndItems(3, {12, 13, 14, 7});
    play->seconds(0.6);
    EXPECT_NEAR(play->object("item7").transform().position().z,
                play->object("slot4").transform().position().z, 1e-4f)
        << "the fourth pick goes to the fourth slot";
    for (int n : {2, 10, 1, 11})
        play->click("pick" + std::to_string(n));
    // Item 7 was picked fourth but is used first: the order of use is free of the order of
    // picking.
    for (int n : {7, 12, 13, 14, 2, 10, 1, 11})
        ASSERT_NO_FATAL_FAILURE(useItem(n));
    ASSERT_TRUE(until([&] { return diy().count_all == 9; }, 1));
    squishToTheEnd();
    EXPECT_NE(play->find("EndPanel"), nullptr);
    for (const char* piece : {"goldObj1", "goldObj2", "scrapePiece3", "popBead7"})
        EXPECT_EQ(play->object(piece).transform().parent()->gameObject().name(), "bowl") << piece;
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
