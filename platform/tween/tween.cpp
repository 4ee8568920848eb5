/*
 * Builds tweens and steers them through weak handles. Each factory fills a plain state record and
 * a set of links (owner, object, callbacks), and make() hands both to the current system's store,
 * which returns the id that the handle keeps. Every handle method goes back through with(), which
 * finds the tween by id again and does nothing if it has ended. The per-object functions skip
 * handles and walk the store's tweens for a game object. Nothing here advances a tween or reads
 * its start value.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/tween/tween_system.h"

namespace sl {

using namespace tween_flags;

// Single gate for all handle methods: fn runs only if the store still exists, the id is still
// found, the tween is alive and its owner has not gone. Otherwise nothing happens, which is why
// the queries below preset the answer for a dead tween before calling it.
template <class Fn>
void Tween::with(Fn fn) const {
    // The local shared pointer keeps the store alive until fn returns.
    std::shared_ptr<TweenStore> store = store_.lock();
    if (!store)
        return;
    // The index is looked up on each call and not kept in the handle; a negative one means the id
    // was not found and must not reach isAlive.
    int index = store->find(id_);
    if (index >= 0 && store->isAlive(index) && !store->ownerGone(index))
        fn(*store, index);
}

Tween& Tween::ease(Ease ease) {
    with([&](TweenStore& s, int i) { s.state(i).ease = ease; });
    return *this;
}

Tween& Tween::delay(float seconds) {
    with([&](TweenStore& s, int i) { s.state(i).delay = seconds < 0 ? 0 : seconds; });
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    with([&](TweenStore& s, int i) {
        // Any negative count becomes -1, repeat forever, and 0 becomes a single play: -3 gives -1,
        // 0 gives 1, 4 stays 4.
        s.state(i).loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s.state(i).loopType = type;
    });
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    // There is one callback slot per tween, so a second call replaces the first callback.
    with([&](TweenStore& s, int i) { s.links(i).onComplete = std::move(callback); });
    return *this;
}

Tween& Tween::unscaledTime(bool unscaled) {
    with([&](TweenStore& s, int i) {
        uint8_t& f = s.state(i).flags;
        // The bit operations promote to int, hence the cast back to the 8-bit flags; the other
        // flags are kept.
        f = static_cast<uint8_t>(unscaled ? (f | kUnscaled) : (f & ~kUnscaled));
    });
    return *this;
}

Tween& Tween::keepAfterComplete(bool keep) {
    with([&](TweenStore& s, int i) {
        uint8_t& f = s.state(i).flags;
        f = static_cast<uint8_t>(keep ? (f | kKeep) : (f & ~kKeep));
    });
    return *this;
}

void Tween::play() {
    with([](TweenStore& s, int i) { s.play(i); });
}
void Tween::pause() {
    with([](TweenStore& s, int i) { s.pause(i); });
}
void Tween::rewind() {
    with([](TweenStore& s, int i) { s.rewind(i); });
}
void Tween::restart() {
    with([](TweenStore& s, int i) { s.restart(i); });
}
void Tween::kill(bool complete) {
    with([&](TweenStore& s, int i) { s.kill(i, complete); });
}
void Tween::complete() {
    with([](TweenStore& s, int i) { s.complete(i); });
}

bool Tween::isAlive() const {
    bool alive = false;
    with([&](TweenStore&, int) { alive = true; });
    return alive;
}

bool Tween::isPlaying() const {
    bool playing = false;
    // Only these two flags are tested, so a tween still waiting out its delay counts as playing.
    with([&](TweenStore& s, int i) { playing = !(s.state(i).flags & (kPaused | kComplete)); });
    return playing;
}

bool Tween::isComplete() const {
    bool complete = false;
    with([&](TweenStore& s, int i) { complete = (s.state(i).flags & kComplete) != 0; });
    return complete;
}

// A complete tween reports its full loop count, and one that has not started reports 0. In
// between, the count comes from the time played since the delay, added to the loops already held
// in wrappedLoops. With delay 1, duration 2, elapsed 6 and wrappedLoops 0 it is floor(5 / 2) = 2.
// The duration test prevents a division by zero.
int Tween::completedLoops() const {
    int loops = 0;
    with([&](TweenStore& s, int i) {
        const TweenState& t = s.state(i);
        if (t.flags & kComplete) {
            loops = t.loops;
        } else if ((t.flags & kStarted) && t.duration > 0) {
            loops =
                t.wrappedLoops + static_cast<int>(std::floor((t.elapsed - t.delay) / t.duration));
        }
    });
    return loops;
}

namespace tween {
namespace {

Vec4 xyzw(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}

// Every factory ends here. The flag records that the tween had an owner at creation, which sets it
// apart from an ownerless delayed call. It must be set before add(), which receives the state and
// takes over the links.
Tween make(TweenState state, TweenLinks links) {
    TweenSystem& system = TweenSystem::current();
    if (links.owner)
        state.flags |= kHasOwner;
    uint64_t id = system.store().add(state, std::move(links));
    return Tween(system.weakStore(), id);
}

// Keeps only the transform's address, so callers pair it with linksOf(), which ties the tween's
// life to the game object.
TweenState onTransform(Transform& target, TweenKind kind, float duration) {
    TweenState s;
    s.kind = kind;
    s.duration = duration;
    s.transform = &target;
    return s;
}

TweenLinks linksOf(Transform& target) {
    TweenLinks l;
    l.owner.reset(&target.gameObject());
    l.object = &target.gameObject();
    return l;
}

Tween towards(Transform& target, TweenKind kind, Vec3 to, float duration) {
    TweenState s = onTransform(target, kind, duration);
    s.to = xyzw(to);
    return make(s, linksOf(target));
}

// The target value sits in the first slot whatever the axis: moveLocalY to 3 stores axis 1 and to
// = {3, 0, 0, 0}.
Tween onAxis(Transform& target, TweenKind kind, uint8_t axis, float to, float duration) {
    TweenState s = onTransform(target, kind, duration);
    s.axis = axis;
    s.to = {to, 0, 0, 0};
    return make(s, linksOf(target));
}

// What `to` holds depends on the mode: for Shortest a quaternion, with the Euler angles kept in
// `extra`; otherwise the Euler angles themselves. Code reading `to` must check rotateMode first.
Tween rotation(Transform& target, TweenKind kind, Vec3 euler, float duration, RotateMode mode) {
    TweenState s = onTransform(target, kind, duration);
    s.rotateMode = mode;
    if (mode == RotateMode::Shortest) {
        Quat q = Quat::euler(euler);
        s.to = {q.x, q.y, q.z, q.w};
        s.extra = xyzw(euler);
    } else {
        s.to = xyzw(euler);
    }
    return make(s, linksOf(target));
}

// Life and object can differ: for a component, the tween ends with that component but is listed
// under its game object. linksOf() uses the game object for both.
TweenLinks ownedBy(TweenOwner owner) {
    TweenLinks l;
    l.owner.reset(owner.life);
    l.object = owner.object;
    return l;
}

}  // namespace

Tween moveLocal(Transform& target, Vec3 to, float duration) {
    return towards(target, TweenKind::MoveLocal, to, duration);
}
Tween moveLocalX(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::MoveLocalAxis, 0, to, duration);
}
Tween moveLocalY(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::MoveLocalAxis, 1, to, duration);
}
Tween moveLocalZ(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::MoveLocalAxis, 2, to, duration);
}
Tween move(Transform& target, Vec3 to, float duration) {
    return towards(target, TweenKind::MoveWorld, to, duration);
}
Tween moveX(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::MoveWorldAxis, 0, to, duration);
}
Tween moveY(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::MoveWorldAxis, 1, to, duration);
}
Tween moveZ(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::MoveWorldAxis, 2, to, duration);
}

// Packs the arc height and the number of hops into `extra`. A count below 1 becomes 1, so there is
// always at least one hop.
static Tween hops(Transform& target, TweenKind kind, Vec3 end, float height, int jumps,
                  float duration) {
    TweenState s = onTransform(target, kind, duration);
    s.to = xyzw(end);
    s.extra = {height, static_cast<float>(jumps < 1 ? 1 : jumps), 0, 0};
    return make(s, linksOf(target));
}
Tween jumpLocal(Transform& target, Vec3 end, float height, int jumps, float duration) {
    return hops(target, TweenKind::JumpLocal, end, height, jumps, duration);
}
Tween jump(Transform& target, Vec3 end, float height, int jumps, float duration) {
    return hops(target, TweenKind::JumpWorld, end, height, jumps, duration);
}

Tween rotateLocal(Transform& target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return rotation(target, TweenKind::RotateLocal, eulerDegrees, duration, mode);
}
Tween rotate(Transform& target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return rotation(target, TweenKind::RotateWorld, eulerDegrees, duration, mode);
}
Tween rotateLocalBy(Transform& target, Vec3 eulerDegrees, float duration) {
    TweenState s = onTransform(target, TweenKind::RotateLocalBy, duration);
    // The amount goes into `extra` and `to` is left alone, because the final angles depend on
    // those the tween starts from.
    s.extra = xyzw(eulerDegrees);
    return make(s, linksOf(target));
}

Tween scale(Transform& target, Vec3 to, float duration) {
    return towards(target, TweenKind::ScaleTo, to, duration);
}
Tween scale(Transform& target, float uniform, float duration) {
    return scale(target, Vec3{uniform, uniform, uniform}, duration);
}
Tween scaleX(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::ScaleAxis, 0, to, duration);
}
Tween scaleY(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::ScaleAxis, 1, to, duration);
}
Tween scaleZ(Transform& target, float to, float duration) {
    return onAxis(target, TweenKind::ScaleAxis, 2, to, duration);
}

Tween punchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenState s = onTransform(target, TweenKind::PunchScale, duration);
    s.to = xyzw(punch);
    // At least one swing is stored, and elasticity is held to 0..1: vibrato 0 with elasticity 1.5
    // becomes {1, 1, 0, 0}.
    s.extra = {static_cast<float>(vibrato < 1 ? 1 : vibrato), clamp01(elasticity), 0, 0};
    return make(s, linksOf(target));
}

Tween pathLocal(Transform& target, std::vector<Vec3> waypoints, float duration, PathMode mode) {
    TweenState s = onTransform(target, TweenKind::PathLocal, duration);
    s.pathMode = mode;
    TweenLinks l = linksOf(target);
    // Slot 0 takes the start point when the tween starts.
    l.extras = std::make_unique<TweenExtras>();
    std::vector<Vec3>& points = l.extras->points;
    points.reserve(waypoints.size() + 1);
    // The placeholder shifts the waypoints up by one, so two waypoints make three points. An empty
    // list leaves just the start slot.
    points.push_back(Vec3{});
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    // One entry per point, start slot included, so both arrays share an index; they hold zeros for
    // now.
    l.extras->distances.assign(points.size(), 0.0f);
    return make(s, std::move(l));
}

// The accessors are only stored here, not called. They live in the separately allocated extras,
// which transform tweens other than paths do without.
Tween value(TweenOwner owner, FloatGetter get, FloatSetter set, float to, float duration) {
    TweenState s;
    s.kind = TweenKind::Float;
    s.duration = duration;
    s.to = {to, 0, 0, 0};
    TweenLinks l = ownedBy(owner);
    l.extras = std::make_unique<TweenExtras>();
    l.extras->getFloat = std::move(get);
    l.extras->setFloat = std::move(set);
    return make(s, std::move(l));
}

Tween color(TweenOwner owner, ColorGetter get, ColorSetter set, Color to, float duration) {
    TweenState s;
    s.kind = TweenKind::Color;
    s.duration = duration;
    s.to = {to.r, to.g, to.b, to.a};
    TweenLinks l = ownedBy(owner);
    l.extras = std::make_unique<TweenExtras>();
    l.extras->getColor = std::move(get);
    l.extras->setColor = std::move(set);
    return make(s, std::move(l));
}

// Only the alpha is stored, in the first slot. The accessors still handle whole colours, since the
// setter needs the other channels too.
Tween fade(TweenOwner owner, ColorGetter get, ColorSetter set, float alpha, float duration) {
    TweenState s;
    s.kind = TweenKind::Alpha;
    s.duration = duration;
    s.to = {alpha, 0, 0, 0};
    TweenLinks l = ownedBy(owner);
    l.extras = std::make_unique<TweenExtras>();
    l.extras->getColor = std::move(get);
    l.extras->setColor = std::move(set);
    return make(s, std::move(l));
}

// A tween that animates nothing: the wait is its duration and the callback sits in the ordinary
// completion slot. Calling onComplete() on the returned handle would therefore replace the
// callback.
Tween delayedCall(float seconds, std::function<void()> callback) {
    TweenState s;
    s.kind = TweenKind::Delay;
    s.ease = Ease::Linear;
    s.duration = seconds < 0 ? 0 : seconds;
    TweenLinks l;
    l.onComplete = std::move(callback);
    return make(s, std::move(l));
}

Tween delayedCall(TweenOwner owner, float seconds, std::function<void()> callback) {
    TweenState s;
    s.kind = TweenKind::Delay;
    s.ease = Ease::Linear;
    s.duration = seconds < 0 ? 0 : seconds;
    // The only difference from the ownerless form: the call now ends with its owner, and killAll()
    // or pauseAll() on the object reaches it.
    TweenLinks l = ownedBy(owner);
    l.onComplete = std::move(callback);
    return make(s, std::move(l));
}

namespace {

// Shared walk behind the per-object controls. Without a tween system it returns 0. The count is of
// tweens visited, not changed, so pausing an already paused tween still adds one.
template <class Fn>
int forEachTweenOf(const GameObject& target, Fn fn) {
    TweenSystem* system = Engine::current().system<TweenSystem>();
    if (!system)
        return 0;
    int touched = 0;
    system->store().forEachOf(&target, [&](int index) {
        fn(system->store(), index);
        ++touched;
    });
    return touched;
}

}  // namespace

int pauseAll(const GameObject& target) {
    return forEachTweenOf(target, [](TweenStore& s, int i) { s.pause(i); });
}
int resumeAll(const GameObject& target) {
    return forEachTweenOf(target, [](TweenStore& s, int i) { s.play(i); });
}
int rewindAll(const GameObject& target) {
    return forEachTweenOf(target, [](TweenStore& s, int i) { s.rewind(i); });
}
int killAll(const GameObject& target, bool complete) {
    return forEachTweenOf(target, [&](TweenStore& s, int i) { s.kill(i, complete); });
}
int completeAll(const GameObject& target) {
    return forEachTweenOf(target, [](TweenStore& s, int i) { s.complete(i); });
}
// The Transform forms act on the whole game object, so they also reach its colour, value and owned
// delayed-call tweens, not just those moving the transform.
int pauseAll(const Transform& target) {
    return pauseAll(target.gameObject());
}
int resumeAll(const Transform& target) {
    return resumeAll(target.gameObject());
}
int rewindAll(const Transform& target) {
    return rewindAll(target.gameObject());
}
int killAll(const Transform& target, bool complete) {
    return killAll(target.gameObject(), complete);
}
int completeAll(const Transform& target) {
    return completeAll(target.gameObject());
}
int aliveCount(const GameObject& target) {
    // The empty action leaves the tweens untouched; only the visit count is wanted.
    return forEachTweenOf(target, [](TweenStore&, int) {});
}

}  // namespace tween
}  // namespace sl
