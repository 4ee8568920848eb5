// `squishlab --screenshot` renders offscreen without any display and
// writes pictures that show the scene: checked by colour regions, not by
// comparing pixels, so other drivers pass too.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include <set>

#include "tests/render/render_process_support.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

class ScreenshotProcess : public ::testing::Test {
protected:
    void SetUp() override { dir = sl::test::makeTempDir("screenshots"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the Showcase fixture with the given extra arguments, with no
    // display reachable.
    ProcessResult run(const std::string& args) {
        return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + squishlab() +
                          " --content-dir " + sl::test::fixtureDir("render").string() +
                          " --scene Showcase --data-dir " + (dir / "data").string() + " " + args);
    }
    RgbaImage read(const std::string& name) {
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(readPng(dir / name, image, error)) << error;
        return image;
    }

    std::filesystem::path dir;
};

TEST_F(ScreenshotProcess, RendersTheSceneOffscreenWithoutADisplay) {
    ProcessResult r = run("--screenshot " + (dir / "out.png").string() + " --at 1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("video driver offscreen"), std::string::npos) << r.output;
    RgbaImage image = read("out.png");
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);

    // Not blank: a lit scene has many shades.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4 * 97)
        colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    // The red box stands at the centre of the screen.
    Region centre{340, 620, 380, 660};
    EXPECT_GT(countPixels(image, centre, isReddish), 1200) << "of 1600 around the centre";
    // The label "SQUISH" is white text 420 px below the middle; the band
    // under it is plain background.
    Region label{60, 1280 - 640 + 420 - 70, 660, 1280 - 640 + 420 + 70};
    Region below{60, 1160, 660, 1280};
    int textPixels = countPixels(image, label, isNearWhite);
    EXPECT_GT(textPixels, 3000);
    EXPECT_LT(textPixels, 40000) << "glyphs, not a white box";
    EXPECT_EQ(countPixels(image, below, isNearWhite), 0);
}

TEST_F(ScreenshotProcess, SeveralPicturesAtTheirTimesAndAtTheWindowSize) {
    ProcessResult r = run("--window 360x640 --screenshot " + (dir / "a.png").string() +
                          " --at 0.5 --screenshot " + (dir / "b.png").string() + " --at 2");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("a.png at 0.5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("b.png at 2.0"), std::string::npos) << r.output;
    for (const char* name : {"a.png", "b.png"}) {
        RgbaImage image = read(name);
        EXPECT_EQ(image.width, 360) << name;
        EXPECT_EQ(image.height, 640) << name;
        EXPECT_GT(countPixels(image, {170, 310, 190, 330}, isReddish), 300) << name;
    }
    // The run stops after the last picture: 2 s of 60 frames a second.
    EXPECT_NE(r.output.find("Screenshot"), std::string::npos);
}

TEST_F(ScreenshotProcess, WithoutADisplayPlayingSaysWhatToRunInstead) {
    ProcessResult r = run("--seconds 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no display to open a window on"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    EXPECT_NE(r.output.find("--screenshot out.png --at 1"), std::string::npos);
    // One line, no driver noise.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST_F(ScreenshotProcess, BadScreenshotArgumentsExplainThemselves) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--at 1", "--at follows the --screenshot it times"},
        {"--screenshot x.png --at soon", "--at takes seconds, got soon"},
        {"--window big", "--window takes WIDTHxHEIGHT"},
        {"--window 720x", "--window takes WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    }
}

// Without a window nothing presents; each offscreen frame must still end
// its GL work, or the driver keeps every frame queued (hundreds of MB after
// a few hundred frames of the sandbox). The run's own screenshot lines say
// its resident memory after 300 and after 3,000 frames. A small screen keeps
// the run short on a two-core machine; what piles up is mostly each frame's
// streamed slime vertices and commands, which do not shrink with it.
TEST_F(ScreenshotProcess, OffscreenFramesDoNotGrowMemory) {
    ProcessResult r =
        runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + squishlab() +
                   " --scene SandboxSquish --window 240x426 --data-dir " + (dir / "data").string() +
                   " --screenshot " + (dir / "early.png").string() + " --at 5 --screenshot " +
                   (dir / "late.png").string() + " --at 50");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto residentAt = [&](const std::string& frame) {
        size_t line = r.output.find("frame " + frame + ", resident memory ");
        EXPECT_NE(line, std::string::npos) << r.output;
        return line == std::string::npos
                   ? -1L
                   : std::atol(r.output.c_str() + r.output.find("memory ", line) + 7);
    };
    long early = residentAt("300"), late = residentAt("3000");
    ASSERT_GT(early, 0);
    EXPECT_LE(late - early, 50) << "MB after 300 frames: " << early << ", after 3000: " << late;
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
