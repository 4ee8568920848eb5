// The game in a real window under Xvfb: the window opens, clicks sent to
// the X server reach a UI button and a 3D object, and the run ends cleanly.
// Skips (saying why) when Xvfb or xdotool is missing; scripts/install-deps.sh
// installs both.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/render/window_session.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

TEST(WindowProcess, ClicksInARealWindowReachAButtonAndABoxAndTheRunEndsCleanly) {
    if (!installed("Xvfb") || !installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed for the window test; "
                        "scripts/install-deps.sh installs them";
    std::filesystem::path dir = sl::test::makeTempDir("window");
    VirtualDisplay display(1400, 1500, dir);
    ASSERT_TRUE(display.ready()) << "Xvfb did not start: " << readWholeFile(dir / "xvfb.log");

    std::filesystem::path log = dir / "run.log";
    std::filesystem::path picture = dir / "after.png";
    ChildProcess game("env DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy " + squishlab() +
                      " --content-dir " + sl::test::fixtureDir("render").string() +
                      " --scene Clicks --data-dir " + (dir / "data").string() + " --seconds 7 " +
                      "--screenshot " + picture.string() + " --at 6.5 > " + log.string() + " 2>&1");

    FoundWindow window = findWindow(display, "Squishlab");
    ASSERT_TRUE(window.problem.empty()) << window.problem;
    // The window shows the 720x1280 screen unscaled: the button's centre is
    // 450 px below the middle, the box 2 units above the origin (about 222 px
    // above the middle through the 60-degree camera 10 units away).
    // The pointer enters first and the click follows, as a hand would do it;
    // the pauses leave a loaded machine time to draw frames in between.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (auto [x, y] : {std::pair{360, 1090}, std::pair{360, 418}}) {
        ProcessResult click = clickInWindow(display, window, x, y);
        EXPECT_EQ(click.exitCode, 0) << click.output;
    }

    int status = game.wait(std::chrono::seconds(60));
    std::string output = readWholeFile(log);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("video driver x11"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    RgbaImage image;
    std::string error;
    ASSERT_TRUE(readPng(picture, image, error)) << error;
    ASSERT_EQ(image.width, 720);
    // Both lamps are on: the UI one under the button, the 3D one below the box.
    EXPECT_GT(countPixels(image, {280, 1190, 440, 1250}, isGreenish), 5000) << "button lamp";
    EXPECT_GT(countPixels(image, {330, 720, 390, 780}, isGreenish), 2500) << "box lamp";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
