// Turns an object (the gold face-powder box) while a finger drags over
// it: the pointer's horizontal movement turns it about its local down
// axis, the vertical movement about its local up axis, each by
// delta x `speed` x 0.017453292 degrees. A sound plays while it moves.
//
// Decisions a reader may question:
// - The two turns share one axis with opposite signs, so a diagonal drag
//   turns less than a straight one: that is the behaviour kept.
// - The pointer deltas are the input's "Mouse X" / "Mouse Y" axes
//   (pixels x 0.1), so the turn per frame follows the finger, not time.
// - Without a sound source in the scene the script adds one with `clip`.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/script.h"

class GearRotation : public sl::Script {
public:
    static void describe(sl::ClassBuilder<GearRotation>& c);

    bool isOnDragSound = false;
    float speed = 2000;
    sl::Ref<sl::AudioSource> audioSource;
    std::shared_ptr<sl::AudioClip> clip;

    void Awake() override;
    void OnMouseDrag() override;
    void OnCollisionEnter(const sl::Collision&) override;
};
