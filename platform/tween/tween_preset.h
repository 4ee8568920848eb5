// A tween set up in scene data ("TweenPreset"): one animation of its own
// object, with an id, that plays by itself (autoplay) or when a script or a
// binding asks, and calls operations by name when it completes.
//
// A preset's tween is made once, paused unless autoplay, and kept after it
// completes, so it can be rewound and played again: play resumes a paused
// preset and does nothing on a completed one; restart rewinds, then plays.
// Operations callable by name (messages reach every preset of the object,
// each acting only if the id matches):
//   Play, Restart, Rewind, Pause           this preset
//   PlayById, RestartById, RewindById, PauseById (text id)
// Scripts use the static helpers to act on all presets of an object, or on
// those with one id: TweenPreset::playOn(object, "move_1").
// docs/tweens.md documents the fields with an example.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_fields.h"

namespace sl {

class TweenPreset : public Component {
public:
    static void describe(ClassBuilder<TweenPreset>& c);

    TweenPresetKind kind = TweenPresetKind::LocalMove;
    std::string id;
    Vec3 to{};
    float value = 0;
    Color color{};
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    bool autoplay = true;
    bool unscaledTime = false;
    RotateMode rotateMode = RotateMode::Shortest;
    float jumpHeight = 1;
    int jumps = 1;
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vec3> waypoints;
    PathMode pathMode = PathMode::Smooth;
    std::vector<TweenBinding> onComplete;

    void Awake() override { ensureTween(); }
    void OnDestroy() override { tween_.kill(); }

    void play();
    void restart();
    void rewind();
    void pause();
    void playById(std::string wanted);
    void restartById(std::string wanted);
    void rewindById(std::string wanted);
    void pauseById(std::string wanted);

    bool isPlaying() const { return tween_.isPlaying(); }
    bool isComplete() const { return tween_.isComplete(); }

    // On every preset of the object, or only those with that id (empty: all).
    // Each returns how many presets it reached.
    static int playOn(GameObject& object, std::string_view id = {});
    static int restartOn(GameObject& object, std::string_view id = {});
    static int rewindOn(GameObject& object, std::string_view id = {});
    static int pauseOn(GameObject& object, std::string_view id = {});

private:
    void ensureTween();
    Tween makeTween();
    void runBindings();

    Tween tween_;
    bool made_ = false;
};

}  // namespace sl
