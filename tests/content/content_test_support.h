// Shared pieces of the downloadable-content tests: an engine with a data
// folder and the content server set to a loopback test server, bundles
// packed from the fixture files, and a way to run frames while the download
// thread works.
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/bundle_format.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace sl::test {

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixtureDir("content") / "bundle" / name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// A bundle of fixture files from tests/fixtures/content/bundle, as bytes.
inline std::string packFixtures(const std::vector<std::string>& names) {
    std::vector<BundleFile> files;
    for (const std::string& n : names)
        files.push_back({n, readFixture(n)});
    std::string error;
    auto bytes = encodeBundle(files, error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline std::vector<uint8_t> toBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Fails the test for each error line logged since the last clear.
inline void expectNoErrorsLogged() {
    for (const LogEntry& e : log::entries()) {
        if (e.level == LogLevel::Error)
            ADD_FAILURE() << "error logged: " << e.text;
    }
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<LoopbackHttpServer>();
        dataDir = makeTempDir("sl-content");
        startEngine();
    }
    void TearDown() override {
        engine.reset();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A fresh engine on the same data folder (a new launch of the game).
    void startEngine(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        engine.reset();
        resetAllClassWide();
        log::clear();
        EngineOptions o = EngineOptionsBuilder::forContent(fixtureDir("content"));
        o.dataDir = dataDir;
        o.settings.set("content.server", server->url("content"));
        for (const auto& [k, v] : settings)
            o.settings.set(k, v);
        engine = std::make_unique<Engine>(std::move(o));
        engine->scenes().loadBuildList();
    }

    void loadScene(const std::string& name) { ASSERT_TRUE(engine->scenes().loadNow(name)); }
    GameObject* obj(const std::string& name) { return engine->find(name); }

    // Runs frames until the condition holds, giving the download thread a
    // moment between frames. Waits for an outcome, never asserts on time:
    // the cap only stops a broken test from hanging.
    bool framesUntil(const std::function<bool()>& condition, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            engine->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Runs frames until the log has the text.
    bool framesUntilLogged(const std::string& text) {
        return framesUntil([&] { return log::contains(text); });
    }

    std::unique_ptr<LoopbackHttpServer> server;
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace sl::test
