// A decoration emitter (glitter, beads, stars) under the slime; `fill` is
// how much of the slime it covers, 0 to 1.
#pragma once

#include "platform/script.h"

class DecorationSpawner : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DecorationSpawner>& c);

    float fill = 0;
    int maxPieces = 200;

    void setFill(float value) { fill = value < 0 ? 0 : (value > 1 ? 1 : value); }
    int pieceCount() const { return static_cast<int>(fill * static_cast<float>(maxPieces) + 0.5f); }
};
