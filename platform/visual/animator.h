// Plays keyframed animation states on an object.
//
//   - Animator:
//       states:
//         - {name: "Idle", clip: "animations/idle"}
//         - {name: "Jump", clip: "animations/jump", next: "Idle", speed: 1.5}
//       transitions:
//         - {from: "Idle", to: "Jump", bool: "jumping", value: true}
//         - {from: "any", to: "Idle", bool: "jumping", value: false}
//
// The first state plays when the animator is first enabled. A state whose
// clip does not loop holds its last pose at the end, or moves to `next`.
// Each frame, the first transition whose bool has the given value and
// whose `from` matches the current state ("any" matches all) moves to its
// `to` state, unless that is already playing. Moving to a state plays it
// from the start. A disabled animator holds its pose.
//
// Playback uses game time; events crossed during a frame run in order,
// each at most once per pass.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/list.h"
#include "platform/core/script.h"
#include "platform/visual/animation_clip.h"

namespace sl {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    std::string next;
    float speed = 1;
};

struct AnimatorTransition {
    std::string from = "any";
    std::string to;
    std::string boolName;
    bool value = true;
};

template <>
struct FieldCodec<AnimatorState> : PlainCopy<AnimatorState> {
    static std::string typeName() { return "state {name, clip, next, speed}"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, AnimatorState& out);
};
template <>
struct FieldCodec<AnimatorTransition> : PlainCopy<AnimatorTransition> {
    static std::string typeName() { return "transition {from, to, bool, value}"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, AnimatorTransition& out);
};

class Animator : public Script {
public:
    static void describe(ClassBuilder<Animator>& c);

    List<AnimatorState> states;
    List<AnimatorTransition> transitions;
    float speed = 1;

    // Plays a state from the start; an unknown name logs an error.
    void play(std::string stateName);
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    const std::string& currentState() const { return current_; }
    // Seconds into the current state's clip.
    float stateTime() const { return time_; }
    bool isStateFinished() const;

    // Advances by dt game seconds (the engine calls it each frame).
    void advance(float dt);

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* findState(const std::string& name) const;
    void applyPose();
    void runEvents(float from, float to, bool includeFrom);

    std::map<std::string, bool, std::less<>> bools_;
    std::string current_;
    float time_ = 0;
    bool started_ = false;
};

}  // namespace sl
