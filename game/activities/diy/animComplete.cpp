/*
 * Swaps one set of machine parts for the next by index, taking the part lists from the pressScript
 * component and the index from its static slimeVal. ResetAnim first hides what shows at that
 * index, then decides from the same value whether to advance or to close the machine.
 */
#include "game/activities/diy/animComplete.h"

#include "game/activities/diy/pressScript.h"
#include "game/shell/shell_helpers.h"

using namespace sl;

void animComplete::describe(ClassBuilder<animComplete>& c) {
    SL_BIND(c, slimeCut);
    SL_BIND(c, ResetAnim);
}

void animComplete::ResetAnim() {
    GameObject* machineObject = find("MainScript");
    pressScript* machine = machineObject ? machineObject->getComponent<pressScript>() : nullptr;
    if (!machine) {
        log::warning("animComplete: no pressScript on \"MainScript\"; nothing to reset");
        return;
    }
    const int v = pressScript::slimeVal;
    setActiveAt(machine->handle, v, false, "animComplete");
    setActiveAt(machine->knife, v, false, "animComplete");
    setActiveIfPresent(machine->cutBtn, false, "animComplete");
    setActiveIfPresent(machine->pressBtn, true, "animComplete");
    if (v < 2) {
        pressScript::slimeVal = v + 1;
        setActiveAt(machine->slimeP, v + 1, true, "animComplete");
        setActiveAt(machine->handle, v + 1, true, "animComplete");
        if (AudioSource* sound = slimeCut.get())
            sound->stop();
    } else {
        // With v at 2 the handle hidden above is shown again at the same index, because slimeVal
        // stays 2.
        setActiveAt(machine->handle, v, true, "animComplete");
        setActiveAt(machine->knife, 3, true, "animComplete");
        setActiveIfPresent(machine->pressBtn, false, "animComplete");
    }
}

SL_REGISTER(animComplete);
