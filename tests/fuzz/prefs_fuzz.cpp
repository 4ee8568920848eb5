// A preference store file: opened with the game's code (which checks it,
// and keeps a damaged one aside), its values read back and one written.
#include <filesystem>

#include "platform/prefs/preference_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    fuzz::quietLog();
    std::filesystem::path dir = fuzz::scratchDir() / "prefs";
    std::filesystem::remove_all(dir);
    fuzz::writeInput("prefs/prefs.sqlite", data, size);
    auto store = openSqlitePreferenceStore(dir);
    for (const char* key : {"a", "level", "Sound", "music", ""}) {
        store->getInt(key);
        store->getString(key);
    }
    store->setInt("fuzz", 1);
    return 0;
}
