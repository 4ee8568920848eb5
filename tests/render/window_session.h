// Driving the game's real window from a test: a child process guard, an
// Xvfb display of a chosen size, the mouse through xdotool, and waiting on
// a growing log file. Everything polls with a deadline, so a test that goes
// wrong fails with what it saw instead of hanging.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/math.h"
#include "tests/render/render_process_support.h"

namespace sl::render::test {

inline std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A child process started through the shell, ended (SIGTERM) when the guard
// goes if it is still running.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() {
        poll();
        return !exited_;
    }
    void signal(int number) {
        if (pid_ > 0 && !exited_)
            kill(pid_, number);
    }
    // The exit status (128 + signal when killed), or -1 when it is still
    // running after the timeout.
    int wait(std::chrono::milliseconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!poll() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return exited_ ? status_ : -1;
    }

private:
    bool poll() {
        int status = 0;
        if (!exited_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return exited_;
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

inline bool installed(const char* program) {
    return runCommand(std::string("command -v ") + program).exitCode == 0;
}

// An Xvfb server on a free display number, which it picks itself and
// writes to a file in scratch (-displayfd), so tests running at the same
// time never share or wait on one display. Stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height, const std::filesystem::path& scratch)
        : numberFile_(scratch / "xvfb-display"),
          server_("Xvfb -displayfd 1 -screen 0 " + std::to_string(width) + "x" +
                  std::to_string(height) + "x24 -nolisten tcp > " + numberFile_.string() + " 2> " +
                  (scratch / "xvfb.log").string()) {
        for (int i = 0; i < 200 && name_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::string text = readWholeFile(numberFile_);
            if (!text.empty() && text.back() == '\n')
                name_ = ":" + text.substr(0, text.size() - 1);
        }
    }
    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    // An xdotool command line on this display, never running past 20 s.
    std::string xdotool(const std::string& arguments) const {
        return "env DISPLAY=" + name_ + " timeout 20 xdotool " + arguments;
    }

private:
    std::filesystem::path numberFile_;
    ChildProcess server_;
    std::string name_;
};

// A window found by title, and its inside size in X pixels.
struct FoundWindow {
    std::string id;
    int width = 0, height = 0;
    std::string problem;  // set when no window was found
};

inline FoundWindow findWindow(const VirtualDisplay& display, const std::string& title) {
    FoundWindow w;
    ProcessResult found =
        runCommand(display.xdotool("search --sync --onlyvisible --name " + title));
    if (found.exitCode != 0) {
        w.problem = "no window appeared: " + found.output;
        return w;
    }
    w.id = found.output.substr(0, found.output.find('\n'));
    ProcessResult geometry = runCommand(display.xdotool("getwindowgeometry --shell " + w.id));
    std::istringstream lines(geometry.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("WIDTH=", 0) == 0)
            w.width = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0)
            w.height = std::stoi(line.substr(7));
    }
    if (w.width <= 0 || w.height <= 0)
        w.problem = "no size for window " + w.id + ": " + geometry.output;
    return w;
}

// Moves the pointer onto a window point (pixels from its top-left corner),
// lets a frame or two see it there, and clicks the left button, as a hand
// would; the pauses leave a loaded machine time to draw frames between.
inline ProcessResult clickInWindow(const VirtualDisplay& display, const FoundWindow& window, int x,
                                   int y) {
    ProcessResult move = runCommand(display.xdotool("mousemove --window " + window.id + " " +
                                                    std::to_string(x) + " " + std::to_string(y)));
    if (move.exitCode != 0)
        return move;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ProcessResult click = runCommand(display.xdotool("click 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return click;
}

// Waits until the file contains the text, for at most the timeout.
inline bool waitForText(const std::filesystem::path& file, const std::string& text,
                        std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (readWholeFile(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace sl::render::test
