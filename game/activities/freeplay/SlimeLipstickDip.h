// The lipstick dip: the player pulls a lipstick up and down through the
// slime pot; its slime coating (blend shape 0 of the current coat) grows
// on every frame the lipstick rises, by its height times `factor`. At full
// coating bubbles burst out, the slime sound stops, and 3 s later the next
// lipstick of the cycle is stored and the scene starts again. The scene's
// drag (FingerDrag, before this script on the lipstick) moves it; this
// script then keeps it inside its box.
//
// Decisions a reader may question:
// - The growth adds the lipstick's world height, not the rise, on each
//   rising frame (so it depends on the frame rate; yMin and factor are
//   above 0 so it never shrinks). A lipstick resting above 0.1 grows once
//   on the first frame, since the previous height starts at 0.1.
// - The previous height is kept as the box clamps it: a finger pushing the
//   lipstick below the floor would otherwise count the clamp's lift back to
//   the floor as a rise, and lowering would grow the coating.
// - A stored lipstick number outside the cycle reads as the first one.
// - The bubbles' own sound, when their object carries one, plays with them.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"

class SlimeLipstickDip : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimeLipstickDip>& c);

    float xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;  // world box
    sl::Vec3 pos;
    bool isBlend = false;
    sl::List<sl::Ref<sl::SkinnedMeshRenderer>> blend;  // one coat per lipstick
    int counter = 0;
    float factor = 0;  // coating per unit of height, per rising frame
    float previousPosy = 0.1f;
    float previousBlendValue = 0;
    sl::Ref<sl::ParticleSystem> bubbleFx;
    sl::Ref<sl::AudioSource> slimeS;

    void Start() override;
    void Update() override;
    void home();

private:
    sl::SkinnedMeshRenderer* coat() const;
    sl::Routine nextLipstick();
};
