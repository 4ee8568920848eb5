// The trigger at the slime's top that notices the racket arriving: the
// racket stops being draggable, the slime plays "play_once" and squishes
// ("slime_s"), the stick button shows and the hints move on from "slide
// down" to "tap stick".
//
// Decisions a reader may question: only an object carrying drag_racket
// counts (the racket while it is dragged); any other collider entering is
// ignored and the trigger stays on. The trigger lies at the racket's floor
// when the racket rests on the slime, behind the racket on screen, so a
// press on the racket never lands on the trigger and a fast drag cannot
// step over it (the rail stops the racket inside it).
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"

class racket_collid : public sl::Script {
public:
    static void describe(sl::ClassBuilder<racket_collid>& c);

    sl::Ref<sl::GameObject> button1;  // the stick button

    void OnTriggerEnter(sl::Collider* other) override;
};
