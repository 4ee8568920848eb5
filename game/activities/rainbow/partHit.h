// The lighter's flame melting the lipstick: on the flame's particle
// system, each particle that hits the chosen lipstick raises this flame's
// own counter (up to 100) and sets the lipstick's melt blend shape to it.
// At 10 the melted fluid shows; at 91 the lipstick counts as melted.
//
// Decisions a reader may question:
// - Only hits on "lipstick" + the chosen number count: the flame also
//   meets the bowl and the table, which have no melt shape.
// - The counter belongs to this flame (one per scene), not to the class.
#pragma once

#include "platform/script.h"

class rainbowScene;

class partHit : public sl::Script {
public:
    static void describe(sl::ClassBuilder<partHit>& c);

    sl::Ref<rainbowScene> scene;        // whose paintVal names the lipstick
    sl::Ref<sl::GameObject> colorPart;  // the melted fluid, hidden until 10 hits
    int count = 0;

    void OnParticleCollision(sl::GameObject* other) override;

private:
    bool fluidShown_ = false;
};
