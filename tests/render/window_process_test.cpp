// The game in a real window under Xvfb: the window opens, clicks sent to
// the X server reach a UI button and a 3D object, and the run ends cleanly.
// Skips (saying why) when Xvfb or xdotool is missing; scripts/install-deps.sh
// installs both.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/render/render_process_support.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;

// A child process started through the shell, ended when the guard goes.
class Child {
public:
    explicit Child(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit status, or -1 when it is still running after the timeout.
    int wait(std::chrono::seconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

bool installed(const char* program) {
    return runCommand(std::string("command -v ") + program).exitCode == 0;
}

TEST(WindowProcess, ClicksInARealWindowReachAButtonAndABoxAndTheRunEndsCleanly) {
    if (!installed("Xvfb") || !installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed for the window test; "
                        "scripts/install-deps.sh installs them";
    const std::string display = ":" + std::to_string(200 + getpid() % 500);
    Child xvfb("Xvfb " + display + " -screen 0 1400x1500x24 -nolisten tcp");
    std::filesystem::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not start on " << display;

    std::filesystem::path dir = sl::test::makeTempDir("window");
    std::filesystem::path log = dir / "run.log";
    std::filesystem::path picture = dir / "after.png";
    Child game("env DISPLAY=" + display + " SDL_AUDIODRIVER=dummy " + squishlab() +
               " --content-dir " + sl::test::fixtureDir("render").string() +
               " --scene Clicks --data-dir " + (dir / "data").string() + " --seconds 7 " +
               "--screenshot " + picture.string() + " --at 6.5 > " + log.string() + " 2>&1");

    const std::string xdo = "env DISPLAY=" + display + " timeout 20 xdotool ";
    ProcessResult found = runCommand(xdo + "search --sync --onlyvisible --name Squishlab");
    ASSERT_EQ(found.exitCode, 0) << "no window appeared: " << found.output;
    std::string window = found.output.substr(0, found.output.find('\n'));
    // The window shows the 720x1280 screen unscaled: the button's centre is
    // 450 px below the middle, the box 2 units above the origin (about 222 px
    // above the middle through the 60-degree camera 10 units away).
    // The pointer enters first and the click follows, as a hand would do it;
    // the pauses leave a loaded machine time to draw frames in between.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const char* point : {"360 1090", "360 418"}) {
        ProcessResult move = runCommand(xdo + "mousemove --window " + window + " " + point);
        EXPECT_EQ(move.exitCode, 0) << move.output;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ProcessResult click = runCommand(xdo + "click 1");
        EXPECT_EQ(click.exitCode, 0) << click.output;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    int status = game.wait(std::chrono::seconds(60));
    ProcessResult output = runCommand("cat " + log.string());
    ASSERT_EQ(status, 0) << output.output;
    EXPECT_NE(output.output.find("video driver x11"), std::string::npos) << output.output;
    EXPECT_EQ(output.output.find("[error]"), std::string::npos) << output.output;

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
