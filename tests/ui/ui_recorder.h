// A script that records the calls bindings make to it, for the UI tests.
#pragma once

#include <string>
#include <vector>

#include "platform/script.h"

namespace sl::test {

class UiRecorder : public Script {
public:
    static void describe(ClassBuilder<UiRecorder>& c);
    static std::vector<std::string>& calls();

    void record(std::string what) { calls().push_back(what); }
    void recordValue(Value v) { calls().push_back("value:" + v.describe()); }
    void ping() { calls().push_back("ping"); }
    void OnPointerClick() { calls().push_back("pointer-click:" + gameObject().name()); }
};

}  // namespace sl::test
