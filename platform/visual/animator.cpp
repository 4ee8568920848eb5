/*
 * Runs a state machine over animation clips. Each frame, advance takes at most one of the
 * transitions, moves the clip time on, sends the events it crossed and writes the curves into
 * transforms. The state is tracked by name in current_ and looked up again where it is needed,
 * while time_ holds the place in its clip. play sets both, then poses the object and sends the
 * events at time zero.
 */
#include "platform/visual/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace sl {

void FieldCodec<AnimatorState>::decode(const YAML::Node& n, DecodeContext& ctx,
                                       AnimatorState& out) {
    if (!n.IsMap() || !n["name"]) {
        ctx.error(n.Mark(), "expected a state {name, clip, next, speed}, got " + describeNode(n));
        return;
    }
    out.name = n["name"].Scalar();
    if (n["next"])
        out.next = n["next"].Scalar();
    if (n["speed"])
        decodeFloat(n["speed"], ctx, out.speed, "a number");
    if (n["clip"] && n["clip"].IsScalar()) {
        auto a = ctx.loadAsset(AnimationClip::kAssetKind, n["clip"].Scalar(), n["clip"].Mark());
        // The cast gives null for an asset of another kind; a state without a clip can still be
        // entered, but it moves nothing and counts as finished.
        out.clip = std::dynamic_pointer_cast<AnimationClip>(a);
    }
}

void FieldCodec<AnimatorTransition>::decode(const YAML::Node& n, DecodeContext& ctx,
                                            AnimatorTransition& out) {
    if (!n.IsMap() || !n["to"] || !n["bool"]) {
        ctx.error(n.Mark(),
                  "expected a transition {from, to, bool, value}, got " + describeNode(n));
        return;
    }
    out.from = n["from"] ? n["from"].Scalar() : "any";
    out.to = n["to"].Scalar();
    out.boolName = n["bool"].Scalar();
    if (n["value"])
        FieldCodec<bool>::decode(n["value"], ctx, out.value);
}

void Animator::describe(ClassBuilder<Animator>& c) {
    SL_BIND(c, states);
    SL_BIND(c, transitions);
    SL_BIND(c, speed);
    c.method("Play", &Animator::play);
}

const AnimatorState* Animator::findState(const std::string& name) const {
    for (const AnimatorState& s : states) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    // A bool that was never set reads as false, so a transition with value false matches it from
    // the start.
    return it != bools_.end() && it->second;
}

void Animator::play(std::string stateName) {
    const AnimatorState* s = findState(stateName);
    if (!s) {
        log::error("Animator on \"" + gameObject().name() + "\" has no state \"" + stateName +
                   "\"");
        return;
    }
    started_ = true;
    current_ = s->name;
    time_ = 0;
    applyPose();
    // Sends only events at exactly 0; advance then starts just after 0, so they are not sent
    // twice.
    runEvents(0, 0, true);
}

bool Animator::isStateFinished() const {
    const AnimatorState* s = findState(current_);
    return !s || !s->clip || (!s->clip->loop && time_ >= s->clip->length);
}

void Animator::OnEnable() {
    // started_ stays true after the first play, so enabling again carries on from the held time.
    if (!started_ && !states.empty())
        play(states[0].name);
}

void Animator::Update() {
    advance(gameObject().engine().time().deltaTime);
}

void Animator::advance(float dt) {
    for (const AnimatorTransition& t : transitions) {
        // The t.to test keeps a transition whose bool stays set from restarting its own state
        // every frame.
        if ((t.from == "any" || t.from == current_) && t.to != current_ &&
            getBool(t.boolName) == t.value) {
            play(t.to);
            break;
        }
    }
    const AnimatorState* s = findState(current_);
    // Transitions are tested before this return, so the state can change even when dt is 0.
    if (!s || !s->clip || dt <= 0)
        return;
    const AnimationClip& clip = *s->clip;
    const float before = time_;
    float after = before + dt * speed * s->speed;
    if (clip.loop && clip.length > 0) {
        if (after >= clip.length) {
            // Wrapped: the rest of this pass, then the start of the next.
            runEvents(before, clip.length, false);
            // With length 1, time 0.9 and a step of 0.15, events in (0.9, 1] run first, then those
            // in [0, 0.05].
            after = std::fmod(after, clip.length);
            runEvents(0, after, true);
        } else {
            runEvents(before, after, false);
        }
    } else {
        after = std::min(after, clip.length);
        runEvents(before, after, false);
    }
    time_ = after;
    applyPose();
    // The test on before makes this true only on the step that reaches the end, not on each frame
    // the last pose is held.
    if (!clip.loop && time_ >= clip.length && before < clip.length && !s->next.empty())
        play(s->next);
}

void Animator::runEvents(float from, float to, bool includeFrom) {
    const AnimatorState* s = findState(current_);
    if (!s || !s->clip)
        return;
    // Copied because a message handler may call play, which overwrites current_.
    const std::string state = current_;
    for (const AnimationEvent& e : s->clip->events) {
        const bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) {
            gameObject().sendMessage(e.operation, e.argument);
            if (current_ != state)
                return;  // an event changed the state
        }
    }
}

void Animator::applyPose() {
    const AnimatorState* s = findState(current_);
    if (!s || !s->clip)
        return;
    for (const AnimationCurve& c : s->clip->curves) {
        Transform* target = c.path.empty() ? &transform() : transform().find(c.path);
        if (!target)
            continue;
        const Vec3 v = c.evaluate(time_);
        switch (c.property) {
            case AnimatedProperty::Position:
                target->setLocalPosition(v);
                break;
            case AnimatedProperty::Rotation:
                target->setLocalEulerAngles(v);
                break;
            case AnimatedProperty::Scale:
                target->setLocalScale(v);
                break;
        }
    }
}

SL_REGISTER(Animator);

}  // namespace sl
