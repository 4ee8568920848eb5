/*
 * Forwards a dragged item's button text to a controller as a click_item call, then removes the
 * script from the item. pickItem takes the controller and the caller's name as arguments, so
 * another drag script can use it with its own controller and warning prefix.
 */
#include "game/tools/drag_all_items.h"

#include "game/slime/PressableButton.h"
#include "game/tools/tool_controller.h"

namespace tools {

bool pickItem(sl::GameObject& item, sl::GameObject* controller, const char* who) {
    auto* button = item.getComponent<PressableButton>();
    if (!button) {
        sl::log::warning(std::string(who) + ": \"" + item.name() + "\" has no button to read");
        return false;
    }
    if (!controller) {
        sl::log::warning(std::string(who) + ": no controller to pick \"" + item.name() + "\"");
        return false;
    }
    return callByName(*controller, "click_item", sl::Value(button->messageParam));
}

}  // namespace tools

void drag_all_items::describe(sl::ClassBuilder<drag_all_items>& c) {
    c.inherit<TouchDrag>();
}

void drag_all_items::onDrag() {
    tools::pickItem(gameObject(), tools::cosmeticControllerObject(), "drag_all_items");
    sl::destroy(this);
}

SL_REGISTER(drag_all_items);
