/*
 * Counts the frames in which the dragged slime moved and turns them into colour stages. The
 * progress lives in the process-wide cosmetic counters, not in this object, so it outlasts the
 * drag and the script.
 */
#include "game/tools/slime_drag.h"

#include "game/tools/item_counters.h"
#include "game/tools/tool_controller.h"

namespace {

constexpr int kHeldStep = 5;
constexpr int kStageEvery = 100;
constexpr int kLastStageBefore = 4;

}  // namespace

void slime_drag::describe(sl::ClassBuilder<slime_drag>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
}

void slime_drag::onRelease() {
    if (targetIsOwn())
        target->transform().setLocalPosition(old_pos);
}

void slime_drag::onDrag() {
    sl::Transform& slime = target->transform();
    if (!slime.hasChanged)
        return;
    if (CosmeticCounters::count_color <= kLastStageBefore) {
        CosmeticCounters::count_it += kHeldStep;
        // From 0, steps of 5 reach 100 on the twentieth moving frame. The exact remainder test
        // relies on count_it being a multiple of 5: starting from 3 it would never match.
        if (CosmeticCounters::count_it % kStageEvery == 0) {
            CosmeticCounters::count_color += 1;
            if (sl::GameObject* controller = sl::find(tools::kClassicController))
                tools::callByName(*controller, "change_color");
            else
                sl::log::warning("slime_drag: no \"newscene\" to change the colour");
        }
    }
    // Left set, the flag would make a slime held still count as moving in the next frame.
    slime.hasChanged = false;
}

SL_REGISTER(slime_drag);
