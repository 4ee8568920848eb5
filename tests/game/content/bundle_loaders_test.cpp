// The two bundle loaders of the downloadable-content scenes, against a
// loopback server.
#include "game/content/BundleWebLoader.h"
#include "game/content/BundleWebLoader1.h"
#include "platform/content/safe_file.h"
#include "tests/content/content_test_support.h"
#include "tests/support/bad_asset_names.h"

namespace sl::test {
namespace {

// Drives the two bundle loaders from their scenes through download and decoding to the object they
// create or the error they log. The server's answer is set before the scene loads, since the
// loader starts with the first frame; the test then runs frames until an awaited state or log line
// appears. The first fixture gives its loader the address by hand. The second takes the address
// that comes with the scene and also follows the copy kept in dataDir, which decides whether the
// server is asked at all.
constexpr const char* kSavedBundlePath = "/content/assetbundles/testbundle";

class BundleWebLoaderTest : public ContentTest {
protected:
    // Loads the scene and points its loader at the test server; the loader
    // starts with the first frame.
    BundleWebLoader* loaderIn(const std::string& scene) {
        engine->scenes().loadNow(scene);
        auto* loader = obj("Loader")->getComponent<BundleWebLoader>();
        // Replaces any address from the scene. A caller can still change it through the returned
        // pointer as long as no frame has run, which is how the refused-connection test gets its
        // own address in.
        loader->bundleUrl = server->url("assetbundles/testbundle");
        return loader;
    }
    // Both readers dereference what obj() returns, and that is null for an object that isn't
    // there, so they can't be used with a scene that lacks the label or the bar.
    std::string progressText() { return obj("Canvas/Progress")->getComponent<Text>()->text; }
    float progressBar() { return obj("Canvas/Bar")->getComponent<Slider>()->value(); }
};

TEST_F(BundleWebLoaderTest, ShowsProgressThenCreatesTheObjectAndHidesTheCamera) {
    // Pad the object's text so that the bundle's length divides by 8, and
    // 1/8 and 3/8 of it are whole bytes.
    std::string text = readFixture("BundledObject.yaml");
    std::string error;
    std::vector<uint8_t> bytes;
    // Trailing newlines don't change what the YAML means. If each one adds a byte, eight tries
    // reach every remainder: a length of 1005 leaves 5, so three newlines make 1008, and the stops
    // fall at 126 and 378 bytes.
    for (int pad = 0; pad < 8; ++pad) {
        bytes = *encodeBundle({{"BundledObject.yaml", text + std::string(pad, '\n')}}, error);
        if (bytes.size() % 8 == 0)
            break;
    }
    ASSERT_EQ(bytes.size() % 8, 0u);
    size_t n = bytes.size();
    // The body pauses at each of the two offsets until release() lets it go on, so the progress
    // values stand still while they are checked, however many frames the transfer takes.
    server->setGated("/assetbundles/testbundle", std::string(bytes.begin(), bytes.end()),
                     {n / 8, n * 3 / 8});
    loaderIn("content_bundle_loader");
    // Looked up once and read again after it is hidden, so the loader must switch the camera off
    // and not destroy it.
    GameObject* cam2 = obj("cam2");

    // The label rounds halves to the even neighbour: 12.5 shows as 12 here, and 37.5 shows as 38
    // after the next release. Cutting off the fraction would give 37 there, and rounding halves up
    // would give 13 here.
    ASSERT_TRUE(framesUntil([&] { return progressText() == "12%"; }));
    EXPECT_FLOAT_EQ(progressBar(), 0.125f);
    server->release();
    ASSERT_TRUE(framesUntil([&] { return progressText() == "38%"; }));
    EXPECT_FLOAT_EQ(progressBar(), 0.375f);
    EXPECT_TRUE(cam2->activeSelf());
    EXPECT_EQ(obj("BundledObject"), nullptr);
    server->release();
    ASSERT_TRUE(framesUntil([&] { return obj("BundledObject") != nullptr; }));
    EXPECT_EQ(progressText(), "100%");
    EXPECT_FLOAT_EQ(progressBar(), 1.0f);
    EXPECT_FALSE(cam2->activeSelf());
    expectNoErrorsLogged();
}

TEST_F(BundleWebLoaderTest, FailuresLogAndLeaveTheSceneAsItWas) {
    std::string corrupt = packFixtures({"BundledObject.yaml"});
    // One flipped bit near the end leaves the length as it was, so the download itself succeeds
    // and the failure has to come from decoding the bundle.
    corrupt[corrupt.size() - 2] ^= 0x40;
    struct Case {
        const char* what;
        // A function and not a ready value, because it must run after startEngine() has made this
        // round's engine and before the scene loads. The lambdas capture by reference and run
        // inside this test, while the locals they use still exist.
        std::function<void()> prepare;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not found", [&] { server->setStatus("/assetbundles/testbundle", 404); },
         "Error downloading AssetBundle: HTTP/1.1 404 Not Found"},
        {"truncated body",
         [&] { server->setTruncated("/assetbundles/testbundle", corrupt.substr(0, 40), 60); },
         "Error downloading AssetBundle: "},
        {"corrupt bundle", [&] { server->setBody("/assetbundles/testbundle", corrupt); },
         "Failed to load AssetBundle."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startEngine();
        c.prepare();
        loaderIn("content_bundle_loader");
        ASSERT_TRUE(framesUntilLogged(c.error));
        // framesUntilLogged() takes no level, so the severity is checked separately.
        EXPECT_TRUE(log::contains(c.error, LogLevel::Error));
        // An object made just after the error would slip past an immediate check, so a few more
        // frames run before its absence counts.
        engine->runFrames(3);
        EXPECT_EQ(obj("BundledObject"), nullptr);
        EXPECT_TRUE(obj("cam2")->activeSelf());
    }
}

TEST_F(BundleWebLoaderTest, BadAssetNamesInABundledObjectAreReportedAndNothingIsMade) {
    for (const BadAssetName& bad : badAssetNames()) {
        SCOPED_TRACE(bad.what);
        startEngine();
        // The component is the list item on the fourth line, after object, name and components,
        // which is why the expected error says ":4: ". A line added above it would shift that
        // number.
        std::string text =
            "object:\n  name: \"BundledObject\"\n  components:\n    - " + bad.component + "\n";
        std::string error;
        auto bytes = encodeBundle({{"BundledObject.yaml", text}}, error);
        ASSERT_TRUE(bytes) << error;
        server->setBody("/assetbundles/testbundle", std::string(bytes->begin(), bytes->end()));
        loaderIn("content_bundle_loader");
        ASSERT_TRUE(framesUntilLogged("\"BundledObject\" has errors and was not loaded"));
        EXPECT_TRUE(log::contains("BundledObject.yaml:4: ", LogLevel::Error));
        EXPECT_EQ(obj("BundledObject"), nullptr);
    }
}

TEST_F(BundleWebLoaderTest, ARefusedConnectionLogsTheError) {
    loaderIn("content_bundle_loader")->bundleUrl =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/testbundle";
    ASSERT_TRUE(framesUntilLogged("Error downloading AssetBundle: "));
    EXPECT_TRUE(log::contains("Couldn't connect to server", LogLevel::Error));
    EXPECT_TRUE(obj("cam2")->activeSelf());
    EXPECT_EQ(progressText(), "0%");
}

// A readable bundle that lacks the asset still counts as a finished load for this loader: no error
// is logged and the camera goes off, which is the sign the test waits for. BundleWebLoader1 treats
// the same bundle as an error.
TEST_F(BundleWebLoaderTest, ABundleWithoutTheAssetCreatesNothingButHidesTheCamera) {
    server->setBody("/assetbundles/testbundle", packFixtures({"Other.yaml"}));
    loaderIn("content_bundle_loader");
    GameObject* cam2 = obj("cam2");
    ASSERT_TRUE(framesUntil([&] { return !cam2->activeSelf(); }));
    EXPECT_EQ(obj("BundledObject"), nullptr);
    EXPECT_EQ(obj("Other"), nullptr);
    expectNoErrorsLogged();
}

TEST_F(BundleWebLoaderTest, WorksWithoutTheOptionalProgressLabelAndBar) {
    server->setBody("/assetbundles/testbundle", packFixtures({"BundledObject.yaml"}));
    loaderIn("content_bundle_loader_bare");
    GameObject* cam2 = obj("cam2");
    ASSERT_TRUE(framesUntil([&] { return obj("BundledObject") != nullptr; }));
    EXPECT_FALSE(cam2->activeSelf());
    expectNoErrorsLogged();
}

TEST_F(BundleWebLoaderTest, HomeButtonStopsVibrationResetsTimeAndGoesToSelection) {
    server->setStatus("/assetbundles/testbundle", 404);
    auto* loader = loaderIn("content_bundle_loader");
    // Any value other than 1 would do. Without it the check below would pass even if the button
    // never touched the time scale.
    Time::setTimeScale(0.25f);
    loader->HomeButton();
    engine->step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The cast is unchecked and relies on the fixture having given the engine a
    // RecordingAppServices.
    auto& services = static_cast<RecordingAppServices&>(engine->services());
    EXPECT_THAT(services.haptics, ::testing::Contains(HapticKind::Stop));
    EXPECT_EQ(engine->scenes().activeName(), "SelectionScreen");
}

class BundleWebLoader1Test : public ContentTest {
protected:
    // The file is named after the last segment of the bundle's path. The ".partial" and ".broken"
    // files that the tests look for sit beside it under the same name.
    std::filesystem::path savedCopy() const { return dataDir / "testbundle"; }
};

TEST_F(BundleWebLoader1Test, DownloadsSavesAndCreatesTheObject) {
    std::string bundle = packFixtures({"BundledObject.yaml"});
    server->setBody(kSavedBundlePath, bundle);
    loadScene("content_saved_bundle_loader");
    // The test never assigns bundleUrl, so this shows that the loaded scene already points at the
    // test server. The refused-connection case below redirects it through the "content.server"
    // setting.
    EXPECT_EQ(obj("Loader")->getComponent<BundleWebLoader1>()->bundleUrl,
              server->url(kSavedBundlePath));
    ASSERT_TRUE(framesUntil([&] { return obj("BundledObject") != nullptr; }));
    // The copy is the downloaded bytes unchanged, not a bundle encoded anew.
    EXPECT_EQ(readText(savedCopy()), bundle);
    EXPECT_TRUE(log::contains("AssetBundle saved to: " + savedCopy().string(), LogLevel::Info));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "testbundle.partial"));
}

