// Layout groups place their children in rows and columns; a scroll rect
// drags its content along one axis with the primary pointer, clamped; an
// event trigger over the list acts while held.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_events.h"
#include "tests/support/engine_fixture.h"
#include "tests/ui/ui_recorder.h"

namespace sl::test {
namespace {

class ScrollLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        ui::setScreenSize({720, 1280});
        loadScene("Lists");
        frames(1);
    }
    Rect rectOf(const std::string& path) { return ui::screenRectOf(*obj(path)); }
    ScrollRect* scroll(const std::string& path) { return obj(path)->getComponent<ScrollRect>(); }
    // One finger from a point, moved by `by` over a few frames, then lifted.
    void drag(Vec2 from, Vec2 by) {
        InputDevice& device = inputSystem(*engine).device();
        device.fingerDown(0, from);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            device.fingerMove(0, from + by * (static_cast<float>(i) / 4));
            frames(1);
        }
        device.fingerUp(0);
        frames(1);
    }
};

TEST_F(ScrollLayoutTest, GroupsPlaceActiveChildrenWithSpacingAndPadding) {
    // The list window spans x 160..560, y 340..940 on the 720x1280 screen.
    struct Case {
        const char* path;
        Vec2 topLeft;
    } cases[] = {
        {"Canvas/List/Cards/Card0", {180, 910}},
        {"Canvas/List/Cards/Card1", {180, 700}},
        {"Canvas/List/Cards/Card2", {180, 490}},  // the hidden card takes no place
        {"Canvas/List/Cards/Card4", {180, 70}},
        // The shelf spans x 110..610, y 65..215; tiles start at its padding.
        {"Canvas/Shelf/Tiles/Tile0", {120, 210}},
        {"Canvas/Shelf/Tiles/Tile2", {560, 210}},
    };
    for (const Case& c : cases) {
        Rect r = rectOf(c.path);
        EXPECT_NEAR(r.min.x, c.topLeft.x, 0.01f) << c.path;
        EXPECT_NEAR(r.max.y, c.topLeft.y, 0.01f) << c.path;
    }
    auto* cards = obj("Canvas/List/Cards")->getComponent<VerticalLayoutGroup>();
    EXPECT_EQ(cards->preferredSize(), (Vec2{400, 30 + 5 * 200 + 4 * 10 + 30}));

    // A child switched on takes its place in the same frame's layout.
    find("Canvas/List/Cards")->transform().find("Hidden")->gameObject().setActive(true);
    frames(1);
    EXPECT_NEAR(rectOf("Canvas/List/Cards/Card2").max.y, 490 - 210, 0.01f);
}

TEST_F(ScrollLayoutTest, DragsScrollTheContentAlongItsAxisWithinItsEnds) {
    // The column is 1100 units long in a 600 window: at most 500 to scroll.
    struct Step {
        const char* story;
        const char* list;
        Vec2 from;
        Vec2 by;
        float offset;
    } steps[] = {
        {"up by 200", "Canvas/List", {360, 800}, {0, 200}, 200},
        {"sideways moves nothing in a column", "Canvas/List", {360, 800}, {150, 0}, 200},
        {"far up stops at the end", "Canvas/List", {360, 800}, {0, 900}, 500},
        {"far down stops at the start", "Canvas/List", {360, 800}, {0, -2000}, 0},
        {"a drag outside the window", "Canvas/List", {650, 800}, {0, 300}, 0},
        {"a drag on the banner over the window", "Canvas/List", {360, 400}, {0, 300}, 0},
        // The row is 10 + 3 * 200 + 2 * 20 + 10 = 660 long in a 500 window: at most 160.
        {"the row scrolls left", "Canvas/Shelf", {360, 140}, {-120, 0}, 120},
        {"the row stops at its end", "Canvas/Shelf", {360, 140}, {-500, 0}, 160},
    };
    for (const Step& s : steps) {
        drag(s.from, s.by);
        EXPECT_NEAR(scroll(s.list)->scrollOffset(), s.offset, 0.01f) << s.story;
        EXPECT_FALSE(scroll(s.list)->dragging()) << s.story;
    }
    EXPECT_NEAR(rectOf("Canvas/Shelf/Tiles/Tile0").min.x, 120 - 160, 0.01f);
}

TEST_F(ScrollLayoutTest, AnEventTriggerOnACanvasRunsItsHoldOnEachHeldFrame) {
    InputDevice& device = inputSystem(*engine).device();
    const Vec2 banner = ui::screenCenterOf(*obj("Canvas/Banner"));
    auto* trigger = obj("Canvas/Banner")->getComponent<EventTrigger>();
    for (bool onlyWhenMoving : {false, true}) {
        trigger->holdOnlyWhenMoving = onlyWhenMoving;
        UiRecorder::calls().clear();
        device.fingerDown(0, banner);
        frames(4);  // the press, then three still frames
        device.fingerMove(0, banner + Vec2{30, 0});
        frames(1);
        device.fingerUp(0);
        frames(2);
        EXPECT_EQ(UiRecorder::calls().size(), onlyWhenMoving ? 1u : 4u) << onlyWhenMoving;
    }
}

TEST_F(ScrollLayoutTest, ContentThatShrinksIsClampedBack) {
    scroll("Canvas/List")->setScrollOffset(450);
    for (const char* card : {"Card3", "Card4"})
        obj(std::string("Canvas/List/Cards/") + card)->setActive(false);
    frames(1);
    // Three cards: 30 + 600 + 20 + 30 = 680 long, 80 to scroll.
    EXPECT_NEAR(scroll("Canvas/List")->scrollOffset(), 80, 0.01f);
}

}  // namespace
}  // namespace sl::test
