/*
 * Passes the drag of a tagged item to pickItem, looking the controller up afresh each time, so a
 * missing controller or button warns on every dragged frame.
 */
#include "game/tools/drag_all_items_activity2.h"

#include "game/tools/drag_all_items.h"
#include "game/tools/tool_controller.h"

void drag_all_items_activity2::describe(sl::ClassBuilder<drag_all_items_activity2>& c) {
    c.inherit<TouchDrag>();
}

void drag_all_items_activity2::onDrag() {
    if (!gameObject().compareTag("item2")) {
        sl::destroy(this);
        return;
    }
    tools::pickItem(gameObject(), sl::find(tools::kActivity2Controller),
                    "drag_all_items_activity2");
}

SL_REGISTER(drag_all_items_activity2);
