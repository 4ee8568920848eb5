/*
 * Holds the journal that probes write to, binds Probe's fields and operations for the engine, and
 * defines its two routines that suspend between notes.
 */
#include "tests/support/probe_scripts.h"

namespace sl::test {

// One journal serves the whole process, so entries from earlier tests remain until a caller clears
// them.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void note(const std::string& entry) {
    journal().push_back(entry);
}

void Probe::describe(ClassBuilder<Probe>& c) {
    SL_BIND(c, label);
    SL_BIND(c, target);
    SL_BIND(c, buddy);
    SL_BIND(c, items);
    SL_BIND(c, counter);
    SL_BIND(c, speed);
    SL_BIND(c, flag);
    SL_BIND(c, offset);
    SL_BIND(c, tint);
    SL_BIND(c, ping);
    SL_BIND(c, takeText);
    SL_BIND(c, takeInt);
    SL_BIND(c, takeFloat);
    SL_BIND(c, takeBool);
    SL_BIND(c, takeObject);
    SL_BIND(c, tick);
    SL_BIND(c, touchMissing);
    SL_BIND(c, readItem);
    SL_BIND(c, countdown);
    SL_BIND(c, waiter);
}

// countdown(2) notes 2, 1 and done, with a frame's wait before each later note; zero or less notes
// only done.
Routine Probe::countdown(int n) {
    for (int i = n; i > 0; --i) {
        note(name() + ".countdown:" + std::to_string(i));
        co_await nextFrame();
    }
    note(name() + ".countdown:done");
}

Routine Probe::waiter() {
    note(name() + ".waiter:begin");
    co_await waitSeconds(1.0f);
    note(name() + ".waiter:end@" + std::to_string(Time::frameCount()));
}

SL_REGISTER(Probe);

}  // namespace sl::test
