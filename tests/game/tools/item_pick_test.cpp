// The item pickers: a drag of an item picks it through the controller's
// click_item, once for the first row's picker, on every dragged frame for
// the activity2 "item2" picker; neither moves the item.
#include "game/slime/PressableButton.h"
#include "game/tools/drag_all_items.h"
#include "game/tools/drag_all_items_activity2.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// An item is a box whose PressableButton holds the parameter to send. A press on it makes the
// picker read that parameter and call click_item on the controller, where a CallRecorder keeps it
// as "click_item:3". The first row's picker removes itself after its pick, so a second press finds
// nothing to run. The activity2 picker stays for as long as its item is tagged "item2".
class ItemPickTest : public ToolStageTest {
protected:
    GameObject* item(const std::string& name, const std::string& tag, const std::string& param) {
        GameObject* o = box(name, {0, 0, 0}, {1, 1, 1}, tag);
        // The button serves only as the store for the parameter; the picker does the sending.
        o->addComponent<PressableButton>()->messageParam = param;  // no target: sends nothing
        return o;
    }
    CallRecorder* controller(const std::string& name) {
        return empty(name)->addComponent<CallRecorder>();
    }
};

TEST_F(ItemPickTest, ADragPicksItsItemOnceEvenAsAOneFrameTap) {
    struct Case {
        const char* story;
        int dragFrames;  // frames held after the press
    };
    // With 0 frames there is only the press and the release, so the pick can't depend on the
    // finger moving.
    const Case cases[] = {{"a tap", 0}, {"a long drag", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        SetUp();
        CallRecorder* recorder = controller("krembleSlimeGlaxy");
        GameObject* cream = item("items2", "Untagged", "3");
        cream->addComponent<drag_all_items>();
        frames(1);
        pressAt({0, 0, 0});
        for (int i = 0; i < c.dragFrames; ++i)
            moveTo({0.1f * i, 0.5f, 0});
        release();
        // A second press on the same item; the single recorded call shows that it picked nothing.
        pressAt({0, 0, 0});
        release();
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"click_item:3"});
        EXPECT_EQ(cream->getComponent<drag_all_items>(), nullptr);
        EXPECT_EQ(cream->transform().position(), (Vec3{0, 0, 0})) << "the item is not moved";
        TearDown();
    }
}

TEST_F(ItemPickTest, TheFirstRowPickerAsksTheFirstControllerOfTheLookupOrder) {
    // Created before the other controller, yet it gets no call: the lookup goes by name order and
    // not by creation order.
    CallRecorder* classic = controller("newscene");
    CallRecorder* party = controller("newscene_activty2");
    item("items0", "Untagged", "1")->addComponent<drag_all_items>();
    frames(1);
    pressAt({0, 0, 0});
    release();
    EXPECT_TRUE(classic->calls.empty());
    EXPECT_EQ(party->calls, std::vector<std::string>{"click_item:1"});
}

TEST_F(ItemPickTest, AnItem2DragPicksOnEveryFrameAndOtherItemsLoseThePicker) {
    CallRecorder* party = controller("newscene_activty2");
    // The same name as the first row's item above; here the tag "item2" is what matters.
    GameObject* first = item("items0", "item2", "14");
    first->addComponent<drag_all_items_activity2>();
    frames(1);
    pressAt({0, 0, 0});
    moveTo({0.2f, 0, 0});
    moveTo({0.4f, 0, 0});
    release();
    // One press and two moves make three identical calls; the release adds none.
    EXPECT_EQ(party->calls, (std::vector<std::string>{"click_item:14", "click_item:14",
                                                      "click_item:14"}))
        << "the press frame and each dragged frame";
    EXPECT_NE(first->getComponent<drag_all_items_activity2>(), nullptr) << "the picker stays";

    party->calls.clear();
    // The tag is read again at the next drag, not remembered: without it that drag sends nothing
    // and removes the picker.
    first->setTag("Untagged");
    pressAt({0, 0, 0});
    moveTo({0.2f, 0, 0});
    release();
    EXPECT_TRUE(party->calls.empty());
    EXPECT_EQ(first->getComponent<drag_all_items_activity2>(), nullptr);
}

TEST_F(ItemPickTest, WithoutAControllerOrButtonAPickOnlyWarns) {
    // A plain box without a PressableButton, in a scene without a controller.
    GameObject* loose = box("items5", {0, 0, 0});
    loose->addComponent<drag_all_items>();
    frames(1);
    pressAt({0, 0, 0});
    release();
    EXPECT_TRUE(warned("has no button"));
    // The picker is used up even though the pick failed.
    EXPECT_EQ(loose->getComponent<drag_all_items>(), nullptr);
    for (const auto& entry : log::entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

}  // namespace
}  // namespace sl::test
