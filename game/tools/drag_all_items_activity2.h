// The activity2 scene's item drag: on every frame of a drag of an item
// tagged "item2" (the first row) it sends click_item with the item's
// button text to the controller on "newscene_activty2", for as long as the
// drag lasts; an item with any other tag loses this script at its first
// drag without being picked. Like drag_all_items, the item does not move.
//
// Decisions a reader may question:
// - Picking on every frame is the scene's contract: the controller's pick
//   locks the items and ignores repeats.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_all_items_activity2 : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_all_items_activity2>& c);

protected:
    void onDrag() override;
    bool movesTarget() const override { return false; }
};
