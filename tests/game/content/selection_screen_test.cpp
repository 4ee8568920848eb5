// The game's "SelectionScreen" scene leads back to the activity selection.
#include "platform/ui/controls.h"
#include "tests/content/content_test_support.h"

namespace sl::test {
namespace {

using ContentSelectionScreenTest = ContentTest;

TEST_F(ContentSelectionScreenTest, TheBackButtonLoadsTheSelectionScene) {
    engine->scenes().addScene("SelectionScreen", sourceDir() / "scenes" / "selection_screen.yaml");
    loadScene("SelectionScreen");
    auto* back = obj("Canvas/Back")->getComponent<Button>();
    ASSERT_NE(back, nullptr);
    invokeBindings(back->onClick);
    engine->step();
    EXPECT_EQ(engine->scenes().activeName(), "selection_scene");
    expectNoErrorsLogged();
}

}  // namespace
}  // namespace sl::test
