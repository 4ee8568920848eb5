#include "tests/input/input_probes.h"

namespace sl::test {

std::vector<std::string>& inputJournal() {
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> inputEntries(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : inputJournal()) {
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    }
    return out;
}

void InputOperationProbe::describe(ClassBuilder<InputOperationProbe>& c) {
    c.method("takeText", &InputOperationProbe::takeText);
    c.method("takeInt", &InputOperationProbe::takeInt);
    c.method("takeFloat", &InputOperationProbe::takeFloat);
}

static const bool pointerRegistered = registerClass<InputPointerProbe>("InputPointerProbe");
static const bool operationRegistered = registerClass<InputOperationProbe>("InputOperationProbe");

}  // namespace sl::test
