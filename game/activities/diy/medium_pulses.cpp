/*
 * Sends haptic pulses from a coroutine that waits between pulses; a count of zero sends none.
 */
#include "game/activities/diy/medium_pulses.h"

#include "platform/visual/scene_effects.h"

sl::Routine mediumPulses(int count, float interval) {
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            co_await sl::waitSeconds(interval);
        sl::Haptics::medium();
    }
}
