// The DIY scene's bottle of beads (item 6): dragged over the bowl upside
// down, it pours 100 beads, one every 0.05 s while the finger holds it, and
// then leaves and ends the step. A press on the bottle turns it over and
// starts the pour; lifting the finger turns it back and pauses the pour.
// The first 50 beads copy shishi_obj, the rest shishi_obj2; each appears at
// the bottle's mouth, gets a rigid body and drops into the bowl.
//
// Decisions a reader may question:
// - The pour is the repeating call "create_one" (first after 0.3 s); the
//   call after the 100th bead ends the step even while the finger is still
//   down: the script removes itself (which cancels the call), so the step's
//   return (diyS's "move_came2", called by name) runs exactly once.
// - The bowl is the controller's `bowl` field, read by its data name; a
//   controller without one falls back to the scene object "bowl", and with
//   neither the beads fall where they are (warned once).
// - Turning and the bottle's presets ("rotate_it1", "rotate_it2",
//   "scale_it") are the bottle's own; the bead sound plays unless playing.
#pragma once

#include "game/activities/diy/DiyScene.h"
#include "game/tools/TouchDrag.h"
#include "platform/audio/audio_source.h"

class drag_shishiDiy : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_shishiDiy>& c);

    // Scene data.
    sl::Ref<sl::GameObject> shishi_obj, shishi_obj2;  // bead templates
    sl::Ref<DiyScene> diyS;
    sl::Ref<sl::AudioSource> diamondS;

    // State.
    int count = 0;                // beads poured
    sl::Ref<sl::GameObject> obj1;  // the last bead made

    void Start() override;

    void create_one();

protected:
    void onPress() override;
    void onRelease() override;

private:
    sl::Transform* bowl();
    void finishPouring();
    bool warnedNoBowl_ = false;
};
