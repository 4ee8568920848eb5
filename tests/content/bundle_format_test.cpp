// The asset-bundle format and the packer: what goes in comes out, and every
// kind of damaged bundle is refused with a reason.
#include <cstdio>
#include <filesystem>

#include "platform/content/bundle_format.h"
#include "platform/content/bundle_packer.h"
#include "tests/content/content_test_support.h"

namespace sl::test {
namespace {

// Checks the bundle format from both sides: encoded files decode to the same paths and bytes, and
// damaged data or bad paths are refused with a matching reason. The sample built here is the
// starting point for the decoding tests, which either read it as it is or spoil a fresh copy. The
// packer is then tested on top of the format, first as a function and then through the
// command-line program, by decoding the file it wrote.
std::vector<uint8_t> sampleBundle() {
    std::string error;
    // The samples include an empty file and one with a zero byte. The length 3 is passed for the
    // latter because a string made from a plain literal would end at its first byte.
    auto bytes = encodeBundle({{"BundledObject.yaml", "object: {name: A}\n"},
                               {"props/empty.bin", ""},
                               {"props/bytes.bin", std::string("\0\1\2", 3)}},
                              error);
    EXPECT_TRUE(bytes) << error;
    // A failed encoding is reported above and gives an empty vector here, so the caller never
    // reads an optional without a value.
    return bytes.value_or(std::vector<uint8_t>{});
}

TEST(BundleFormat, DecodesWhatWasEncoded) {
    std::vector<uint8_t> bytes = sampleBundle();
    std::string error;
    // The limit of 1 << 20 is one mebibyte, far above the size of the sample, so it plays no part
    // here.
    auto files = decodeBundle(bytes, 1 << 20, error);
    ASSERT_TRUE(files) << error;
    ASSERT_EQ(files->size(), 3u);
    EXPECT_EQ((*files)[0].path, "BundledObject.yaml");
    EXPECT_EQ((*files)[0].data, "object: {name: A}\n");
    EXPECT_EQ((*files)[1].data, "");
    EXPECT_EQ((*files)[2].data, std::string("\0\1\2", 3));
}

// Applies one kind of damage per case and looks for a word of the reason, so a bundle refused on
// the wrong grounds fails too. For example, a bundle that lost its last byte must be reported as
// truncated, not as a checksum mismatch.
TEST(BundleFormat, RefusesDamagedBundles) {
    struct Case {
        const char* what;
        // Changes the bytes in place. The case about the size limit leaves them alone and lowers
        // the limit instead.
        std::function<void(std::vector<uint8_t>&)> damage;
        uint64_t limit;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut short", [](auto& b) { b.pop_back(); }, 1 << 20, "truncated"},
        {"header only", [](auto& b) { b.resize(kBundleHeaderSize); }, 1 << 20, "truncated"},
        {"shorter than a header", [](auto& b) { b.resize(10); }, 1 << 20, "header"},
        {"a payload byte flipped", [](auto& b) { b[kBundleHeaderSize + 6] ^= 0x20; }, 1 << 20,
         "checksum"},
        {"another version", [](auto& b) { b[8] = 2; }, 1 << 20, "version 2"},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, 1 << 20, "magic"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, 1 << 20, "trailing"},
        {"over the size limit", [](auto&) {}, 40, "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that damage from one case does not reach the next.
        std::vector<uint8_t> bytes = sampleBundle();
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(decodeBundle(bytes, c.limit, error));
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
    }
}

TEST(BundleFormat, RefusesBadPathsWhenPacking) {
    // The refused forms are an empty path, an absolute one, parent steps, a backslash, an empty
    // segment and a leading dot segment. Paths in a bundle stay relative, with one spelling for
    // each file.
    for (std::string path : {"", "/etc/passwd", "a/../b", "..", "a\\b", "a//b", "./a"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(encodeBundle({{path, "x"}}, error));
        EXPECT_THAT(error, ::testing::HasSubstr("invalid path"));
    }
    std::string error;
    // The contents differ on purpose: the path alone makes the two entries clash.
    EXPECT_FALSE(encodeBundle({{"a.yaml", "1"}, {"a.yaml", "2"}}, error));
    EXPECT_THAT(error, ::testing::HasSubstr("twice"));
}

TEST(BundleFormat, PathsInsideBundleComeFromBelowResources) {
    EXPECT_EQ(bundlePathFor("resources/BundledObject.yaml"), "BundledObject.yaml");
    EXPECT_EQ(bundlePathFor("/x/resources/props/Cup.yaml"), "props/Cup.yaml");
    // With several resources folders in a path, the last one counts.
    EXPECT_EQ(bundlePathFor("/x/resources/a/resources/b.yaml"), "b.yaml");
    // Without a resources folder, only the file name is kept.
    EXPECT_EQ(bundlePathFor("/tmp/loose/Thing.yaml"), "Thing.yaml");
}

TEST(BundleFormat, PackerWritesADecodableBundleOrNothing) {
    auto dir = makeTempDir("sl-pack");
    auto source = fixtureDir("content") / "bundle";
    std::ostringstream report, err;
    EXPECT_EQ(packBundle(dir / "out.bundle", {source / "BundledObject.yaml", source / "Other.yaml"},
                         report, err),
              0)
        << err.str();
    std::string error;
    auto bytes = toBytes(readText(dir / "out.bundle"));
    auto files = decodeBundle(bytes, 1 << 20, error);
    ASSERT_TRUE(files) << error;
    // An ASSERT, because the lines below index the second file.
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ((*files)[1].path, "Other.yaml");
    EXPECT_EQ((*files)[1].data, readFixture("Other.yaml"));
    // The reported size is that of the finished bundle file, not the sum of its inputs.
    EXPECT_THAT(report.str(), ::testing::HasSubstr(std::to_string(bytes.size()) + " bytes"));

    EXPECT_EQ(packBundle(dir / "missing.bundle", {source / "NoSuchFile.yaml"}, report, err), 1);
    // A failed run must leave no output, so that nobody picks up an incomplete bundle.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.bundle"));
    // Giving the same source twice produces the same path inside the bundle twice, which the
    // encoder refuses.
    EXPECT_EQ(packBundle(dir / "twice.bundle", {source / "Other.yaml", source / "Other.yaml"},
                         report, err),
              1);
    EXPECT_FALSE(std::filesystem::exists(dir / "twice.bundle"));
    std::filesystem::remove_all(dir);
}

TEST(BundleFormat, SquishlabPacksFromTheCommandLine) {
    auto dir = makeTempDir("sl-pack-cli");
    auto source = fixtureDir("content") / "bundle";
    // popen hands back only standard output, so the error stream is joined to it. Messages from a
    // failed run then appear in the test's output.
    std::string cmd = sl::binaryDir().string() + "/squishlab --pack-bundle " +
                      (dir / "cli.bundle").string() + " " +
                      (source / "BundledObject.yaml").string() + " " +
                      (source / "content_remote_room.yaml").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p))
        output += buffer;
    // All output is read before this call, which waits for the program to end. A status of 0 means
    // a normal exit with code 0.
    int status = pclose(p);
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, ::testing::HasSubstr("packed 2 file(s)"));
    std::string error;
    auto files = decodeBundle(toBytes(readText(dir / "cli.bundle")), 1 << 20, error);
    ASSERT_TRUE(files) << error;
    EXPECT_EQ((*files)[1].path, "content_remote_room.yaml");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::test
