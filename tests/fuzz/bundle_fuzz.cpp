// Bundle bytes, decoded as they come and again with the header's payload
// length and checksum rewritten to match, so that mutations get past those
// checks to the entries. Every decoded file is built into an object and
// destroyed.
#include <cstring>
#include <vector>

#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void buildEvery(sl::Engine& engine, std::span<const uint8_t> bytes) {
    std::string error;
    auto files = sl::decodeBundle(bytes, 1 << 20, error);
    if (!files)
        return;
    std::vector<std::string> paths;
    for (const auto& f : *files)
        paths.push_back(f.path);
    sl::AssetBundle bundle(engine, "fuzzed", std::move(*files));
    for (const std::string& p : paths) {
        if (sl::GameObject* o = bundle.instantiate(p))
            engine.destroy(o);
    }
    engine.runFrames(1);
    bundle.unload();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    fuzz::quietLog();
    static std::unique_ptr<Engine> engine = fuzz::makeEngine("scenes: []\n");
    buildEvery(*engine, {data, size});
    if (size >= kBundleHeaderSize) {
        std::vector<uint8_t> fixed(data, data + size);
        uint64_t length = size - kBundleHeaderSize;
        uint64_t checksum = fnv1a64(std::span(fixed).subspan(kBundleHeaderSize));
        std::memcpy(fixed.data() + 16, &length, 8);
        std::memcpy(fixed.data() + 24, &checksum, 8);
        buildEvery(*engine, fixed);
    }
    return 0;
}
