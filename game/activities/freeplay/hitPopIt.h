// The pop-it board: every bubble a finger touches pops, with a pop sound.
// Each frame a finger is down, one ray per finger goes from the main camera
// through it; a hit on an object tagged "pop" runs that bubble's blend
// shape 0 to 99 over ten frames and switches its collider off, so a bubble
// pops once.
//
// Decisions a reader may question:
// - The gate is "any finger down, or mouse button 0 held", not the primary
//   pointer alone: the engine keeps the first finger primary until it
//   lifts, so a second finger left on the board after the first lifted
//   would otherwise pop nothing, and every finger on the board should pop.
// - With no touches (a mouse in the window) the pointer itself casts the ray.
// - A "pop" object without a skinned mesh is skipped with a warning: there
//   is nothing to run, and its collider stays on.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/renderers.h"

class hitPopIt : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hitPopIt>& c);

    sl::Ref<sl::AudioSource> popS;

    void Update() override;

    static constexpr float kReach = 100.0f;

private:
    void popUnder(sl::Vec2 screenPoint);
    sl::Routine pop(sl::Ref<sl::SkinnedMeshRenderer> bubble);
};
