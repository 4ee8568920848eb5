// The running tweens of one engine, kept in flat arrays and advanced once
// per frame.
//
// Layout: `states` holds one small plain struct per tween with everything
// the per-frame update reads (times, easing, start and end values, the
// transform); `links` holds, at the same index, what is touched rarely or
// needs an owning type (the lifetime reference, callbacks, getters and
// setters, path points). Both arrays stay in creation order: new tweens are
// appended and dead ones removed by a stable compaction, so "all running
// tweens write in creation order, the newest wins" holds without sorting,
// and ids grow along the array, so a handle finds its tween by binary search.
// A steady frame allocates nothing.
//
// Completion callbacks run after every tween has been advanced, so a
// callback may start, stop or complete tweens freely. Getters and setters
// of value tweens run inside the update and must not start tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/easing.h"

namespace sl {

class Engine;

enum class LoopType : uint8_t {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays back to the start (the ease reversed in time)
};

enum class RotateMode : uint8_t {
    Shortest,  // interpolates rotations the shortest way round
    Euler,     // interpolates the Euler angles as numbers (can turn past 360)
};

enum class PathMode : uint8_t {
    Linear,  // straight segments between waypoints
    Smooth,  // a Catmull-Rom curve through every waypoint
};

enum class TweenKind : uint8_t {
    MoveLocal,
    MoveLocalAxis,
    MoveWorld,
    MoveWorldAxis,
    JumpLocal,
    JumpWorld,
    RotateLocal,
    RotateWorld,
    RotateLocalBy,
    ScaleTo,
    ScaleAxis,
    PunchScale,
    Float,
    Color,
    Alpha,
    PathLocal,
    Delay,
};

namespace tween_flags {
constexpr uint8_t kPaused = 1 << 0;
constexpr uint8_t kStarted = 1 << 1;  // start values captured
constexpr uint8_t kComplete = 1 << 2;
constexpr uint8_t kKilled = 1 << 3;
constexpr uint8_t kUnscaled = 1 << 4;
constexpr uint8_t kKeep = 1 << 5;      // stays after completion (presets), can be restarted
constexpr uint8_t kHasOwner = 1 << 6;  // dies with its owner
}  // namespace tween_flags

struct TweenState {
    uint64_t id = 0;
    TweenKind kind = TweenKind::Delay;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;  // 0, 1, 2 for the single-axis kinds
    uint8_t flags = 0;
    RotateMode rotateMode = RotateMode::Shortest;
    PathMode pathMode = PathMode::Linear;
    int loops = 1;  // plays in all; -1 repeats forever
    float delay = 0;
    float duration = 0;
    float elapsed = 0;     // seconds since played, the delay included, less wrapped loops
    int wrappedLoops = 0;  // endless tweens: whole loop pairs taken out of elapsed
    Vec4 from{};           // start value, captured when the tween starts
    Vec4 to{};             // end value
    Vec4 extra{};          // kind-specific: jump height and count, punch vibrato and elasticity...
    Transform* transform = nullptr;  // valid while the owner lives
};

using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(Color)>;

// What only value tweens and paths need, kept out of line so the array the
// update walks stays small.
struct TweenExtras {
    FloatGetter getFloat;
    FloatSetter setFloat;
    ColorGetter getColor;
    ColorSetter setColor;
    std::vector<Vec3> points;      // path: the start point, then the waypoints
    std::vector<float> distances;  // path: distance along the path to each point
};

struct TweenLinks {
    Ref<Object> owner;             // the object or component whose death ends the tween
    GameObject* object = nullptr;  // the object it belongs to, for control by target
    std::function<void()> onComplete;
    std::unique_ptr<TweenExtras> extras;
};

class TweenStore {
public:
    explicit TweenStore(Engine& engine) : engine_(engine) {}

    // Appends a tween and returns its id; it first advances next frame.
    uint64_t add(const TweenState& state, TweenLinks links);

    // Advances every tween by the frame's game (or unscaled) time.
    void update(float deltaTime, float unscaledDeltaTime);

    // Index of the tween with that id, or -1 when it is gone.
    int find(uint64_t id) const;
    TweenState& state(int index) { return states_[index]; }
    const TweenState& state(int index) const { return states_[index]; }
    TweenLinks& links(int index) { return links_[index]; }
    size_t size() const { return states_.size(); }
    // The owner of a tween that has one has been destroyed.
    bool ownerGone(int index) const;
    // Still under control: running, paused, waiting in its delay, or a kept
    // tween that has completed. Killed and ended tweens are not.
    bool isAlive(int index) const;
    // Tweens on their way to an end: alive, not paused, not completed,
    // their owner living, and not repeating forever (an endless loop is
    // decoration; nothing waits for it to finish).
    int runningCount() const;

    // Control of one tween. Rewind snaps to the start values and leaves it
    // paused at the beginning of its delay; no callback runs.
    void play(int index);
    void pause(int index);
    void rewind(int index);
    void restart(int index);
    void kill(int index, bool complete);
    // Jumps to the end value and runs the completion callback.
    void complete(int index);

    // Every alive tween that belongs to this object.
    template <class Fn>
    void forEachOf(const GameObject* object, Fn fn);

    // Silent death of every tween belonging to an object of that scene.
    void killInScene(const SceneInfo& scene);

private:
    static constexpr size_t kPrefetchAhead = 8;
    void prefetchTargets(size_t index) const;
    void advance(int index, float deltaTime, float unscaledDeltaTime);
    void start(int index);
    void apply(int index, float progress, float cycleTime);
    void applyEnd(int index);
    Vec3 pathPoint(int index, float progress) const;
    void runCallback(int index);
    void compact();

    Engine& engine_;
    uint64_t nextId_ = 1;
    std::vector<TweenState> states_;
    std::vector<TweenLinks> links_;
    std::vector<uint64_t> finished_;  // completed this frame, callbacks pending
    bool needsCompaction_ = false;
};

inline bool TweenStore::ownerGone(int index) const {
    return (states_[index].flags & tween_flags::kHasOwner) && !links_[index].owner;
}

template <class Fn>
void TweenStore::forEachOf(const GameObject* object, Fn fn) {
    // Index loop over the size at the start: callbacks may append tweens.
    size_t n = states_.size();
    for (size_t i = 0; i < n && i < states_.size(); ++i) {
        int index = static_cast<int>(i);
        if (links_[i].object == object && isAlive(index) && !ownerGone(index))
            fn(index);
    }
}

}  // namespace sl