TEST_F(BundleWebLoader1Test, ASavedCopyIsUsedWithoutContactingTheServer) {
    std::string error;
    ASSERT_TRUE(writeFileSafely(savedCopy(), toBytes(packFixtures({"BundledObject.yaml"})), error));
    // The server offers a bundle without BundledObject, so finding that object proves the saved
    // copy was used. The count of zero requests also rules out a mere check for a newer version.
    server->setBody(kSavedBundlePath, packFixtures({"Other.yaml"}));  // changed since
    loadScene("content_saved_bundle_loader");
    engine->runFrames(3);
    EXPECT_NE(obj("BundledObject"), nullptr);
    EXPECT_EQ(server->totalRequests(), 0);

    // Deleting the copy forces a new download on the next launch.
    std::filesystem::remove(savedCopy());
    startEngine();
    // The server now has to offer the real object, because the bundle set earlier holds only
    // Other.yaml.
    server->setBody(kSavedBundlePath, packFixtures({"BundledObject.yaml"}));
    loadScene("content_saved_bundle_loader");
    ASSERT_TRUE(framesUntil([&] { return obj("BundledObject") != nullptr; }));
    EXPECT_EQ(server->requestCount(kSavedBundlePath), 1);
}

TEST_F(BundleWebLoader1Test, ABundleWithoutTheAssetLogsIt) {
    server->setBody(kSavedBundlePath, packFixtures({"Other.yaml"}));
    loadScene("content_saved_bundle_loader");
    ASSERT_TRUE(framesUntilLogged("Failed to load asset: BundledObject"));
    EXPECT_TRUE(log::contains("Failed to load asset: BundledObject", LogLevel::Error));
    EXPECT_EQ(obj("Other"), nullptr);
}

