#include "tests/support/probe_scripts.h"

namespace sl::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void note(const std::string& entry) {
    journal().push_back(entry);
}

void Probe::describe(ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label);
    c.field("target", &Probe::target);
    c.field("buddy", &Probe::buddy);
    c.field("items", &Probe::items);
    c.field("counter", &Probe::counter);
    c.field("speed", &Probe::speed);
    c.field("flag", &Probe::flag);
    c.field("offset", &Probe::offset);
    c.field("tint", &Probe::tint);
    c.method("ping", &Probe::ping);
    c.method("takeText", &Probe::takeText);
    c.method("takeInt", &Probe::takeInt);
    c.method("takeFloat", &Probe::takeFloat);
    c.method("takeBool", &Probe::takeBool);
    c.method("takeObject", &Probe::takeObject);
    c.method("tick", &Probe::tick);
    c.method("touchMissing", &Probe::touchMissing);
    c.method("readItem", &Probe::readItem);
    c.method("countdown", &Probe::countdown);
    c.method("waiter", &Probe::waiter);
}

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

static const bool registered = registerClass<Probe>("Probe");

}  // namespace sl::test
