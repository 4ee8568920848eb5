/*
 * Lets a script start and stop its own routines and delayed calls by handing them to the engine's
 * schedulers, with the script itself passed as owner. It keeps no state here: routines live in the
 * routine scheduler and delayed calls in the invoke scheduler. Only the two startRoutine()
 * overloads check anything first; the other methods forward directly.
 */
#include "platform/core/script.h"

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl {

// A refused routine runs no line of its body, because a Routine is created suspended and is not
// handed to the scheduler here. The empty handle returned reports not running, and awaiting it
// continues at once. The script's own enabled flag is not looked at.
RoutineHandle Script::startRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || isRemoved()) {
        log::warning("Routine couldn't be started because the object \"" + gameObject().name() +
                     "\" is inactive");
        return {};
    }
    return gameObject().engine().routines().start(*this, std::move(routine));
}

RoutineHandle Script::startRoutine(std::string_view name, const Value& arg) {
    const MethodInfo* m = classInfo().findMethod(name);
    if (!m || !m->isRoutine) {
        log::error("Routine " + std::string(name) + " not found on " + className());
        return {};
    }
    if (!gameObject().activeInHierarchy() || isRemoved()) {
        log::warning("Routine " + std::string(name) + " couldn't be started because the object \"" +
                     gameObject().name() + "\" is inactive");
        return {};
    }
    // Only a missing argument is caught here; one of the wrong kind goes on to makeRoutine().
    if (m->hasParam && arg.isNone()) {
        log::error("Routine " + std::string(name) + " of " + className() + " needs a " +
                   kindName(m->param) + " argument");
        return {};
    }
    return gameObject().engine().routines().start(*this, m->makeRoutine(*this, arg),
                                                  std::string(name));
}

void Script::stopRoutine(std::string_view name) {
    gameObject().engine().routines().stopByName(*this, name);
}

void Script::stopRoutine(const RoutineHandle& handle) {
    gameObject().engine().routines().stop(handle.slot());
}

void Script::stopAllRoutines() {
    gameObject().engine().routines().stopAll(*this);
}

void Script::invoke(std::string_view method, float delay) {
    gameObject().engine().invokes().invoke(*this, method, delay);
}

void Script::invokeRepeating(std::string_view method, float delay, float interval) {
    gameObject().engine().invokes().invokeRepeating(*this, method, delay, interval);
}

void Script::cancelInvoke(std::string_view method) {
    gameObject().engine().invokes().cancel(*this, method);
}

void Script::cancelInvoke() {
    gameObject().engine().invokes().cancelAll(*this);
}

bool Script::isInvoking(std::string_view method) const {
    return gameObject().engine().invokes().isInvoking(*this, method);
}

bool Script::isInvoking() const {
    return gameObject().engine().invokes().isInvoking(*this);
}

}  // namespace sl
