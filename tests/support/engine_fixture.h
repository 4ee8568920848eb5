// A fresh engine per test: memory preferences, a fixture content folder,
// class-wide state reset and an empty log record.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/build_folders.h"
#include "platform/script.h"

namespace sl::test {

inline std::filesystem::path sourceDir() {
    return sl::sourceDir();
}
inline std::filesystem::path fixtureDir(const std::string& name) {
    return sourceDir() / "tests" / "fixtures" / name;
}

// A new empty folder under the system's temporary folder.
std::filesystem::path makeTempDir(const std::string& prefix);

struct EngineOptionsBuilder {
    static EngineOptions forContent(const std::filesystem::path& content) {
        EngineOptions o;
        o.contentDir = content;
        o.prefs = makeMemoryPreferenceStore();
        return o;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { startEngine(fixtureDir("core")); }
    void TearDown() override { engine.reset(); }

    // SetUp() has already started an engine on the core fixture; a test calls this again to swap
    // it for other content or another step. At the default step, frames(30) covers half a second.
    void startEngine(const std::filesystem::path& content, float step = 1.0f / 60.0f) {
        // The old engine goes before the class-wide reset and the log clear, so nothing its
        // teardown changes or logs carries over into the new one.
        engine.reset();
        resetAllClassWide();
        log::clear();
        EngineOptions o = EngineOptionsBuilder::forContent(content);
        o.fixedStep = step;
        engine = std::make_unique<Engine>(std::move(o));
        engine->scenes().loadBuildList();
    }
    // ASSERT_TRUE returns from this helper only, so after a failed load the calling test runs on
    // unless it checks HasFatalFailure().
    void loadScene(const std::string& name) { ASSERT_TRUE(engine->scenes().loadNow(name)); }
    void frames(int n) { engine->runFrames(n); }
    GameObject* obj(const std::string& name) { return engine->find(name); }

    std::unique_ptr<Engine> engine;
};

}  // namespace sl::test
