// The gold paste tube, dragged over the slime: while the drag of the
// tube ("tube1" once tapped) goes on, it keeps to the paste height
// (local y -13.67); its sound plays from a press on it to the release,
// and a release puts it back at `old_pos`.
#pragma once

#include "game/activities/gold/drag_polish.h"
#include "platform/audio/audio_source.h"

class drag_tube : public drag_polish {
public:
    static void describe(sl::ClassBuilder<drag_tube>& c);

    sl::Ref<sl::AudioSource> tubeS;

protected:
    void onPress() override;
    void onRelease() override;
    void onDrag() override;
};
