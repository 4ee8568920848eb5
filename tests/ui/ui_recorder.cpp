#include "tests/ui/ui_recorder.h"

namespace sl::test {

std::vector<std::string>& UiRecorder::calls() {
    static std::vector<std::string> all;
    return all;
}

void UiRecorder::describe(ClassBuilder<UiRecorder>& c) {
    c.method("record", &UiRecorder::record);
    c.method("recordValue", &UiRecorder::recordValue);
    c.method("ping", &UiRecorder::ping);
    c.method("OnPointerClick", &UiRecorder::OnPointerClick);
}

static const bool registered = registerClass<UiRecorder>("UiRecorder");

}  // namespace sl::test
