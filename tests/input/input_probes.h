// Components that record what input delivers to them, for the input,
// gesture and harness tests. Every entry lands in inputJournal() as
// "Object.Event" or "Object.op:argument".
#pragma once

#include <string>
#include <vector>

#include "platform/script.h"

namespace sl::test {

std::vector<std::string>& inputJournal();
// The entries that start with prefix, in order.
std::vector<std::string> inputEntries(const std::string& prefix);

class InputPointerProbe : public Script {
public:
    void OnMouseDown() override { record("OnMouseDown"); }
    void OnMouseDrag() override { record("OnMouseDrag"); }
    void OnMouseUp() override { record("OnMouseUp"); }

private:
    void record(const char* what) { inputJournal().push_back(gameObject().name() + "." + what); }
};

class InputOperationProbe : public Script {
public:
    void takeText(std::string s) { record("text:" + s); }
    void takeInt(int i) { record("int:" + std::to_string(i)); }
    void takeFloat(float f) {
        lastFloat = f;
        record("float");
    }
    float lastFloat = -1;
    static void describe(ClassBuilder<InputOperationProbe>& c);

private:
    void record(const std::string& what) {
        inputJournal().push_back(gameObject().name() + "." + what);
    }
};

}  // namespace sl::test
