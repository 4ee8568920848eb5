// Play-script text, read and checked as `squishlab --check` does.
#include "platform/harness/play_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sl::fuzz::quietLog();
    sl::checkPlayScript(sl::fuzz::writeInput("fuzzed.play", data, size));
    return 0;
}
