/*
 * Runs script coroutines on the engine's frame clock. start() puts a routine in a slot and runs it
 * at once to its first wait; each co_await stores a WaitState in the coroutine's promise, and
 * resumeDue() checks those states and resumes the routines whose wait is over. Slots are shared
 * with handles and waiting parents, which see the done flag after the coroutine itself is gone.
 * Every ending, whether by return, exception or stop, goes through finish(), while the list drops
 * finished slots only at the end of resumeDue() or in clear().
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl {

// Game-time waits compare sums of float frame steps; this tolerance keeps a
// 1 s wait at 60 Hz on frame 60 however the rounding falls.
constexpr double kWaitEpsilon = 1e-5;

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame already held is destroyed before the new one is taken over, and the source is
        // emptied so that only one Routine destroys each frame.
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

// The clock is read when the routine suspends, not when the awaiter is made, so an awaiter built
// early still waits its full time.
void WaitAwaiter::await_suspend(Routine::Handle h) {
    const FrameTime& t = Engine::current().time();
    state.frame = t.frameCount;
    state.start = state.kind == WaitState::Kind::Realtime ? t.realtimeSinceStartup : t.time;
    h.promise().wait = std::move(state);
}

// Starts the child under the parent's owner, so stopAll() on that component ends both. Returning
// false resumes the parent at once.
bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    RoutineSlot* parentSlot = parent.promise().slot;
    if (!parentSlot || !parentSlot->owner)
        return false;
    RoutineHandle started =
        Engine::current().routines().start(*parentSlot->owner, std::move(child));
    if (!started.isRunning())
        return false;  // finished without waiting: go straight on
    WaitState w;
    w.kind = WaitState::Kind::Child;
    w.frame = Engine::current().time().frameCount;
    w.child = started.slot();
    parent.promise().wait = std::move(w);
    return true;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    WaitState w;
    w.kind = WaitState::Kind::Child;
    w.frame = Engine::current().time().frameCount;
    w.child = slot;
    h.promise().wait = std::move(w);
}

WaitAwaiter waitSeconds(float seconds) {
    WaitAwaiter a;
    a.state.kind = WaitState::Kind::Seconds;
    a.state.duration = seconds;
    return a;
}

WaitAwaiter waitRealtime(float seconds) {
    WaitAwaiter a;
    a.state.kind = WaitState::Kind::Realtime;
    a.state.duration = seconds;
    return a;
}

WaitAwaiter nextFrame() {
    WaitAwaiter a;
    a.state.kind = WaitState::Kind::NextFrame;
    return a;
}

// The condition is first tested on the frame after the routine suspends, even if it already holds.
WaitAwaiter waitUntil(std::function<bool()> condition) {
    WaitAwaiter a;
    a.state.kind = WaitState::Kind::Until;
    a.state.until = std::move(condition);
    return a;
}

WaitAwaiter waitWhile(std::function<bool()> condition) {
    return waitUntil([c = std::move(condition)] { return !c(); });
}

WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation) {
    WaitAwaiter a;
    a.state.kind = WaitState::Kind::Async;
    a.state.operation = std::move(operation);
    return a;
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

void RoutineScheduler::clear() {
    // Destroying a coroutine runs its locals' destructors, which may call back into the scheduler;
    // swapping the list out first keeps this loop's vector unchanged.
    std::vector<std::shared_ptr<RoutineSlot>> slots;
    slots.swap(slots_);
    for (auto& slot : slots)
        finish(*slot);
}

// The body runs up to its first wait before this returns, so the handle may already be finished.
// The owner is kept as a raw pointer and must outlive the routine or stop it first.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid())
        return {};
    auto slot = std::make_shared<RoutineSlot>();
    slot->id = nextId_++;
    slot->owner = &owner;
    slot->name = std::move(name);
    slot->handle = routine.release();
    // Must be set before the first resume, because a nested co_await looks up the parent's owner
    // through it.
    slot->handle.promise().slot = slot.get();
    // Listed before it runs, so the body can already be counted or stopped by name.
    slots_.push_back(slot);
    resume(slot);
    return RoutineHandle(slot);
}

// Runs the routine to its next wait or its end. An exception is logged and ends only this routine.
void RoutineScheduler::resume(const std::shared_ptr<RoutineSlot>& slot) {
    slot->running = true;
    slot->handle.resume();
    slot->running = false;
    auto& promise = slot->handle.promise();
    if (promise.exception) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The owner and promise are read before finish(), which clears the one and destroys the
        // other.
        std::string where = slot->owner ? slot->owner->className() : std::string("routine");
        log::error(where + "." + (slot->name.empty() ? std::string("routine") : slot->name) + ": " +
                   what);
        finish(*slot);
    } else if (slot->handle.done() || slot->stopRequested) {
        finish(*slot);
    }
}

void RoutineScheduler::finish(RoutineSlot& slot) {
    if (slot.handle) {
        // The handle is cleared before destroy(), so a destructor that stops this same routine
        // finds nothing left to destroy twice.
        Routine::Handle h = slot.handle;
        slot.handle = {};
        h.destroy();
    }
    slot.done = true;
    slot.owner = nullptr;
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineSlot>& slot) {
    if (!slot || slot->done)
        return;
    // A coroutine must not be destroyed while it is executing, as when it stops itself; resume()
    // finishes it once control returns.
    if (slot->running) {
        slot->stopRequested = true;  // ends when it next suspends
    } else {
        finish(*slot);
    }
}

void RoutineScheduler::stopByName(const Component& owner, std::string_view name) {
    // Stopping can run destructors that start routines and grow the list, so the loop uses an
    // index and its own copy of the slot pointer.
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto slot = slots_[i];
        if (slot->owner == &owner && slot->name == name)
            stop(slot);
    }
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto slot = slots_[i];
        if (slot->owner == &owner)
            stop(slot);
    }
}

int RoutineScheduler::countFor(const Component& owner) const {
    int n = 0;
    for (const auto& slot : slots_) {
        if (!slot->done && !slot->stopRequested && slot->owner == &owner)
            ++n;
    }
    return n;
}

// Still counts a routine that was asked to stop but has not yet suspended; pendingCount() leaves
// it out.
int RoutineScheduler::liveCount() const {
    int n = 0;
    for (const auto& slot : slots_)
        n += slot->done ? 0 : 1;
    return n;
}

int RoutineScheduler::pendingCount() const {
    int n = 0;
    for (const auto& slot : slots_)
        n += (slot->done || slot->stopRequested) ? 0 : 1;
    return n;
}

// Waits on time, frames or conditions need a later frame than the one they began in, so
// waitSeconds(0) still lasts until the next frame.
bool RoutineScheduler::isDue(const WaitState& w) const {
    const FrameTime& t = engine_.time();
    switch (w.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame:
            return t.frameCount > w.frame;
        case WaitState::Kind::Seconds:
            return t.frameCount > w.frame && t.time - w.start + kWaitEpsilon >= w.duration;
        case WaitState::Kind::Realtime:
            return t.frameCount > w.frame &&
                   t.realtimeSinceStartup - w.start + kWaitEpsilon >= w.duration;
        case WaitState::Kind::Until:
            return t.frameCount > w.frame && w.until();
        case WaitState::Kind::Child:
            // There is no frame test here: a parent listed after the child can go on in the same
            // pass in which the child ends. A nested child is listed after its parent, so that
            // parent goes on in the next pass.
            return !w.child || w.child->done;
        case WaitState::Kind::Async:
            return !w.operation || w.operation->isDone();
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    size_t n = slots_.size();  // routines started during this phase wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // Holds its own reference, because the resumed routine may start others and make the list
        // reallocate.
        std::shared_ptr<RoutineSlot> slot = slots_[i];
        if (slot->done || slot->running)
            continue;
        bool due = false;
        // An until condition is script code and may throw; that ends its routine and the pass goes
        // on.
        try {
            due = isDue(slot->handle.promise().wait);
        } catch (const std::exception& e) {
            std::string where = slot->owner ? slot->owner->className() : std::string("routine");
            log::error(where + "." + slot->name + ": " + e.what());
            finish(*slot);
            continue;
        }
        if (due)
            resume(slot);
    }
    // Finished slots are removed only after the loop, since erasing earlier would shift the
    // indexes. The order of the rest is kept.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [](const std::shared_ptr<RoutineSlot>& s) { return s->done; }),
                 slots_.end());
}

}  // namespace sl
