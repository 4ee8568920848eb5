// The colour stages of an activity's final squish, shared by the cosmetic
// and DIY squish inputs: every held frame counts, every 50 held frames a
// stage is reached (the controller then runs its change_color routine), and
// after five stages the end steps run. The counters are the controller's
// class-wide ones, passed in, so each activity keeps its own.
#pragma once

#include <memory>
#include <string>

#include "platform/core/class_wide.h"
#include "platform/script.h"
#include "platform/visual/material.h"

namespace slime {

enum class ColourStage {
    Held,      // one more held frame, no new stage
    NewStage,  // a stage was reached this frame
    Done,      // every stage is done: the end steps are due
};

// One held frame: advances held (count_it) and stages (count_color).
ColourStage advanceColourStage(sl::ClassWide<int>& stages, sl::ClassWide<int>& held);

// Starts the controller's change_color routine, or warns that the object
// lacks the controller class.
template <class Controller>
void startChangeColour(sl::GameObject* controllerObject, const char* controllerClass) {
    if (!controllerObject)
        return;
    if (Controller* controller = controllerObject->getComponent<Controller>())
        controller->startRoutine("change_color");
    else
        sl::log::warning("\"" + controllerObject->name() + "\" has no " + controllerClass +
                         " controller");
}

// The end steps both activities share: the squish sound stops, "slime
// without anim" takes materials[index] (logged once and skipped when the
// list has no such entry) and the bowl moves away.
void finishSquish(const sl::List<std::shared_ptr<sl::Material>>& materials, long index,
                  const std::string& who, bool& reported);

}  // namespace slime
