// A jelly slime the child drags about: it follows the finger (the shared
// touch drag, a touch that starts elsewhere does not take it), wobbles
// with a sound and a buzz of 20 medium pulses 0.2 s apart while dragged,
// and jumps straight back to old_pos when the finger lifts.
#pragma once

#include "game/tools/TouchDrag.h"
#include "platform/audio/audio_source.h"

class drag_slime_new : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_slime_new>& c);

    sl::Vec3 old_pos;              // the local position it jumps back to (scene data)
    sl::Ref<sl::AudioSource> jellyS;  // the wobble sound

    void Start() override;

    sl::Routine playVibration();

protected:
    void onPress() override;
    void onRelease() override;
    void onDrag() override;
};
