// Screenshots survive a trip through a PNG file.
#ifdef SL_WITH_RENDER

#include "platform/render/png_file.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

// Writes a small RGBA picture to disk and reads it back, then checks that failures return false
// and explain themselves through the error string.
TEST(PngFile, WritesAndReadsBackTheSamePixels) {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    // 3 * 2 pixels of four bytes make 24. The last two have alpha 128 and 0, so colour must
    // survive even under full transparency.
    image.pixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                    10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  0};
    // Nothing here creates "sub", so writePng has to make the directory itself.
    std::filesystem::path file = test::makeTempDir("png") / "sub" / "shot.png";
    std::string error;
    ASSERT_TRUE(writePng(file, image, error)) << error;
    RgbaImage back;
    ASSERT_TRUE(readPng(file, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    // Two levels up from the file is the temporary directory itself.
    std::filesystem::remove_all(file.parent_path().parent_path());
}

TEST(PngFile, ReportsWhatWentWrong) {
    std::string error;
    RgbaImage empty;
    EXPECT_FALSE(writePng("/tmp/never.png", empty, error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);
    RgbaImage image;
    EXPECT_FALSE(readPng("/nonexistent/shot.png", image, error));
    EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
