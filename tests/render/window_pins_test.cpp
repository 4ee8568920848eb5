// Several fingers in a real window under Xvfb: a Ctrl press leaves a finger
// pinned on one box while a plain click lands on another; the pin stays
// down (its box's lift lamp stays off) until a Ctrl press on its ring lifts
// it, and no screenshot shows the ring. Skips (saying why) when Xvfb or
// xdotool is missing; scripts/install-deps.sh installs both.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/render/window_session.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

// A press and release with Ctrl held, moving from one window point to
// another while the button is down.
ProcessResult ctrlPress(const VirtualDisplay& display, const FoundWindow& window, int x0, int y0,
                        int x1, int y1) {
    auto at = [&](int x, int y) {
        return "mousemove --window " + window.id + " " + std::to_string(x) + " " +
               std::to_string(y) + " sleep 0.3 ";
    };
    return runCommand(display.xdotool("windowfocus --sync " + window.id + " keydown ctrl sleep 0.2 " +
                                      at(x0, y0) + "mousedown 1 sleep 0.3 " + at(x1, y1) +
                                      "mouseup 1 sleep 0.3 keyup ctrl sleep 0.2"));
}

TEST(WindowPins, ACtrlPressPinsAFingerThatStaysDownBesideOthersUntilItsRingIsPressed) {
    if (!installed("Xvfb") || !installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed for the window test; "
                        "scripts/install-deps.sh installs them";
    std::filesystem::path dir = sl::test::makeTempDir("window-pins");
    VirtualDisplay display(1400, 1500, dir);
    ASSERT_TRUE(display.ready()) << "Xvfb did not start: " << readWholeFile(dir / "xvfb.log");

    std::filesystem::path log = dir / "run.log";
    std::filesystem::path held = dir / "held.png", lifted = dir / "lifted.png";
    ChildProcess game("env DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy " + squishlab() +
                      " --content-dir " + sl::test::fixtureDir("render").string() +
                      " --scene Pins --data-dir " + (dir / "data").string() + " " +
                      "--screenshot " + held.string() + " --at 6 --screenshot " + lifted.string() +
                      " --at 12 > " + log.string() + " 2>&1");

    FoundWindow window = findWindow(display, "Squishlab");
    ASSERT_TRUE(window.problem.empty()) << window.problem;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // The 720x1280 screen unscaled: the boxes are 2 units up and 2 to each
    // side, about 222 px from the middle through the 60-degree camera.
    ProcessResult pin = ctrlPress(display, window, 138, 418, 150, 430);
    ASSERT_EQ(pin.exitCode, 0) << pin.output;
    ProcessResult click = clickInWindow(display, window, 582, 418);
    ASSERT_EQ(click.exitCode, 0) << click.output;
    ASSERT_TRUE(waitForText(log, "Screenshot " + held.string(), std::chrono::seconds(30)))
        << readWholeFile(log);
    ProcessResult unpin = ctrlPress(display, window, 152, 428, 152, 428);
    ASSERT_EQ(unpin.exitCode, 0) << unpin.output;

    int status = game.wait(std::chrono::seconds(90));
    std::string output = readWholeFile(log);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    RgbaImage image;
    std::string error;
    ASSERT_TRUE(readPng(held, image, error)) << error;
    // Lamps are boxes 1.5 units wide at (-2, -2), (2, -2) and (0, -4).
    EXPECT_GT(countPixels(image, {108, 832, 168, 892}, isGreenish), 2500) << "the pin landed on the pad";
    EXPECT_GT(countPixels(image, {552, 832, 612, 892}, isGreenish), 2500) << "the click rang the bell";
    EXPECT_EQ(countPixels(image, {330, 1054, 390, 1114}, isGreenish), 0) << "the pin is still down";
    EXPECT_EQ(countPixels(image, {100, 380, 200, 480}, isNearWhite), 0) << "no ring in a screenshot";

    ASSERT_TRUE(readPng(lifted, image, error)) << error;
    EXPECT_GT(countPixels(image, {330, 1054, 390, 1114}, isGreenish), 2500)
        << "a Ctrl press on the ring lifted the pin";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
