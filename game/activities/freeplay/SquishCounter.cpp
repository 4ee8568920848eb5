/*
 * Counts taps and switches the bound reward on at a single count, logging a warning if there is no
 * reward to show.
 */
#include "game/activities/freeplay/SquishCounter.h"

void SquishCounter::describe(sl::ClassBuilder<SquishCounter>& c) {
    SL_BIND(c, goal);
    SL_BIND(c, reward);
}

void SquishCounter::OnMouseDown() {
    squishes += 1;
    // Testing for equality keeps later taps quiet; a goal of 0 is never met, because the first tap
    // already makes the count 1.
    if (squishes != goal)
        return;
    if (sl::GameObject* r = reward.get())
        r->setActive(true);
    else
        sl::log::warning("SquishCounter on \"" + gameObject().name() + "\": no reward to show");
}

SL_REGISTER(SquishCounter);
