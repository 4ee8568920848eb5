// The colour-mixing puzzle played on its real scene: colours clicked,
// the slime painted and kneaded with a held finger, the verdict four
// seconds into the blend, and the level the next visit starts on.
#include <gtest/gtest.h>

#include "game/activities/colour_mixing/SlimeColorMixing.h"
#include "platform/harness/play.h"
#include "platform/visual/paintable_texture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Plays the mixing puzzle from a stored level through to its verdict and the level stored for the
// next visit. A round is a colour, a touch that paints it, a second colour, then a held press:
// fifty kneading frames start the blend, and four more seconds with the finger down give the
// verdict. Kneading is counted in frames but the check in seconds, so the tests mix both units.
// The level passes between visits through the "MixColors" preference.
class ColourMixingTest : public AtEachStep<SteppedTest> {
protected:
    std::unique_ptr<Play> play;

    void open(int storedLevel) {
        // Clears class-wide state left by an earlier round, since one test may open the game
        // several times.
        resetAllClassWide();
        play = Play::startGame(playOptions());
        // The level must be stored before the scene loads, because the puzzle takes its starting
        // level from the preference.
        play->prefs().setInt("MixColors", storedLevel);
        play->loadScene("SlimeMixingColors");
        play->frames(1);
    }
    // Looks the controller up on each call. A reload replaces it, so a reference kept from before
    // the tick or replay click must not be used afterwards.
    SlimeColorMixing& puzzle() {
        return *play->object("ColorMixing").getComponent<SlimeColorMixing>();
    }
    bool shown(const char* name) { return play->find(name) != nullptr; }
    // First colour, a touch to paint it, the second colour, then a press on
    // the slime that kneads for `frames` frames and stays down.
    void paintPair(const char* first, const char* second, int frames) {
        play->click(first);
        play->tap("slime");
        play->click(second);
        play->press("slime");
        // The press already plays the first kneading frame, so one less is played here: 50 means
        // the press and 49 frames more.
        play->frames(frames - 1);
    }
};

