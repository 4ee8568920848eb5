// The cream line: while the finger is held, a ray from the tube's nozzle
// (`raycastStartingPoint`) straight down finds the slime, and each frame
// with a hit adds one point of the cream spline on this object there; the
// cream stream `ps` and its sound `creamS` run from press to release.
//
// Decisions a reader may question:
// - Hit points come in world coordinates and are stored in the spline's
//   own space, with the spline set to the B-spline type, so the line is
//   soft and follows the object it lies on. One point per hit frame
//   (`pointIndex`), even where the tube stood still: the drawing smooths
//   near-duplicates out.
// - Each point's size is `radius` as given, passed as the spline's size.
// - `new_Scene`, when set, is the object of the controller whose palette
//   colours the stream in the chosen colour (new_scene::matColors); a
//   colour outside the palette keeps the stream's own, with a warning.
// - The ray has no length limit and sees only the layers of `layer`.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/particle_system.h"

class GenerateCustomSpline : public sl::Script {
public:
    static void describe(sl::ClassBuilder<GenerateCustomSpline>& c);

    sl::Ref<sl::GameObject> raycastStartingPoint;  // the tube's nozzle
    int layer = -1;                               // what the ray may hit
    sl::Ref<sl::ParticleSystem> ps;               // the cream stream
    float radius = 0.1f;
    int pointIndex = 0;  // the next spline point to write
    sl::Vec3 splinePoint;
    sl::Ref<sl::GameObject> ColParent;  // shown and hidden by the controller
    sl::Ref<sl::AudioSource> creamS;
    sl::Ref<sl::GameObject> new_Scene;  // the controller, optional

    void Update() override;

private:
    void startStream();
    void stopStream();
    void layPoint();
};
