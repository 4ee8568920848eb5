// Tweens for scripts: animate a transform or any value over time, with
// easing, delay, loops and a completion callback, in one chained call.
//
//   using namespace sl;
//   tween::moveLocal(transform(), {0, 1, 0}, 0.5f)
//       .ease(Ease::OutBack).delay(1).onComplete([this] { next(); });
//
// Making a tween (namespace sl::tween; durations in seconds):
//   moveLocal(t, to, d)            moveLocalX/Y/Z(t, x, d)   local position
//   move(t, to, d)                 moveX/Y/Z(t, x, d)        world position
//   jumpLocal(t, end, height, jumps, d)                      hops to a local point
//   jump(t, end, height, jumps, d)                           hops to a world point (world y)
//   rotateLocal(t, euler, d[, mode])  rotate(t, euler, d[, mode])   to Euler angles,
//                                  the shortest way unless mode is RotateMode::Euler
//   rotateLocalBy(t, euler, d)     turns by an amount, added to the angles it starts at
//   scale(t, vec or uniform, d)    scaleX/Y/Z(t, s, d)       local scale
//   punchScale(t, punch, d[, vibrato, elasticity])           springs back to its scale
//   pathLocal(t, waypoints, d[, PathMode::Smooth or Linear]) local path from where it is
//   value(owner, get, set, to, d)  any float (fill amount, blend-shape weight)
//   color(owner, get, set, to, d)  fade(owner, get, set, alpha, d)   any colour
//   delayedCall([owner,] seconds, fn)                        just a callback later
//
// Options on the returned handle, any order, right after making it:
//   .ease(Ease::X)  (default Ease::OutQuad)   .delay(s)   .loops(n, LoopType::Yoyo)
//   (n plays in all, -1 repeats forever; a Yoyo return leg is the forward leg
//   played backwards in time)   .onComplete(fn)   .unscaledTime()   .keepAfterComplete()
// Control: .play() .pause() .rewind() .restart() .kill(complete) .complete();
// state: .isAlive() .isPlaying() .isComplete() .completedLoops().
//
// Control of every tween of an object: tween::pauseAll(target),
// resumeAll, rewindAll, killAll(target, complete = false), completeAll.
//
// Semantics the scripts rely on:
// - A tween starts advancing next tween phase; its start value is read
//   when it really starts, after its delay.
// - Tweens of one property coexist: each frame all write in creation order,
//   so the newest wins while both run. Nothing stops an earlier tween
//   automatically; single-axis tweens write only their axis and compose.
// - A tween dies silently, without its callback, when its owner (the
//   transform's object, or the owner given to value/colour tweens and
//   delayed calls) is destroyed or its scene unloaded. A delayed call made
//   without an owner survives scene loads.
// - Rewind snaps to the start values and leaves the tween paused at the
//   start of its delay, without callback; restart is rewind then play.
// - A finished tween is gone unless kept (keepAfterComplete); play does
//   nothing on a kept, completed tween, restart plays it again.
// - Handles are weak: on a tween that has ended they do nothing and report
//   it is not alive, even after the engine itself has gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_store.h"

namespace sl {

class Tween {
public:
    Tween() = default;
    Tween(std::weak_ptr<TweenStore> store, uint64_t id) : store_(std::move(store)), id_(id) {}

    Tween& ease(Ease ease);
    Tween& delay(float seconds);
    Tween& loops(int count, LoopType type = LoopType::Restart);
    Tween& onComplete(std::function<void()> callback);
    Tween& unscaledTime(bool unscaled = true);
    Tween& keepAfterComplete(bool keep = true);

    void play();
    void pause();
    void rewind();
    void restart();
    void kill(bool complete = false);
    void complete();

    bool isAlive() const;
    bool isPlaying() const;   // alive, not paused, not complete
    bool isComplete() const;  // a kept tween that has finished
    int completedLoops() const;
    explicit operator bool() const { return isAlive(); }

private:
    template <class Fn>
    void with(Fn fn) const;

    std::weak_ptr<TweenStore> store_;
    uint64_t id_ = 0;
};

// What a value, colour or delayed-call tween belongs to: it dies with it,
// and control by target finds it under the object.
struct TweenOwner {
    TweenOwner(Component& c) : life(&c), object(&c.gameObject()) {}
    TweenOwner(GameObject& o) : life(&o), object(&o) {}
    Object* life;
    GameObject* object;
};

namespace tween {

Tween moveLocal(Transform& target, Vec3 to, float duration);
Tween moveLocalX(Transform& target, float to, float duration);
Tween moveLocalY(Transform& target, float to, float duration);
Tween moveLocalZ(Transform& target, float to, float duration);
Tween move(Transform& target, Vec3 to, float duration);
Tween moveX(Transform& target, float to, float duration);
Tween moveY(Transform& target, float to, float duration);
Tween moveZ(Transform& target, float to, float duration);
// Travels to end while hopping `jumps` times, each arc `height` high (local y).
Tween jumpLocal(Transform& target, Vec3 end, float height, int jumps, float duration);
// The same to a world point, each arc `height` high along world y.
Tween jump(Transform& target, Vec3 end, float height, int jumps, float duration);

Tween rotateLocal(Transform& target, Vec3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween rotate(Transform& target, Vec3 eulerDegrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween rotateLocalBy(Transform& target, Vec3 eulerDegrees, float duration);

Tween scale(Transform& target, Vec3 to, float duration);
Tween scale(Transform& target, float uniform, float duration);
Tween scaleX(Transform& target, float to, float duration);
Tween scaleY(Transform& target, float to, float duration);
Tween scaleZ(Transform& target, float to, float duration);
// Swings the scale by up to `punch` and back: `vibrato` swings, shrinking
// to nothing at the end; elasticity 0..1 scales the swings below the start.
Tween punchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

// From the current local position through each waypoint in turn. Time is
// shared between segments by their straight-line length.
Tween pathLocal(Transform& target, std::vector<Vec3> waypoints, float duration,
                PathMode mode = PathMode::Smooth);

Tween value(TweenOwner owner, FloatGetter get, FloatSetter set, float to, float duration);
Tween color(TweenOwner owner, ColorGetter get, ColorSetter set, Color to, float duration);
// Tweens only the alpha; the colour's other channels are read each frame.
Tween fade(TweenOwner owner, ColorGetter get, ColorSetter set, float alpha, float duration);

Tween delayedCall(float seconds, std::function<void()> callback);
Tween delayedCall(TweenOwner owner, float seconds, std::function<void()> callback);

// Control of every tween belonging to an object; each returns how many
// tweens it touched.
int pauseAll(const GameObject& target);
int resumeAll(const GameObject& target);
int rewindAll(const GameObject& target);
int killAll(const GameObject& target, bool complete = false);
int completeAll(const GameObject& target);
int pauseAll(const Transform& target);
int resumeAll(const Transform& target);
int rewindAll(const Transform& target);
int killAll(const Transform& target, bool complete = false);
int completeAll(const Transform& target);
// Tweens of the object still under control (running, paused, delayed, kept).
int aliveCount(const GameObject& target);

}  // namespace tween
}  // namespace sl
