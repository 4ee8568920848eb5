// Running a shell command from a test, with its output (standard output and
// errors together) and exit status; and the path of the game's executable.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/app/build_folders.h"

namespace sl::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not start or did not exit normally
    std::string output;
};

inline ProcessResult runCommand(const std::string& command) {
    ProcessResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string squishlab() {
    return (sl::binaryDir() / "squishlab").string();
}

}  // namespace sl::test
