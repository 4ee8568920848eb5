/*
 * Stores all tweens in two parallel arrays, states_ for the numbers and links_ for owners,
 * accessors and callbacks, and advances them on update. A tween goes from its delay to start,
 * which captures the starting value, then to apply on each update, and at last to applyEnd and its
 * completion callback. Kill and completion only set flags; compact, at the beginning of the next
 * update, removes what is no longer alive. An index holds good only until that compaction, while
 * an id can be looked up at any time. Entries stay in order of rising id, so find can use a binary
 * search.
 */
#include "platform/tween/tween_store.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl {
namespace {

using namespace tween_flags;

Vec3 xyz(Vec4 v) {
    return {v.x, v.y, v.z};
}
Vec4 xyzw(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Quat asQuat(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}
Vec4 fromQuat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Color asColor(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

// A decaying oscillation that starts and ends at zero. vibrato counts the
// swings over the whole tween; elasticity scales the swings to the opposite
// side (0: never below the start value, 1: as far as forwards).
Vec3 punchOffset(Vec3 punch, float t, float vibrato, float elasticity) {
    // With vibrato 10, t = 0.025 gives a sine of 1 and an offset of 0.975 times punch; t = 0.075
    // gives -1, which elasticity 0.5 turns into -0.4625 times punch.
    float swing = std::sin(2 * kPi * vibrato * t);
    if (swing < 0)
        swing *= elasticity;
    return punch * ((1 - t) * swing);
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape its direction there,
// so neighbouring segments join smoothly.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

void TweenStore::prefetchTargets(size_t i) const {
    // The targets are scattered over the heap; asking for them a few tweens
    // early hides most of the memory latency. The owner's header (with its
    // destroyed flag and, just before it, its reference count) and the
    // transform are the only target memory the update touches. Prefetching
    // never faults, so a stale pointer is harmless here.
    const auto header = reinterpret_cast<uintptr_t>(links_[i].object);
    __builtin_prefetch(reinterpret_cast<const void*>(header));
    __builtin_prefetch(reinterpret_cast<const void*>(header - 32));
    // A transform spans a few cache lines: the pose first, the dirty flag
    // that every write checks after the cached matrix.
    const auto transform = reinterpret_cast<uintptr_t>(states_[i].transform);
    for (uintptr_t offset = 0; offset < sizeof(Transform); offset += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(transform + offset));
}

// Ids rise and new tweens go at the end, which keeps states_ sorted for find. Both arrays grow
// together, since an index must mean the same tween in each.
uint64_t TweenStore::add(const TweenState& state, TweenLinks links) {
    states_.push_back(state);
    states_.back().id = nextId_++;
    links_.push_back(std::move(links));
    return states_.back().id;
}

int TweenStore::find(uint64_t id) const {
    auto it = std::lower_bound(states_.begin(), states_.end(), id,
                               [](const TweenState& s, uint64_t v) { return s.id < v; });
    if (it == states_.end() || it->id != id)
        return -1;
    return static_cast<int>(it - states_.begin());
}

// A completed tween stays alive only with kKeep, so that it can be rewound later; a killed one
// never is.
bool TweenStore::isAlive(int index) const {
    uint8_t f = states_[index].flags;
    if (f & kKilled)
        return false;
    return !(f & kComplete) || (f & kKeep);
}

// Endless tweens are left out, as are paused, completed and ownerless ones; a tween still waiting
// in its delay counts.
int TweenStore::runningCount() const {
    int n = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        const int index = static_cast<int>(i);
        const uint8_t f = states_[i].flags;
        if (isAlive(index) && !(f & (kPaused | kComplete)) && states_[i].loops != -1 &&
            !ownerGone(index))
            ++n;
    }
    return n;
}

void TweenStore::update(float deltaTime, float unscaledDeltaTime) {
    if (needsCompaction_)
        compact();
    // Tweens added by callbacks below first advance next frame.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        int index = static_cast<int>(i);
        if (i + kPrefetchAhead < count)
            prefetchTargets(i + kPrefetchAhead);
        if (states_[i].flags & (kKilled | kComplete | kPaused))
            continue;
        try {
            advance(index, deltaTime, unscaledDeltaTime);
        } catch (const std::exception& e) {
            // A getter or setter failed (its object went missing): the tween ends.
            log::error(std::string("Tween stopped: ") + e.what());
            states_[i].flags |= kKilled;
            needsCompaction_ = true;
        }
    }
    // Callbacks run once the loop above has advanced the tweens. An earlier callback may have
    // killed a later tween in this list, so each is looked up and its flags tested just before its
    // turn.
    for (size_t k = 0; k < finished_.size(); ++k) {
        int index = find(finished_[k]);
        if (index >= 0 && !(states_[index].flags & kKilled) && !ownerGone(index))
            runCallback(index);
    }
    finished_.clear();
}

void TweenStore::advance(int index, float deltaTime, float unscaledDeltaTime) {
    if (ownerGone(index)) {
        states_[index].flags |= kKilled;
        needsCompaction_ = true;
        return;
    }
    TweenState& s = states_[index];
    // elapsed covers both the delay and the active time: with delay 1, duration 2 and loops 3 the
    // tween starts at 1 and ends once elapsed reaches 7.
    s.elapsed += (s.flags & kUnscaled) ? unscaledDeltaTime : deltaTime;
    if (s.elapsed < s.delay)
        return;
    if (!(s.flags & kStarted))
        start(index);
    const float active = s.elapsed - s.delay;
    // A duration of zero ends the tween as soon as the delay is over, even when it loops
    // endlessly, so the divisions by duration below are never reached with it.
    const bool ends = s.loops >= 0 || s.duration <= 0;
    if (ends && (s.duration <= 0 || active >= s.duration * static_cast<float>(s.loops))) {
        const uint64_t id = s.id;
        applyEnd(index);
        states_[index].flags |= kComplete;
        needsCompaction_ = true;
        finished_.push_back(id);
        return;
    }
    if (s.loops < 0 && active >= 2 * s.duration) {
        // Endless: drop whole back-and-forth pairs so elapsed keeps its precision.
        const int pairs = static_cast<int>(active / (2 * s.duration));
        s.elapsed -= static_cast<float>(pairs) * 2 * s.duration;
        s.wrappedLoops += 2 * pairs;
    }
    // With duration 2 and active 3.5, cycles is 1.75: the second play, at t = 0.75. Yoyo mirrors
    // odd cycles, giving 0.25, and the ease is applied after that, so the way back retraces the
    // way out.
    const float cycles = (s.elapsed - s.delay) / s.duration;
    const float cycle = std::floor(cycles);
    float t = cycles - cycle;
    if (s.loopType == LoopType::Yoyo && (static_cast<int64_t>(cycle) & 1))
        t = 1 - t;
    apply(index, evaluateEase(s.ease, t), t);
}

// Runs once per tween, when the delay has passed or when complete forces it, so movement during
// the delay is taken into account. rewind does not clear kStarted, so a restarted tween reuses
// this first starting value.
void TweenStore::start(int index) {
    TweenState& s = states_[index];
    TweenLinks& l = links_[index];
    s.flags |= kStarted;
    Transform* tr = s.transform;
    switch (s.kind) {
        case TweenKind::MoveLocal:
        case TweenKind::JumpLocal:
            s.from = xyzw(tr->localPosition());
            break;
        case TweenKind::MoveLocalAxis:
            s.from.x = tr->localPosition()[s.axis];
            break;
        case TweenKind::MoveWorld:
        case TweenKind::JumpWorld:
            s.from = xyzw(tr->position());
            break;
        case TweenKind::MoveWorldAxis:
            s.from.x = tr->position()[s.axis];
            break;
        case TweenKind::RotateLocal:
            // from is a quaternion in Shortest mode and Euler angles otherwise; apply must read it
            // by the same mode.
            s.from = s.rotateMode == RotateMode::Shortest ? fromQuat(tr->localRotation())
                                                          : xyzw(tr->localEulerAngles());
            break;
        case TweenKind::RotateWorld:
            s.from = s.rotateMode == RotateMode::Shortest ? fromQuat(tr->rotation())
                                                          : xyzw(tr->eulerAngles());
            break;
        case TweenKind::RotateLocalBy:
            s.from = xyzw(tr->localEulerAngles());
            // The goal is known only now: a start of 90 and a turn of 45 give 135.
            s.to = xyzw(xyz(s.from) + xyz(s.extra));
            break;
        case TweenKind::ScaleTo:
        case TweenKind::PunchScale:
            s.from = xyzw(tr->localScale());
            break;
        case TweenKind::ScaleAxis:
            s.from.x = tr->localScale()[s.axis];
            break;
        case TweenKind::Float:
            s.from.x = l.extras->getFloat();
            break;
        case TweenKind::Color: {
            Color c = l.extras->getColor();
            s.from = {c.r, c.g, c.b, c.a};
            break;
        }
        case TweenKind::Alpha:
            s.from.x = l.extras->getColor().a;
            break;
        case TweenKind::PathLocal: {
            // The point and distance lists were sized when the tween was made.
            std::vector<Vec3>& points = l.extras->points;
            std::vector<float>& distances = l.extras->distances;
            // Slot 0 is reserved for the starting position. distances holds running totals: points
            // (0,0,0), (3,0,0), (3,4,0) give 0, 3, 7.
            points[0] = tr->localPosition();
            s.from = xyzw(points[0]);
            float total = 0;
            distances[0] = 0;
            for (size_t k = 1; k < points.size(); ++k) {
                total += distance(points[k - 1], points[k]);
                distances[k] = total;
            }
            break;
        }
        case TweenKind::Delay:
            break;
    }
}

// p is the eased progress and may leave the range 0 to 1 when the ease overshoots; t is the plain
// progress, used only by the jumps.
void TweenStore::apply(int index, float p, float t) {
    const TweenState& s = states_[index];
    Transform* tr = s.transform;
    switch (s.kind) {
        case TweenKind::MoveLocal:
            tr->setLocalPosition(lerp(xyz(s.from), xyz(s.to), p));
            break;
        case TweenKind::MoveLocalAxis: {
            // The other axes are read back each time, so separate tweens can move x and y of one
            // object together.
            Vec3 v = tr->localPosition();
            v[s.axis] = lerp(s.from.x, s.to.x, p);
            tr->setLocalPosition(v);
            break;
        }
        case TweenKind::MoveWorld:
            tr->setPosition(lerp(xyz(s.from), xyz(s.to), p));
            break;
        case TweenKind::MoveWorldAxis: {
            Vec3 v = tr->position();
            v[s.axis] = lerp(s.from.x, s.to.x, p);
            tr->setPosition(v);
            break;
        }
        case TweenKind::JumpLocal:
        case TweenKind::JumpWorld: {
            // The hops follow plain time so each is a symmetric arc; the
            // travel follows the ease. A world jump hops along world y
            // whatever its parent's turn.
            Vec3 v = lerp(xyz(s.from), xyz(s.to), p);
            // With 2 jumps, t = 0.25 gives hop 0.5 and the full height, since 4 * 0.5 * 0.5 is 1;
            // at t = 1 hop is 0, so the object lands on the goal height.
            float hop = t * s.extra.y;
            hop -= std::floor(hop);
            v.y += 4 * s.extra.x * hop * (1 - hop);
            if (s.kind == TweenKind::JumpWorld)
                tr->setPosition(v);
            else
                tr->setLocalPosition(v);
            break;
        }
        case TweenKind::RotateLocal:
            if (s.rotateMode == RotateMode::Shortest) {
                if (p == 1) {
                    tr->setLocalEulerAngles(xyz(s.extra));  // reads back as given
                } else {
                    tr->setLocalRotation(slerp(asQuat(s.from), asQuat(s.to), p));
                }
            } else {
                // Euler angles are blended as plain numbers, so going from 0 to 720 makes two full
                // turns, which slerp would not.
                tr->setLocalEulerAngles(lerp(xyz(s.from), xyz(s.to), p));
            }
            break;
        case TweenKind::RotateWorld:
            if (s.rotateMode == RotateMode::Shortest) {
                tr->setRotation(slerp(asQuat(s.from), asQuat(s.to), p));
            } else {
                tr->setEulerAngles(lerp(xyz(s.from), xyz(s.to), p));
            }
            break;
        case TweenKind::RotateLocalBy:
            tr->setLocalEulerAngles(lerp(xyz(s.from), xyz(s.to), p));
            break;
        case TweenKind::ScaleTo:
            tr->setLocalScale(lerp(xyz(s.from), xyz(s.to), p));
            break;
        case TweenKind::ScaleAxis: {
            Vec3 v = tr->localScale();
            v[s.axis] = lerp(s.from.x, s.to.x, p);
            tr->setLocalScale(v);
            break;
        }
        case TweenKind::PunchScale:
            tr->setLocalScale(xyz(s.from) + punchOffset(xyz(s.to), p, s.extra.x, s.extra.y));
            break;
        case TweenKind::Float:
            links_[index].extras->setFloat(lerp(s.from.x, s.to.x, p));
            break;
        case TweenKind::Color:
            links_[index].extras->setColor(lerp(asColor(s.from), asColor(s.to), p));
            break;
        case TweenKind::Alpha: {
            // Reads the current colour so that only alpha changes and red, green and blue set
            // elsewhere are kept.
            Color c = links_[index].extras->getColor();
            c.a = lerp(s.from.x, s.to.x, p);
            links_[index].extras->setColor(c);
            break;
        }
        case TweenKind::PathLocal:
            tr->setLocalPosition(pathPoint(index, p));
            break;
        case TweenKind::Delay:
            break;
    }
}

// Bypasses the ease, so the final value does not depend on it. Yoyo with loops 2 ends at 0, with
// loops 3 at 1; an endless tween forced to complete goes to 1.
void TweenStore::applyEnd(int index) {
    const TweenState& s = states_[index];
    // An even number of back-and-forth plays ends where it began.
    bool endsAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    float p = endsAtStart ? 0.0f : 1.0f;
    apply(index, p, p);
}

Vec3 TweenStore::pathPoint(int index, float p) const {
    const TweenExtras& path = *links_[index].extras;
    const std::vector<Vec3>& pts = path.points;
    const std::vector<float>& distances = path.distances;
    const size_t last = pts.size() - 1;
    if (p == 1 || last == 0)
        return pts[last];
    if (p == 0)
        return pts[0];
    const float total = distances[last];
    if (total <= 0)
        return pts[last];
    // Time is spread over the segments by their straight-line length; an
    // ease that overshoots carries on along the first or last segment.
    const float d = p * total;
    // For running totals 0, 3, 7 and p = 0.5, d is 3.5, so k becomes 1 and local is 0.5 / 4 =
    // 0.125.
    size_t k = 0;
    while (k + 1 < last && distances[k + 1] <= d)
        ++k;
    const float segment = distances[k + 1] - distances[k];
    const float local = segment > 0 ? (d - distances[k]) / segment : 1.0f;
    if (states_[index].pathMode == PathMode::Linear)
        return lerp(pts[k], pts[k + 1], local);
    // At either end of the path the end point stands in for the neighbour that does not exist.
    const Vec3& before = pts[k == 0 ? 0 : k - 1];
    const Vec3& after = pts[std::min(k + 2, last)];
    return catmullRom(before, pts[k], pts[k + 1], after, local);
}

void TweenStore::runCallback(int index) {
    TweenLinks& l = links_[index];
    if (!l.onComplete)
        return;
    // Moved or copied out: the callback may add tweens and so move the arrays.
    std::function<void()> fn =
        (states_[index].flags & kKeep) ? l.onComplete : std::move(l.onComplete);
    if (auto* component = dynamic_cast<Component*>(l.owner.get())) {
        engine_.guarded(*component, "tween completion", fn);
        return;
    }
    try {
        fn();
    } catch (const std::exception& e) {
        log::error(std::string("tween completion: ") + e.what());
    }
}

void TweenStore::play(int index) {
    if (!(states_[index].flags & kComplete))
        states_[index].flags &= ~kPaused;
}

void TweenStore::pause(int index) {
    if (!(states_[index].flags & kComplete))
        states_[index].flags |= kPaused;
}

// kStarted stays set, so from keeps its first value, and clearing elapsed makes the delay run
// again. A tween that has not started has no captured value to write back, hence the test.
void TweenStore::rewind(int index) {
    TweenState& s = states_[index];
    if ((s.flags & kStarted) && !ownerGone(index))
        apply(index, 0, 0);
    s.elapsed = 0;
    s.wrappedLoops = 0;
    s.flags = static_cast<uint8_t>((s.flags & ~kComplete) | kPaused);
}

// rewind must come first: it clears kComplete, without which play would do nothing, and sets
// kPaused, which play then lifts.
void TweenStore::restart(int index) {
    rewind(index);
    play(index);
}

void TweenStore::kill(int index, bool completeFirst) {
    if (completeFirst)
        complete(index);
    states_[index].flags |= kKilled;
    needsCompaction_ = true;
}

// Jumps to the end and runs the callback at once, not through finished_. kComplete is set before
// the callback, so a nested complete on the same tween returns early.
void TweenStore::complete(int index) {
    if (!isAlive(index) || (states_[index].flags & kComplete) || ownerGone(index))
        return;
    if (!(states_[index].flags & kStarted))
        start(index);
    applyEnd(index);
    states_[index].flags = static_cast<uint8_t>((states_[index].flags | kComplete) & ~kPaused);
    needsCompaction_ = true;
    runCallback(index);
}

// Completion callbacks are not run. Tweens whose owner is gone are skipped before object is read,
// since that pointer may be stale.
void TweenStore::killInScene(const SceneInfo& scene) {
    for (size_t i = 0; i < states_.size(); ++i) {
        int index = static_cast<int>(i);
        if (!isAlive(index) || ownerGone(index))
            continue;
        const GameObject* o = links_[i].object;
        if (o && o->scene() == &scene) {
            states_[i].flags |= kKilled;
            needsCompaction_ = true;
        }
    }
}

// Moves the living entries forward in order, in both arrays, so ids stay sorted. Flags are tested
// here afresh, so a completed tween that was rewound in the meantime survives.
void TweenStore::compact() {
    needsCompaction_ = false;
    size_t out = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!isAlive(static_cast<int>(i)))
            continue;
        if (out != i) {
            states_[out] = states_[i];
            links_[out] = std::move(links_[i]);
        }
        ++out;
    }
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(out), states_.end());
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(out), links_.end());
}

}  // namespace sl