// The file exists, so the loader tries it first and logs an error when half a bundle fails to
// load. It then moves the file to ".broken", downloads the bundle and saves it under the usual
// name, all within one launch.
TEST_F(BundleWebLoader1Test, ABrokenSavedCopyIsSetAsideAndDownloadedAgain) {
    std::string bundle = packFixtures({"BundledObject.yaml"});
    writeText(savedCopy(), bundle.substr(0, bundle.size() / 2));
    server->setBody(kSavedBundlePath, bundle);
    loadScene("content_saved_bundle_loader");
    ASSERT_TRUE(framesUntil([&] { return obj("BundledObject") != nullptr; }));
    EXPECT_TRUE(log::contains("Failed to load AssetBundle from local storage.", LogLevel::Error));
    EXPECT_EQ(readText(savedCopy()), bundle);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "testbundle.broken"));
}

TEST_F(BundleWebLoader1Test, ALeftoverFromAnInterruptedSaveIsNotASavedCopy) {
    std::string bundle = packFixtures({"BundledObject.yaml"});
    // Only the exact name counts as a saved copy, so the loader must still ask the server, and its
    // own save must succeed although a ".partial" file is already there.
    writeText(dataDir / "testbundle.partial", bundle.substr(0, 20));
    server->setBody(kSavedBundlePath, bundle);
    loadScene("content_saved_bundle_loader");
    ASSERT_TRUE(framesUntil([&] { return obj("BundledObject") != nullptr; }));
    EXPECT_EQ(server->requestCount(kSavedBundlePath), 1);
    EXPECT_EQ(readText(savedCopy()), bundle);
}