TEST_P(ColourMixingTest, TheRightPairInEitherOrderGivesTheTickAndTheNextLevel) {
    struct Case {
        int level;
        const char* first;
        const char* second;
        int nextLevel;
    };
    // The level is the index stored before loading. Level 0 is tried in both orders, and level 5
    // is the last of the table, so its successor is 0.
    const Case cases[] = {
        {0, "Red", "Yellow", 1},
        {0, "Yellow", "Red", 1},
        {1, "Yellow", "Blue", 2},
        {5, "White", "Black", 0},  // after the last level: back to the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " " << c.first << "+"
                                          << c.second);
        open(c.level);
        paintPair(c.first, c.second, 50);
        EXPECT_TRUE(puzzle().colorMix);
        // Together with the next wait this brackets the four seconds: no verdict at 3.9, a verdict
        // by 4.1.
        play->seconds(3.9);
        EXPECT_FALSE(puzzle().isDone) << "no verdict before four seconds";
        play->seconds(0.2);
        // The finger may lift only now, as lifting it before the verdict cancels the check.
        play->release();
        EXPECT_TRUE(puzzle().isDone);
        EXPECT_TRUE(shown("Tick"));
        EXPECT_FALSE(shown("ColorPanel"));
        EXPECT_FALSE(shown("ReplayButton"));
        play->seconds(0.6);
        // "tick" is the image that fills up, while "Tick" is the object that is shown and clicked.
        // The names differ only in case.
        EXPECT_FLOAT_EQ(play->object("tick").getComponent<Image>()->fillAmount(), 1);

        play->click("Tick");
        // The next level is stored at the click, while the reload waits four seconds behind the
        // confetti. Leaving during the confetti would not lose the progress.
        EXPECT_EQ(play->prefs().getInt("MixColors"), c.nextLevel);
        EXPECT_TRUE(shown("ConfettiFx"));
        play->seconds(3.9);
        EXPECT_TRUE(shown("ConfettiFx")) << "the scene reloads only after four seconds";
        play->seconds(0.2);
        play->frames(1);
        EXPECT_FALSE(shown("ConfettiFx")) << "reloaded";
        EXPECT_EQ(puzzle().levelCounter, c.nextLevel);
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

TEST_P(ColourMixingTest, AWrongPairGivesTheCrossAndKeepsTheLevelUntilReplay) {
    open(2);
    // Level 2 offers Red, Blue and White, so this pair can really be picked there but is not the
    // right one.
    paintPair("Red", "White", 50);
    play->seconds(4.1);
    play->release();
    EXPECT_TRUE(puzzle().isDone);
    EXPECT_FALSE(shown("Tick"));
    EXPECT_FALSE(shown("ColorPanel"));
    play->seconds(0.6);
    EXPECT_FLOAT_EQ(play->object("cross").getComponent<Image>()->fillAmount(), 1);
    // A wrong pair must leave the stored level alone, because the replay reloads the scene and
    // starts from that value.
    EXPECT_EQ(play->prefs().getInt("MixColors"), 2);

    play->click("ReplayButton");
    play->frames(2);
    EXPECT_TRUE(shown("ColorPanel"));
    EXPECT_FALSE(puzzle().isDone);
    EXPECT_EQ(puzzle().levelCounter, 2);
}

TEST_P(ColourMixingTest, KneadingBlendsFromTheFiftiethFrameAndLiftingCancelsTheCheck) {
    open(0);
    // One frame short of the threshold: the count stands at 49, and neither the blend nor the fill
    // bar has started.
    paintPair("Red", "Yellow", 49);
    EXPECT_EQ(puzzle().count, 49);
    EXPECT_FALSE(puzzle().colorMix);
    EXPECT_FLOAT_EQ(play->object("fillBar").getComponent<Image>()->fillAmount(), 0);
    play->frames(1);
    EXPECT_TRUE(puzzle().colorMix);
    play->frames(10);
    EXPECT_GT(play->object("fillBar").getComponent<Image>()->fillAmount(), 0);

    // Lifted before the check: no verdict, however long she waits.
    play->seconds(2);
    play->release();
    // With the two seconds before the lift this passes the four-second mark, so a check that went
    // on running would have given its verdict by now.
    play->seconds(5);
    EXPECT_FALSE(puzzle().isDone);
    EXPECT_TRUE(shown("ColorPanel"));

    // The next press blends at once (the count stands) and starts a new check.
    play->press("slime");
    EXPECT_TRUE(puzzle().colorMix);
    // The new check needs its full four seconds from this press. Time held before the lift does
    // not count towards it.
    play->seconds(4.1);
    play->release();
    EXPECT_TRUE(puzzle().isDone);
    EXPECT_TRUE(shown("Tick"));
}

TEST_P(ColourMixingTest, ASecondColourBeforeTheSlimeIsTouchedReplacesTheFirst) {
    open(0);
    play->click("Red");
    play->click("Yellow");
    // The counter does not move for picks without a touch. Once Yellow is painted and Red picked
    // it reads 2, and only then do both names stand.
    EXPECT_EQ(puzzle().counter, 0);
    EXPECT_EQ(puzzle().col1, "Yellow");
    EXPECT_FALSE(puzzle().canMixColor);
    play->tap("slime");
    play->click("Red");
    EXPECT_EQ(puzzle().counter, 2);
    EXPECT_EQ(puzzle().col1 + puzzle().col2, "YellowRed");
    // The touch painted the slime yellow (full red and green, little blue).
    auto* canvas = play->object("slime").getComponent<PaintableTexture>();
    // One matching texel is enough, since a tap need not colour the whole texture. The limits
    // leave room for a yellow that is not pure.
    bool painted = false;
    for (const Rgba8& texel : canvas->texels())
        painted = painted || (texel.r > 240 && texel.g > 220 && texel.b < 140);
    EXPECT_TRUE(painted);
}

TEST_P(ColourMixingTest, TheThirdColourIsOfferedFromTheThirdLevelOn) {
    struct Case {
        int level;
        std::vector<const char*> buttons;
    };
    // The table has six levels, 0 to 5. The stored values 6 and -3 fall outside it and must offer
    // the same buttons as level 0.
    const Case cases[] = {
        {0, {"Red", "Yellow"}},
        {1, {"Yellow", "Blue"}},
        {2, {"Red", "Blue", "White"}},
        {5, {"Blue", "White", "Black"}},
        {6, {"Red", "Yellow"}},   // a stored level past the table starts the first
        {-3, {"Red", "Yellow"}},
    };
    const char* all[] = {"Red", "Yellow", "Blue", "White", "Black"};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored level " << c.level);
        open(c.level);
        for (const char* b : all) {
            // Compares as std::string because the entries are char pointers, and == on those would
            // compare addresses instead of text.
            const bool offered = std::find_if(c.buttons.begin(), c.buttons.end(), [&](const char* x) {
                                     return std::string(x) == b;
                                 }) != c.buttons.end();
            EXPECT_EQ(shown(b), offered) << b;
        }
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

TEST_P(ColourMixingTest, AThirdColourMixesIntoTheBlendSoFar) {
    open(2);
    // One kneading frame is far below the fifty that start the blend, so color3 still holds the
    // plain midpoint of the pair: red 1 and red 0 give 0.5.
    paintPair("Red", "Blue", 1);
    play->release();
    const Color redBlue = puzzle().color3;
    EXPECT_NEAR(redBlue.r, 0.5f, 1e-4);
    play->click("White");  // before any blend: the pair's midpoint carries on
    // The second name moves into first place, but color1 does not become blue: it takes the
    // red-blue midpoint, so White is mixed into what is already there.
    EXPECT_EQ(puzzle().col1 + puzzle().col2, "BlueWhite");
    EXPECT_NEAR(puzzle().color1.r, redBlue.r, 1e-4);
    EXPECT_NEAR(puzzle().color1.b, redBlue.b, 1e-4);
    EXPECT_EQ(puzzle().counter, 3);
}

TEST_P(ColourMixingTest, BadButtonIndicesInALevelLogAndLeaveThoseButtonsHidden) {
    open(0);
    SlimeColorMixing& p = puzzle();
    // There are five buttons, so 9 lies past the end and -1 before the start. Both must be logged
    // and skipped without touching the button list.
    p.levels[0].one = 9;
    p.levels[0].two = -1;
    // Points SetLevel at the entry just changed. The buttons shown when the scene opened must be
    // hidden again too, so all five are checked.
    p.levelCounter = 0;
    p.SetLevel();
    for (const char* b : {"Red", "Yellow", "Blue", "White", "Black"})
        EXPECT_FALSE(shown(b)) << b;
    EXPECT_TRUE(play->logContains("names button 9"));
    EXPECT_TRUE(play->logContains("names button -1"));
    p.ColorButtonClicked(7);
    EXPECT_FALSE(p.isSelected);
    // The bad indices are logged, but not as errors, so the error list stays empty.
    EXPECT_TRUE(play->errorsLogged().empty());

    // With no levels there is no entry to read, so SetLevel has to notice this before it indexes
    // the table.
    p.levels.clear();
    p.SetLevel();
    EXPECT_TRUE(play->logContains("the level table is empty"));
}

INSTANTIATE_TEST_SUITE_P(Steps, ColourMixingTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
