// Timed routines as C++20 coroutines.
//
//   Routine Blinker::close_eye1() {
//       co_await waitSeconds(Random::range(1.0f, 2.0f));
//       close1->setActive(true);
//       ...
//   }
//
// A routine belongs to a component. Starting one runs its body at once up to
// its first co_await; after that the engine resumes it in the routines phase
// of a later frame, at most once per frame. A wait of t seconds resumes on the
// first frame at which t has elapsed, never in the frame it began.
// Routines end when they return, when stopped (by handle, by name, all), and
// when their object is deactivated or destroyed or their component removed.
// Disabling the component does not stop them.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class Component;
class GameObject;
class Engine;
struct RoutineSlot;

// Anything a routine can wait for that completes on its own (a download, a
// scene load in progress).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct WaitState {
    enum class Kind { None, NextFrame, Seconds, Realtime, Until, Child, Async };
    Kind kind = Kind::None;
    int frame = 0;        // frame in which the wait began
    double start = 0;     // clock reading when it began
    double duration = 0;  // seconds, for Seconds and Realtime
    std::function<bool()> until;
    std::shared_ptr<RoutineSlot> child;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineSlot* slot = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await other();` starts other as a routine of the same component
    // and continues once it has finished (at once if it never waits).
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

// One started routine. Shared so that handles and waiting parents can ask
// whether it is still running after it has been removed from the scheduler.
struct RoutineSlot {
    uint64_t id = 0;
    Component* owner = nullptr;  // cleared when the routine ends
    std::string name;            // set when started by name
    Routine::Handle handle;
    bool running = false;  // inside its resume right now
    bool stopRequested = false;
    bool done = false;
};

// What startRoutine returns: lets a script stop or await that one routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineSlot> slot) : slot_(std::move(slot)) {}
    bool isRunning() const { return slot_ && !slot_->done; }
    const std::shared_ptr<RoutineSlot>& slot() const { return slot_; }

    struct Awaiter {
        std::shared_ptr<RoutineSlot> slot;
        bool await_ready() const noexcept { return !slot || slot->done; }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{slot_}; }

private:
    std::shared_ptr<RoutineSlot> slot_;
};

// Awaitables.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
WaitAwaiter waitSeconds(float seconds);
// Seconds of real time, unaffected by the time scale.
WaitAwaiter waitRealtime(float seconds);
// The next frame.
WaitAwaiter nextFrame();
// Checked once per frame from the next frame on.
WaitAwaiter waitUntil(std::function<bool()> condition);
WaitAwaiter waitWhile(std::function<bool()> condition);
WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation);

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    // Runs the routine's first step now. Returns a handle even when it
    // finished at once.
    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    void stop(const std::shared_ptr<RoutineSlot>& slot);
    void stopByName(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    int countFor(const Component& owner) const;
    int liveCount() const;
    // Routines that will run again (not ended, no stop requested).
    int pendingCount() const;
    // Ends every routine without running any more of it (engine teardown).
    void clear();

    // The routines phase: resumes every routine whose wait is over, once.
    void resumeDue();

private:
    bool isDue(const WaitState& wait) const;
    void resume(const std::shared_ptr<RoutineSlot>& slot);
    void finish(RoutineSlot& slot);

    Engine& engine_;
    std::vector<std::shared_ptr<RoutineSlot>> slots_;  // in start order
    uint64_t nextId_ = 1;
};

}  // namespace sl
