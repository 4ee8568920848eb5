/*
 * Ties the slime's sound to the finger by polling press and release each frame; a press leaves an
 * already running sound alone, and an unset source is skipped.
 */
#include "game/activities/gold/goldSimulation.h"

#include "game/activities/gold/gold_pieces.h"
#include "platform/input/input.h"

void goldSimulation::describe(sl::ClassBuilder<goldSimulation>& c) {
    SL_BIND(c, slimeS);
}

void goldSimulation::OnEnable() {
    gold::stopBackgroundMusic("goldSimulation");
}

void goldSimulation::Update() {
    if (sl::Input::getMouseButtonDown(0))
        gold::playUnlessPlaying(slimeS.get());
    if (sl::Input::getMouseButtonUp(0))
        gold::stopSound(slimeS.get());
}

SL_REGISTER(goldSimulation);
