// The play-through harness: starting a scene with a fresh data folder,
// fingers aimed at objects by name, the back key, and clear failures.
#include <filesystem>

#include "platform/harness/play.h"
#include "platform/harness/ui_hooks.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "tests/input/input_probes.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Runs one play-through per test, started by start() and ended by resetting play. The verbs used
// here, such as tap and press, run their own engine frames, so results can be checked as soon as
// they return.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input journal is one static list for the whole process, and some tests search the
        // log for a text, so entries left by an earlier test could change a later result.
        resetAllClassWide();
        log::clear();
        inputJournal().clear();
    }
    // Resetting an empty pointer does nothing, so a test may end its play-through early, or never
    // start one.
    void TearDown() override { play.reset(); }
    void start(const std::string& scene) {
        PlayOptions o;
        o.contentDir = fixtureDir("input");
        // The new play-through is built before the assignment destroys the old one. A test that
        // wants them one after the other resets play first.
        play = Play::startScene(scene, std::move(o));
    }
    std::unique_ptr<Play> play;
};

TEST_F(HarnessTest, StartsWithAFreshDataFolderAndRemovesIt) {
    start("Playground");
    // A copy of the path, because the play-through that owns the folder is gone by the time the
    // path is checked again.
    std::filesystem::path dir = play->dataDir();
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(play->prefs().getInt("anything"), 0);
    // Stored so that the second run has something to lose: it must read 0 for the same key, not 3.
    play->prefs().setInt("stars", 3);
    EXPECT_EQ(play->activeScene(), "Playground");
    play.reset();
    EXPECT_FALSE(std::filesystem::exists(dir));

    // The next run starts clean.
    start("Playground");
    EXPECT_NE(play->dataDir(), dir);
    EXPECT_EQ(play->prefs().getInt("stars"), 0);
}

TEST_F(HarnessTest, StartingAnUnknownSceneFails) {
    PlayOptions o;
    // The same content folder the other tests start from, so the scene name is what makes the
    // start fail.
    o.contentDir = fixtureDir("input");
    EXPECT_THROW(Play::startScene("Nowhere", std::move(o)), HarnessError);
}

TEST_F(HarnessTest, TapsAndHoldsObjectsByName) {
    start("Playground");
    // find() passes over inactive objects: "Lamp" is in the scene from the start but stays hidden
    // until the bell is tapped.
    EXPECT_EQ(play->find("Lamp"), nullptr);
    int before = play->engine().time().frameCount;
    play->tap("Bell");
    // One frame shows the finger landing and the next shows it lifting.
    EXPECT_EQ(play->engine().time().frameCount - before, 2);
    EXPECT_NE(play->find("Lamp"), nullptr);

    play->press("Lever");
    play->frames(10);
    EXPECT_NE(play->find("Lever Light"), nullptr);
    // The release runs the lift frame before it returns, so the light is already off on the next
    // line.
    play->release();
    EXPECT_EQ(play->find("Lever Light"), nullptr);

    before = play->engine().time().frameCount;
    play->hold("Lever", 0.5);
    // Half a second is 30 frames at 60 frames a second, and the lift adds one: 31.
    EXPECT_EQ(play->engine().time().frameCount - before, 31) << "30 frames down, then the lift";
    EXPECT_EQ(play->find("Lever Light"), nullptr);
}

TEST_F(HarnessTest, FingersAimAtTheObjectsOnScreen) {
    start("Pointer");
    // Released on B, but B never got the down: everything goes to A.
    play->press("Pad A");
    play->moveTo("Pad B");
    play->releaseOn("Pad B");
    // The exact list also fixes the frame count. Press, move and release each add one entry;
    // another held frame would add a second OnMouseDrag.
    EXPECT_EQ(inputJournal(), (std::vector<std::string>{"Pad A.OnMouseDown", "Pad A.OnMouseDrag",
                                                        "Pad A.OnMouseUp"}));

    // Two fingers at once, each on its own pad.
    play->pressTogether({"Pad A", "Pad B"});
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(play->fingerDown(1));
    // Each release runs a frame. After release(1) finger 1 is Ended and finger 0 is still down;
    // after release(0) finger 1 has left the list and finger 0 is Ended, which leaves a count of
    // one.
    play->release(1);
    play->release(0);
    EXPECT_EQ(Input::touchCount(), 1) << "finger 0 is in its Ended frame";
}

TEST_F(HarnessTest, WarnsWhenAnotherObjectCoversTheTarget) {
    start("Pointer");
    // A covered target is a warning, not a failure: the tap still goes ahead and lands on whatever
    // is in front.
    play->tap("Pad A Behind");
    EXPECT_TRUE(
        log::contains("a finger aimed at \"Pad A Behind\" lands on \"Pad A\"", LogLevel::Warning));
    EXPECT_EQ(inputEntries("Pad A Behind."), std::vector<std::string>{});
    // The dot in the prefix matters: "Pad A" alone would also match the entries of "Pad A Behind".
    EXPECT_EQ(inputEntries("Pad A.").size(), 2u) << "the cover got the down and the up";
}

