// A flying coin: a shown copy of a scene's coin template flies to the coin
// counter, shrinks away, adds one coin to the stored balance and refreshes
// the label of whichever classic controller the scene has.
//
// Decisions a reader may question:
// - `MovePosition` is a local position set in the scene: under the
//   counter for the camera pose the scene has while its coins fly.
// - The template stays inactive in the scene; only copies fly (a shown
//   template would fly at load and pay).
// - A coin still in the air when its scene goes is lost with it.
#pragma once

#include "platform/script.h"

class CoinMove : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CoinMove>& c);

    sl::Vec3 MovePosition;

    void OnEnable() override;

private:
    sl::Routine fly();
    bool started_ = false;
};
