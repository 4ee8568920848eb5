// Canvases, hit-testing and controls: which control a point reaches, what
// blocks it, and what the bindings of buttons, toggles and sliders call.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_events.h"
#include "tests/support/engine_fixture.h"
#include "tests/ui/ui_recorder.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a fresh engine with the Buttons scene loaded and an empty call list, then drives
// the controls through ui:: functions or the input device and compares the recorded calls.
class UiControlsTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        loadScene("Buttons");
        // The list is a static that outlives the engine, so calls from an earlier test in the same
        // process would otherwise show up in this one.
        UiRecorder::calls().clear();
    }
    std::vector<std::string>& calls() { return UiRecorder::calls(); }
    // By full path, hidden objects included.
    GameObject* anyObject(const std::string& path) {
        for (const auto& o : engine->liveObjects()) {
            if (o && o->path() == path)
                return o.get();
        }
        return nullptr;
    }
    // A null result becomes "none", so tables can compare plain strings and a failure prints which
    // control was hit.
    std::string nameAt(Vec2 p) {
        GameObject* g = ui::controlAt(p);
        return g ? g->name() : "none";
    }
};

TEST_F(UiControlsTest, RectanglesFollowAnchorsPivotAndScreenScale) {
    struct Case {
        Vec2 screen;
        const char* object;
        Rect expected;
    } cases[] = {
        {{720, 1280}, "Canvas/Play", {{260, 590}, {460, 690}}},
        {{1440, 2560}, "Canvas/Play", {{520, 1180}, {920, 1380}}},
        {{720, 1280}, "Canvas/Bar", {{0, 1240}, {720, 1280}}},
        {{720, 1280}, "Canvas/Play/Label", {{260, 590}, {460, 690}}},
        {{720, 1280}, "Popup/Overlay", {{0, 0}, {720, 1280}}},
    };
    // Rectangles are in screen pixels with y upwards. Doubling the 720x1280 screen in both
    // directions doubles every edge: Play goes from 260..460 by 590..690 to 520..920 by
    // 1180..1380.
    for (const Case& c : cases) {
        ui::setScreenSize(c.screen);
        GameObject* g = anyObject(c.object);
        ASSERT_TRUE(g) << c.object;
        Rect r = ui::screenRectOf(*g);
        EXPECT_EQ(r.min, c.expected.min) << c.object;
        EXPECT_EQ(r.max, c.expected.max) << c.object;
    }
}

TEST_F(UiControlsTest, WiderScreenScalesByWidthOrHeightAsMatched) {
    // Twice as wide as 720 but still 1280 high, so the width alone asks for a scale of 2 and the
    // height alone for 1. A match of 0.5 blends them geometrically, 2^0.5 * 1^0.5 = 1.414, not the
    // plain average of 1.5.
    ui::setScreenSize({1440, 1280});
    Canvas* canvas = engine->find("Canvas")->getComponent<Canvas>();
    struct Case {
        float match;
        float scale;
    } cases[] = {{0, 2}, {1, 1}, {0.5f, std::sqrt(2.0f)}};
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.match;
    }
}

TEST_F(UiControlsTest, ScreenSizeComesFromTheSettings) {
    engine->settings().set("screen.width", "360");
    engine->settings().set("screen.height", "640");
    EXPECT_EQ(ui::screenSize(), (Vec2{360, 640}));
    // At half the 720x1280 size the canvas scales by 0.5, which brings Play's centre from (360,
    // 640) to (180, 320).
    EXPECT_EQ(ui::screenCenterOf(*obj("Play")), (Vec2{180, 320}));
}

