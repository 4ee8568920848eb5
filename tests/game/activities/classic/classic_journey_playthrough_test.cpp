// Each classic scene reached as a child reaches it: from the start-up
// scene to the selection screen, a tile (bought first where it costs
// coins), the stirring and its next button, then a short play to the
// scene's end. Playing the classic scenes saves nothing but the coins.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <map>

#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// Runs each journey at every frame step and compares the preference file before and after play, so
// that anything a scene saves besides the coins shows up as a difference.
class ClassicJourneyTest : public AtEachStep<ClassicTest> {
protected:
    // Every saved preference, read from the store's file.
    std::map<std::string, std::string> savedPrefs() {
        std::map<std::string, std::string> all;
        sqlite3* db = nullptr;
        const std::string file = (dataDir / "prefs.sqlite").string();
        // Opened read-only, so looking at the store can neither change it nor create a missing
        // file.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &query, nullptr) == SQLITE_OK) {
                while (sqlite3_step(query) == SQLITE_ROW) {
                    // Copies the column at once, since SQLite's text pointer is valid only until
                    // the next step. A NULL column gives a null pointer, which std::string cannot
                    // be built from, so it becomes an empty string.
                    auto text = [&](int i) {
                        const unsigned char* t = sqlite3_column_text(query, i);
                        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
                    };
                    all[text(0)] = text(1);
                }
            }
            // The statement has to be finalized before the close, because sqlite3_close refuses a
            // connection with open statements. Finalizing a null statement does nothing.
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return all;
    }
    void stirAndGoOn() {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
        // check of the active scene then stops the test.
        ASSERT_EQ(play->activeScene(), "mixing");
        // The move onto the bowl counts as one moved frame and the wiggles add 100, which makes
        // the 101 that end the stirring.
        dragFrames("spoon", "bowl", 101);
        play->release();
        // Long enough for all five coins to land and the next button to arrive.
        play->seconds(3.4);
        play->tap("next");
        play->seconds(0.5);
    }
};

TEST_P(ClassicJourneyTest, EveryClassicSceneIsReachedFromItsTileAndPlayedToItsEnd) {
    struct Journey {
        const char* tile;
        const char* offer;  // the purchase popup's yes, when the tile costs coins
        int coins;
        const char* scene;
        std::function<void()> play;
        // Includes the five coins for stirring, since the count starts before it: scene1_s earns
        // 6, which is 5 for the stirring and 1 in the scene.
        int earned;  // coins earned in the classic scenes
    };
    const Journey journeys[] = {
        {"Act0", nullptr, 0, "scene1_s", [&] { play->tap("BG"); }, 6},
        {"Act1", nullptr, 0, "scene2_s",
         [&] {
             pickColour(2);
             drawCream();
             slideTubes();
             mix();
             play->seconds(3.5);
             chooseActivity("Poke");
             play->tap("slime");
             play->seconds(4.1);
         },
         10},
        {"Act2", "Buy500/Yes", 500, "scene3_s",
         [&] {
             cutLipstick(3);
             slideTubes();
             mix();
             play->seconds(3.5);
             chooseActivity("Stretch");
             play->seconds(4.1);
         },
         10},
        {"Act3", "Buy1000/Yes", 1000, "scene4_s",
         [&] {
             play->click("Colour4");
             play->frames(218);
             // The offsets run -80, -40, 0, 40 and 80, so the five taps land on different points
             // of the slime.
             for (int i = 0; i < 5; ++i)
                 play->tapBy("Slime", {40.0f * i - 80, 0});
             play->frames(1);
         },
         10},
        {"Act4", "Buy1000/Yes", 1000, "scene5_s",
         [&] {
             play->click("Choose1");
             for (int i = 0; i < 12; ++i) {
                 // Twelve picks from six colours: i % 6 + 1 goes through Colour1 to Colour6 twice.
                 play->click("Palette1/Colour" + std::to_string(i % 6 + 1));
                 play->seconds(0.15);
             }
             play->frames(1);
             // One tap for each of the twelve squash buttons, numbered 0 to 11, which matches the
             // twelve colours picked above.
             for (int i = 0; i < 12; ++i)
                 play->tap("btn1 (" + std::to_string(i) + ")/Slot");
             play->seconds(1.5);
         },
         17},
    };
    for (const Journey& j : journeys) {
        SCOPED_TRACE(j.scene);
        launch();
        reachMainMenu();
        openSelectionFromMenu();
        play->seconds(1.5);  // the first tiles pop in
        // Set only once the selection screen is up; a tile with a price gets exactly that many
        // coins.
        play->prefs().setInt("coin_val", j.coins);
        play->click(j.tile);
        if (j.offer) {
            play->seconds(0.8);
            play->click(j.offer);
        }
        play->frames(100);  // the loading bar counts frames
        play->seconds(0.5);
        // Taken after the purchase and the loading, so neither the price nor anything saved on the
        // way counts as a change made by the classic scenes.
        const auto before = savedPrefs();
        const int coinsBefore = coins();
        stirAndGoOn();
        ASSERT_EQ(play->activeScene(), j.scene);
        j.play();
        EXPECT_TRUE(play->find("Home")) << "the end buttons are up";
        EXPECT_EQ(coins(), coinsBefore + j.earned);
        auto after = savedPrefs();
        // Puts the earlier coin amount back into the later snapshot, so that comparing the whole
        // maps ignores the coins but catches any other key added, removed or changed.
        after["coin_val"] = before.count("coin_val") ? before.at("coin_val") : after["coin_val"];
        EXPECT_EQ(after, before) << "nothing saved but the coins";
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

// This tile skips the stirring: the active scene after loading is already Pudlock1, so stirAndGoOn
// is not called.
TEST_P(ClassicJourneyTest, ThePuddingTileOpensThePuddingStraightAway) {
    launch();
    reachMainMenu();
    openSelectionFromMenu();
    play->click("Act13");
    play->frames(100);
    play->seconds(0.5);
    ASSERT_EQ(play->activeScene(), "Pudlock1");
    const auto before = savedPrefs();
    play->hold("Cup", 1);
    play->tap("Cherry");
    EXPECT_EQ(coins(), 2);
    auto after = savedPrefs();
    // Erased from both sides, because this test sets no coins beforehand and the key may be
    // missing from the first snapshot.
    after.erase("coin_val");
    auto expected = before;
    expected.erase("coin_val");
    EXPECT_EQ(after, expected);
}

// Runs every test above once for each step in kPlaySteps, with the step in the test's name.
INSTANTIATE_TEST_SUITE_P(Steps, ClassicJourneyTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
