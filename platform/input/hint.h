// A hint the scene shows the player: while the object carrying it is active
// and the component enabled, the scene points at `target` (an arrow over a
// jar, a pulsing hand), and a drag should end on `dropOn` when that is set.
//
// The hint draws nothing and does nothing by itself; it names what the
// indicator means, so that the random player (platform/harness/monkey.h)
// favours what a child would be drawn to. A scene switches a hint on and
// off by activating its indicator object, as it already does to show it.
//
// Decisions a reader may question:
// - No target means the hinted thing is the object itself (a glowing
//   button carries its own hint).
// - A component rather than a tag or a naming rule: the meaning (what is
//   hinted, where to drop it) needs fields, and a scene cannot misspell a
//   component without the loader saying so.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace sl {

class GameObject;

class Hint : public Component {
public:
    static void describe(ClassBuilder<Hint>& c);

    Ref<GameObject> target;  // none: this object
    Ref<GameObject> dropOn;  // none: a tap or hold, not a drag

    // The object the hint points at.
    GameObject& hinted() const;
};

}  // namespace sl
