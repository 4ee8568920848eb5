// Picking an item by dragging it: the first frame of a drag of the item
// (the press itself) sends click_item, with the text of the item's
// pressable button (`messageParam`), to the cosmetic controller, and this
// script leaves the item, so a drag picks it once. The item itself does
// not move: the controller's pick tween carries it.
//
// Decisions a reader may question:
// - The text is read from the item's PressableButton; an item without one,
//   or a scene without a controller, picks nothing, with a warning (the
//   script still leaves, so the warning comes once).
// - The item's button should send nothing itself (no target), or a quick
//   tap would pick twice.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_all_items : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_all_items>& c);

protected:
    void onDrag() override;
    bool movesTarget() const override { return false; }
};

namespace tools {
// Sends click_item with the object's button text to the controller;
// returns whether a controller answered.
bool pickItem(sl::GameObject& item, sl::GameObject* controller, const char* who);
}  // namespace tools
