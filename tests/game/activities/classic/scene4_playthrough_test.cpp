// Classic scene 4: after the zoom, each tap in the play area drops a blob
// and pays a coin at once; five bring the end buttons.
#include <gtest/gtest.h>

#include "game/activities/classic/scene4_s.h"
#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// Plays the blob scene from the colour pick to its end buttons, checking the blobs under poking_p
// against the coins. Taps count only once the zoom is over, and the zoom runs by frames, so a test
// has to play 218 frames after the colour before it taps. Five blobs then bring the end buttons,
// which need one more frame to appear.
class Scene4Test : public AtEachStep<ClassicTest> {
protected:
    int blobs() { return play->object("poking_p").transform().childCount(); }
    void pickAndZoom(int colour) {
        play->click("Colour" + std::to_string(colour));
        play->frames(217);  // the zoom counts frames
        play->frames(1);
    }
};

TEST_P(Scene4Test, TapsPayAfterTheZoomOneCoinABlob) {
    open("scene4_s", 3);
    play->click("Colour3");
    play->frames(100);
    play->tap("Slime");
    EXPECT_EQ(blobs(), 0) << "still zooming";
    // With the 100 frames above this makes the 218 the zoom needs. The early tap must not have
    // been stored up, as the blob count below is exactly five.
    play->frames(118);
    for (int i = 0; i < 5; ++i)
        play->tapBy("Slime", {-100.0f + 50 * i, 40.0f * (i % 2)});
    EXPECT_EQ(blobs(), 5);
    EXPECT_EQ(coins(), 8);
    play->frames(1);
    EXPECT_TRUE(play->find("Home") && play->find("Rate"));
    play->tapBy("Slime", {0, 80});
    EXPECT_EQ(coins(), 9) << "taps go on paying";
    play->tapAt({360, 120});  // below the play area
    EXPECT_EQ(coins(), 9);
    // Six blobs leave count at 7, so it is not a plain number of blobs once the end buttons are
    // out.
    EXPECT_EQ(play->object("scene4_s").getComponent<scene4_s>()->count, 7);
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(Scene4Test, EndButtonsReloadOrGoHome) {
    for (const char* button : {"Replay", "Back", "Home"}) {
        SCOPED_TRACE(button);
        open("scene4_s");
        pickAndZoom(1);
        for (int i = 0; i < 5; ++i)
            play->tapBy("Slime", {30.0f * i, 0});
        play->frames(1);
        play->click(button);
        play->frames(2);
        // Home leaves the scene, so the scene4_s lookups below would have no object to find.
        // Replay and Back both load scene 4 afresh, with count back at 0.
        if (std::string(button) == "Home") {
            EXPECT_EQ(play->activeScene(), "main_menu_s");
            continue;
        }
        EXPECT_EQ(play->activeScene(), "scene4_s");
        EXPECT_EQ(blobs(), 0);
        EXPECT_EQ(play->object("scene4_s").getComponent<scene4_s>()->count, 0);
        EXPECT_TRUE(play->find("Colour1")) << "a fresh scene";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Scene4Test, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
