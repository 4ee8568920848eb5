// The executable as a newcomer runs it: headless runs and the data check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult runSquishlab(const std::string& args) {
    std::string cmd = std::string(SL_BINARY_DIR) + "/squishlab " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SquishlabProcess, HeadlessRunOfTheStartUpSceneExitsCleanly) {
    auto data = makeTempDir("squishlab-run");
    RunResult r = runSquishlab("--headless --seconds 2 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Stopped after 120 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(data);
}

TEST(SquishlabProcess, CheckPassesOnTheGameAndFailsOnABrokenFixtureWithFileAndLine) {
    RunResult good = runSquishlab("--check");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    RunResult bad = runSquishlab("--check --content-dir " + fixtureDir("broken").string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("resources/Bad.yaml:3: expected [x, y, z], got a list of 2"),
              std::string::npos)
        << bad.output;
}

TEST(SquishlabProcess, BadArgumentsExplainThemselves) {
    RunResult r = runSquishlab("--frames many");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames takes a whole number, got many"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
