// Files of the data folder are replaced whole or not at all.
#include "platform/content/safe_file.h"
#include "tests/content/content_test_support.h"

namespace sl::test {
namespace {

// Checks that saving a file either replaces it completely or leaves the earlier state, and that
// reading and setting aside behave at their edges. A hook that stops the save just before the
// rename stands in for a crash. Every test works in a temporary folder of its own, as GoogleTest
// builds a new fixture object for each, and the folder is removed at the end.
class ContentSafeFile : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir = makeTempDir("sl-safe-file");
};

TEST_F(ContentSafeFile, WritesAndReplacesWholeFiles) {
    std::string error;
    // The nested folder does not exist yet, so the first save also has to create it.
    auto file = dir / "nested" / "testbundle";
    ASSERT_TRUE(writeFileSafely(file, toBytes("first"), error)) << error;
    EXPECT_EQ(readText(file), "first");
    ASSERT_TRUE(writeFileSafely(file, toBytes("second, longer"), error)) << error;
    EXPECT_EQ(readText(file), "second, longer");
    // New data goes to this neighbouring name first and is renamed into place, so nothing may
    // remain there after a successful save.
    EXPECT_FALSE(std::filesystem::exists(dir / "nested" / "testbundle.partial"));
}

TEST_F(ContentSafeFile, AnInterruptedSaveLeavesNoFileAtTheFinalPath) {
    std::string error;
    auto file = dir / "testbundle";
    SafeWriteHooks crash;
    // Returning false ends the save after the data is written but before the final path is
    // touched.
    crash.beforeRename = [] { return false; };
    EXPECT_FALSE(writeFileSafely(file, toBytes("new"), error, crash));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THAT(error, ::testing::HasSubstr("interrupted"));

    // With an earlier copy, the earlier copy stays as it was.
    ASSERT_TRUE(writeFileSafely(file, toBytes("old"), error)) << error;
    EXPECT_FALSE(writeFileSafely(file, toBytes("new"), error, crash));
    EXPECT_EQ(readText(file), "old");
    // The next save replaces the leftover partial file and succeeds.
    ASSERT_TRUE(writeFileSafely(file, toBytes("newer"), error)) << error;
    EXPECT_EQ(readText(file), "newer");
}

TEST_F(ContentSafeFile, ReadsRefuseMissingAndOversizedFiles) {
    std::string error;
    EXPECT_FALSE(readWholeFile(dir / "absent", 100, error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot read"));
    writeText(dir / "big", std::string(200, 'x'));
    EXPECT_FALSE(readWholeFile(dir / "big", 100, error));
    EXPECT_THAT(error, ::testing::HasSubstr("over the limit"));
    // The limit is inclusive: 200 bytes pass a limit of 200.
    auto bytes = readWholeFile(dir / "big", 200, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(bytes->size(), 200u);
}

TEST_F(ContentSafeFile, SettingAsideMovesTheFileOutOfTheWay) {
    writeText(dir / "testbundle", "broken");
    setFileAside(dir / "testbundle");
    EXPECT_FALSE(std::filesystem::exists(dir / "testbundle"));
    // The contents are kept under the new name, so a damaged file can still be examined.
    EXPECT_EQ(readText(dir / "testbundle.broken"), "broken");
}

}  // namespace
}  // namespace sl::test