TEST_F(HarnessTest, DragsAlongAPath) {
    start("Gestures");
    Vec3 before = play->find("Loose")->transform().position();
    play->dragBy("Loose", {-100, 50}, 0.25);
    Vec3 after = play->find("Loose")->transform().position();
    // Only directions are compared, since the world distance for 100 screen units depends on the
    // camera. Screen y grows upwards, so +50 raises the object, while its depth stays the same.
    EXPECT_LT(after.x, before.x);
    EXPECT_GT(after.y, before.y);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    EXPECT_FALSE(play->fingerDown(0));

    play->drag("Piece", "Loose", 0.25);
    Vec3 p = play->find("Piece")->transform().localPosition();
    EXPECT_LE(p.x, 1.0f + 1e-5f) << "constrained";
}

TEST_F(HarnessTest, BackKeyIsHeldForTheFramesAsked) {
    start("Playground");
    struct BackWatcher : Script {
        std::vector<std::string> seen;
        void Update() override {
            // The down check comes first because getKey is also true on the frame the key goes
            // down. With the order swapped, that frame would be logged as "held".
            if (Input::getKeyDown(KeyCode::Escape))
                seen.push_back("down");
            else if (Input::getKey(KeyCode::Escape))
                seen.push_back("held");
            else if (Input::getKeyUp(KeyCode::Escape))
                seen.push_back("up");
        }
    };
    auto* w = play->find("Bell")->addComponent<BackWatcher>();
    play->back(3);
    // Three frames with the key down give one "down" and two "held"; the frame that lifts it comes
    // on top of the three.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"down", "held", "held", "up"}));
}

TEST_F(HarnessTest, FailuresSayWhatIsWrong) {
    start("Playground");
    // Turns a verb's failure into its message. A verb that does not fail yields "no error", which
    // then shows up as a plain mismatch; exceptions of other types are not caught here.
    auto messageOf = [&](const std::function<void()>& verb) {
        try {
            verb();
        } catch (const HarnessError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    int before = play->engine().time().frameCount;
    struct Case {
        std::function<void()> verb;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { play->tap("Nobody"); }, "no object named \"Nobody\""},
        {[&] { play->tap("Lamp"); }, "object \"Lamp\" is inactive"},
        {[&] { play->release(); }, "finger 0 is not down"},
        {[&] { play->click("Nobody"); }, "cannot click \"Nobody\": no active control \"Nobody\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(c.verb), c.message);
    // Each verb has to check its target or finger before it advances the engine, so a test that
    // catches the error finds the game where it was.
    EXPECT_EQ(play->engine().time().frameCount, before) << "a failing verb runs no frame";

    // Fetched while the camera is still active, because find() would not return it afterwards and
    // the test needs the pointer to switch it back on.
    GameObject* camera = play->find("Main Camera");
    camera->setActive(false);
    EXPECT_EQ(messageOf([&] { play->tap("Bell"); }), "no main camera to aim at \"Bell\"");
    camera->setActive(true);
}

TEST_F(HarnessTest, OffScreenAndBehindTheCameraAreRefused) {
    start("Playground");
    GameObject* bell = play->find("Bell");
    // First far off to the side, then behind the camera. A point behind a camera can still project
    // to coordinates inside the screen, so it needs a check of its own.
    bell->transform().setPosition({50, 0, 0});
    EXPECT_THROW(play->tap("Bell"), HarnessError);
    bell->transform().setPosition({0, 0, -20});
    EXPECT_THROW(play->screenPointOf("Bell"), HarnessError);
}

// Puts the UI layer's real hooks back when a test that replaced them ends,
// also when it fails, so later play-throughs can still click.
struct KeepUiHooks {
    // Both hooks are read when the object is created, so it has to exist before a test installs
    // its own.
    UiClickHandler click = uiClickHandler();
    UiScreenPointResolver aim = uiScreenPointResolver();
    ~KeepUiHooks() {
        setUiClickHandler(click);
        setUiScreenPointResolver(aim);
    }
};

TEST_F(HarnessTest, UiHooksAimAndClick) {
    // The click handler below refers to a local list, so it must not stay installed once this test
    // is over.
    KeepUiHooks keep;
    start("Playground");
    std::vector<std::string> clicked;
    setUiClickHandler([&](Engine&, std::string_view control, std::string& error) {
        if (control == "Broken") {
            // A handler that returns false fills in the reason, and click() turns that into a
            // HarnessError.
            error = "it is greyed out";
            return false;
        }
        clicked.emplace_back(control);
        return true;
    });
    setUiScreenPointResolver([](GameObject& o) -> std::optional<Vec2> {
        if (o.name() == "Lever")
            return Vec2{12, 34};
        // No value means the hook has no point to offer for this object.
        return std::nullopt;
    });
    play->click("Play");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play"}));
    EXPECT_THROW(play->click("Broken"), HarnessError);
    // The hook's point is used as it is, in place of the object's position seen through the
    // camera.
    EXPECT_EQ(play->screenPointOf("Lever"), (Vec2{12, 34}));
}

}  // namespace
}  // namespace sl::test