TEST_F(UiControlsTest, ClickGoesToTheTopMostControlUnderThePoint) {
    struct Case {
        Vec2 point;
        const char* control;
    } cases[] = {
        {{360, 640}, "Play"},    // on the label: the button above it takes it
        {{400, 940}, "Over"},    // both overlap; the later one is drawn on top
        {{300, 940}, "Under"},   // only the lower one is here
        {{610, 640}, "none"},    // scaled to 0
        {{110, 640}, "none"},    // hidden
        {{110, 340}, "Locked"},  // not interactable, but on top
        {{20, 20}, "none"},      // only the background, which is no raycast target
        {{110, 1140}, "Sticker"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameAt(c.point), c.control) << c.point.x << "," << c.point.y;
    // The background alone does not count as UI here either, so a game may still use a touch at
    // this point.
    EXPECT_FALSE(ui::isPointerOverUi({20, 20}));
    EXPECT_TRUE(ui::isPointerOverUi({360, 640}));
}

TEST_F(UiControlsTest, ClickRunsBindingsWithTheirArguments) {
    EXPECT_TRUE(ui::clickAt({360, 640}));
    // One click runs both of Play's bindings in order, the second one with the number 3 as its
    // argument.
    EXPECT_THAT(calls(), ElementsAre("play", "value:3"));
    calls().clear();
    ui::clickAt({400, 940});
    ui::clickAt({110, 340});  // locked: nothing
    ui::clickAt({110, 1140});
    // The name in the second entry is that of the object the recorder itself sits on, so the click
    // reached the script on Sticker directly.
    EXPECT_THAT(calls(), ElementsAre("over", "pointer-click:Sticker"));
}

TEST_F(UiControlsTest, OverlayOnAHigherCanvasBlocksEverythingBeneath) {
    // The list is not cleared after this click, so the empty check further down also requires that
    // opening the popup records nothing.
    ui::clickAt(ui::screenCenterOf(*obj("Opener")));
    GameObject* popup = obj("Popup");
    ASSERT_TRUE(popup);
    // The first point lies over Play on the lower canvas. It yields "none" because the overlay
    // stops the search without being a control itself.
    for (Vec2 p : {Vec2{360, 640}, Vec2{400, 940 - 200}, Vec2{610, 1140}})
        EXPECT_EQ(nameAt(p), "none");
    EXPECT_EQ(nameAt({360, 940}), "Close");
    // The return value tells that some UI took the pointer, not that a binding ran: it is true
    // here while the call list stays empty.
    EXPECT_TRUE(ui::clickAt({360, 640}));  // the overlay takes the pointer
    EXPECT_THAT(calls(), IsEmpty());
    ui::clickAt({360, 940});
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(nameAt({360, 640}), "Play");
}

TEST_F(UiControlsTest, HoldButtonCallsPressAndReleaseBindings) {
    const Vec2 hold = ui::screenCenterOf(*obj("Hold"));
    ui::pointerDown(hold);
    auto* button = obj("Hold")->getComponent<Button>();
    EXPECT_TRUE(button->isHeld());
    EXPECT_THAT(calls(), ElementsAre("down"));
    // Holding adds no calls of its own. The list checked after the release has one "down" and one
    // "up", however many frames lie between.
    frames(10);
    ui::pointerUp({20, 20});  // released elsewhere: the release still arrives
    EXPECT_THAT(calls(), ElementsAre("down", "up"));
    EXPECT_FALSE(button->isHeld());
    calls().clear();
    ui::click(*obj("Hold"));  // a tap is a press and a release
    EXPECT_THAT(calls(), ElementsAre("down", "up"));
}

TEST_F(UiControlsTest, ACancelledFingerLetsGoOfTheButtonWithoutClicking) {
    // Through the input layer, as the window sends it when it loses focus.
    InputDevice& device = inputSystem(*engine).device();
    // Clears the list first, so that each case compares only its own calls. The frames after each
    // device event let the press and its end reach the controls before the result is read.
    auto hold = [&](Vec2 point, bool cancel) {
        calls().clear();
        device.fingerDown(0, point);
        frames(3);
        if (cancel)
            device.fingerCancel(0);
        else
            device.fingerUp(0);
        frames(2);
    };
    const Vec2 holdButton = ui::screenCenterOf(*obj("Hold"));
    struct Case {
        Vec2 point;
        bool cancel;
        std::vector<std::string> calls;
    } cases[] = {
        {holdButton, true, {"down", "up"}},  // a hold still ends
        {holdButton, false, {"down", "up"}},
        {{360, 640}, true, {}},  // no click from a cancelled press
        {{360, 640}, false, {"play", "value:3"}},
    };
    for (const Case& c : cases) {
        hold(c.point, c.cancel);
        EXPECT_EQ(calls(), c.calls) << c.point.x << "," << c.point.y << " cancel " << c.cancel;
        // Checked after the Play cases too, so a hold left over from an earlier row would be
        // caught.
        EXPECT_FALSE(obj("Hold")->getComponent<Button>()->isHeld());
    }
    calls().clear();
    // The pointer has to be over Play before the button goes down, or the empty list would prove
    // nothing about the cancel.
    device.mouseMove({360, 640});  // a real mouse button, cancelled
    device.mouseDown(0);
    frames(2);
    device.mouseCancel(0);
    frames(2);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(UiControlsTest, DisabledControlPassesThePointerUpAndHidingDropsAHold) {
    obj("Play")->getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(nameAt({360, 640}), "none");  // its image still swallows the click
    // Must record nothing: the final list holds only the "down" from Hold.
    ui::clickAt({360, 640});
    const Vec2 hold = ui::screenCenterOf(*obj("Hold"));
    ui::pointerDown(hold);
    // Hiding the object ends the hold without running the release binding, and the later pointerUp
    // does not run it either, so "up" never appears.
    obj("Hold")->setActive(false);
    // Looked up through the parent's transform, which still finds the child once it is inactive.
    EXPECT_FALSE(
        obj("Canvas")->transform().find("Hold")->gameObject().getComponent<Button>()->isHeld());
    ui::pointerUp(hold);
    EXPECT_THAT(calls(), ElementsAre("down"));
}

TEST_F(UiControlsTest, DirectClicksSkipHiddenAndZeroSizedControls) {
    EXPECT_FALSE(ui::click(*obj("Tiny")));
    GameObject* hidden = anyObject("Canvas/Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(ui::click(*hidden));
    // True although nothing is recorded: a locked control accepts the click and ignores it, while
    // hidden or zero-scaled ones refuse it.
    EXPECT_TRUE(ui::click(*obj("Locked")));
    EXPECT_THAT(calls(), IsEmpty());
    // The scale was the only obstacle; with it back at 1 the same call succeeds and runs the
    // binding.
    obj("Tiny")->transform().setLocalScale({1, 1, 1});
    EXPECT_TRUE(ui::click(*obj("Tiny")));
    EXPECT_THAT(calls(), ElementsAre("tiny"));
}

TEST_F(UiControlsTest, ToggleAndSliderReportTheirNewValue) {
    ui::click(*obj("Music"));
    auto* slider = obj("Volume")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // The slider's track starts at x 160 and is 400 wide, so x = 460 is three quarters along,
    // which gives 7.5 on its 0..10 range.
    ui::clickAt({160 + 400 * 0.75f, 140});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    slider->setValue(99);  // clamped to the range
    slider->setValue(10);  // no change: no call
    // Setting the flag reports nothing by itself; the next value, 2.4, is rounded to 2 before it
    // is stored and reported.
    slider->wholeNumbers = true;
    slider->setValue(2.4f);
    EXPECT_THAT(calls(),
                ElementsAre("value:false", "value:7.500000", "value:10.000000", "value:2.000000"));
}

TEST_F(UiControlsTest, BindingToAMissingOperationWarns) {
    UiBinding b;
    b.target = obj("Log");
    b.operation = "nothingLikeThis";
    // An operation that cannot be found must not throw. The warning names the target object and
    // the operation, so a mistyped binding can be traced in the data.
    invokeBindings({b});
    EXPECT_TRUE(log::contains("\"Log\" has no operation nothingLikeThis", LogLevel::Warning));
}

// --- Image fill ------------------------------------------------------------------

TEST_F(UiControlsTest, FillAmountIsClampedToZeroToOne) {
    auto* bar = obj("Bar")->getComponent<Image>();
    struct Case {
        float set;
        float kept;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {1, 1}, {0, 0}, {NAN, 0}};
    // NaN needs its own row: every ordered comparison with it is false, so a clamp built on
    // comparisons alone can let it through. It must end up as 0.
    for (const Case& c : cases) {
        bar->setFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.kept) << c.set;
    }
    EXPECT_EQ(bar->type, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
}

TEST_F(UiControlsTest, FillingByTwoThousandthsPerFrameTakes501Frames) {
    // In float32, 500 steps of 0.002 sum to 0.99999422, one short of full.
    auto* bar = obj("Bar")->getComponent<Image>();
    bar->setFillAmount(0);
    int frameCount = 0;
    // The limit of 1000 ends the loop with a failed count instead of a hang, should the fill never
    // reach 1.
    while (bar->fillAmount() < 1 && frameCount < 1000) {
        bar->setFillAmount(bar->fillAmount() + 0.002f);
        ++frameCount;
    }
    // Step 500 leaves the fill just under 1, so one more step is needed; it overshoots to about
    // 1.002 and is clamped to exactly 1.
    EXPECT_EQ(frameCount, 501);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

}  // namespace
}  // namespace sl::test