TEST_F(BundleWebLoader1Test, FailuresLogAndSaveNothing) {
    std::string corrupt = packFixtures({"BundledObject.yaml"});
    // The flipped bit lies just past the header, so the header stays intact and the damage is in
    // the data after it.
    corrupt[kBundleHeaderSize + 1] ^= 0x01;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not found", [&] { server->setStatus(kSavedBundlePath, 404); },
         "Error downloading AssetBundle: HTTP/1.1 404 Not Found"},
        {"refused connection",
         [&] {
             // The lambda reaches engine through the fixture when it is called, so the setting
             // lands on the engine that startEngine() has just made. It must be in place before
             // the scene loads.
             engine->settings().set(
                 "content.server",
                 "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()));
         },
         "Error downloading AssetBundle: Couldn't connect to server"},
        {"truncated body", [&] { server->setTruncated(kSavedBundlePath, corrupt, 10); },
         "Error downloading AssetBundle: Transferred a partial file"},
        {"corrupt bundle", [&] { server->setBody(kSavedBundlePath, corrupt); },
         "Failed to load AssetBundle."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startEngine();
        c.prepare();
        loadScene("content_saved_bundle_loader");
        ASSERT_TRUE(framesUntilLogged(c.error));
        engine->runFrames(3);
        EXPECT_EQ(obj("BundledObject"), nullptr);
        // This matters most for the corrupt bundle, which arrives in full: a saved copy is tried
        // before the server is asked, so keeping it would make the next launch begin with a bad
        // file.
        EXPECT_FALSE(std::filesystem::exists(savedCopy()));
    }
}

TEST_F(BundleWebLoader1Test, HomeButtonGoesToSelection) {
    server->setStatus(kSavedBundlePath, 404);
    loadScene("content_saved_bundle_loader");
    obj("Loader")->getComponent<BundleWebLoader1>()->HomeButton();
    engine->step();
    EXPECT_EQ(engine->scenes().activeName(), "SelectionScreen");
}

}  // namespace
}  // namespace sl::test
