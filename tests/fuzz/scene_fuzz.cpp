// Scene text: parsed, built, put live and run for three frames. Nothing may
// crash; errors are reported and the scene loads what it can.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    fuzz::quietLog();
    static std::unique_ptr<Engine> engine = fuzz::makeEngine(
        "scenes:\n  - {name: \"Fuzzed\", file: fuzzed.yaml}\n  - {name: \"Empty\", file: "
        "empty.yaml}\n");
    static bool once = [] {
        std::ofstream(fuzz::scratchDir() / "content" / "scenes" / "empty.yaml") << "objects: []\n";
        return true;
    }();
    (void)once;
    fuzz::writeInput("content/scenes/fuzzed.yaml", data, size);
    if (engine->scenes().loadNow("Fuzzed"))
        engine->runFrames(3);
    engine->scenes().loadNow("Empty");
    engine->runFrames(1);
    return 0;
}
