/*
 * Holds the single list that recorded calls go into, and exposes the recorder's methods to
 * bindings by name.
 */
#include "tests/ui/ui_recorder.h"

namespace sl::test {

std::vector<std::string>& UiRecorder::calls() {
    static std::vector<std::string> all;
    return all;
}

void UiRecorder::describe(ClassBuilder<UiRecorder>& c) {
    SL_BIND(c, record);
    SL_BIND(c, recordValue);
    SL_BIND(c, ping);
    SL_BIND(c, OnPointerClick);
}

SL_REGISTER(UiRecorder);

}  // namespace sl::test
