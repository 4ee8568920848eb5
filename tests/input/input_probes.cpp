/*
 * Holds the one journal that the probe components write to and the tests read back, and makes the
 * probes and their operations known to the engine.
 */
#include "tests/input/input_probes.h"

namespace sl::test {

std::vector<std::string>& inputJournal() {
    // Shared by the whole process, so each fixture that uses it clears it first.
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> inputEntries(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : inputJournal()) {
        // Searching from position 0 backwards can match at the start alone.
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    }
    return out;
}

void InputOperationProbe::describe(ClassBuilder<InputOperationProbe>& c) {
    SL_BIND(c, takeText);
    SL_BIND(c, takeInt);
    SL_BIND(c, takeFloat);
}

SL_REGISTER(InputPointerProbe);
SL_REGISTER(InputOperationProbe);

}  // namespace sl::test
