// Deliverable scenes: the catalog, the cache and the downloadscene script.
#include "game/content/downloadscene.h"
#include "platform/content/content_delivery.h"
#include "platform/content/safe_file.h"
#include "tests/content/content_test_support.h"
#include "tests/support/bad_asset_names.h"

namespace sl::test {
namespace {

// Follows a remote scene from the catalog, which gives its bundle and size, through download,
// checking and caching until the scene is active. The first fixture goes through the downloadscene
// script and reads the values on its canvas; the second calls ContentDelivery and parseCatalog
// directly. Server answers or cached files must be in place before a delivery starts. A usable
// cached bundle needs no request at all, while a broken one is set aside and fetched again.
constexpr const char* kRoom = "content_remote_room";
constexpr const char* kBundlePath = "/content/bundles/remote_room.bundle";

class DownloadSceneTest : public ContentTest {
protected:
    std::string roomBundle() { return packFixtures({"content_remote_room.yaml"}); }

    // Serves the catalog and the room's bundle (the bundle as given).
    void serveRoom(const std::string& bundle) {
        // The bundle path is relative to the catalog's folder, so it resolves to kBundlePath. The
        // size is taken from the bundle passed in, so a corrupted one still agrees with its entry
        // and gets as far as the checksum.
        server->setBody("/content/catalog.yaml",
                        "scenes:\n  - {name: \"content_remote_room\", bundle: "
                        "\"bundles/remote_room.bundle\", bytes: " +
                            std::to_string(bundle.size()) + "}\n");
        server->setBody(kBundlePath, bundle);
    }
    void cacheRoom() {
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it. The path comes
        // from the current engine's ContentDelivery, so the engine must be running.
        ASSERT_TRUE(writeFileSafely(ContentDelivery::of(*engine).cachedBundlePath(kRoom),
                                    toBytes(roomBundle()), error))
            << error;
    }

    std::string percent() { return obj("Canvas/Percent")->getComponent<Text>()->text; }
    float slider() { return obj("Canvas/Slider")->getComponent<Slider>()->value(); }
    bool roomIsActive() { return engine->scenes().activeName() == kRoom; }
};

TEST_F(DownloadSceneTest, DownloadsShowsProgressAndActivatesTheScene) {
    std::string bundle;
    std::string text = readFixture("content_remote_room.yaml");
    // Pads with harmless newlines until the length divides by 8. A length of 4003 needs five,
    // giving 4008 and stops at 501 and 1503 bytes, exactly 12.5 and 37.5 percent.
    for (int pad = 0; pad < 8; ++pad) {
        std::string error;
        auto bytes =
            *encodeBundle({{"content_remote_room.yaml", text + std::string(pad, '\n')}}, error);
        bundle.assign(bytes.begin(), bytes.end());
        if (bundle.size() % 8 == 0)
            break;
    }
    ASSERT_EQ(bundle.size() % 8, 0u);
    serveRoom(bundle);
    size_t n = bundle.size();
    // Comes after serveRoom(), which sets a plain body for the same path. Only the bundle is held
    // back; the catalog is still served at once.
    server->setGated(kBundlePath, bundle, {n / 8, n * 3 / 8});
    loadScene("content_download_scene");
    GameObject* indicator = obj("Canvas/DownloadIcon");

    ASSERT_TRUE(framesUntil([&] { return percent() == "12%"; }));
    EXPECT_FLOAT_EQ(slider(), 0.125f);
    // The script reports the cache state at Error level even when the delivery goes well, so these
    // tests can't end with expectNoErrorsLogged().
    EXPECT_TRUE(log::contains("not in cacshe", LogLevel::Error));
    EXPECT_TRUE(indicator->activeSelf());
    server->release();
    // The integer part: 37.5 shows as 37.
    ASSERT_TRUE(framesUntil([&] { return percent() == "37%"; }));
    server->release();
    ASSERT_TRUE(framesUntil([&] { return roomIsActive(); }));
    EXPECT_NE(obj("RemoteRoomMarker"), nullptr);
    EXPECT_EQ(readText(ContentDelivery::of(*engine).cachedBundlePath(kRoom)), bundle);
    EXPECT_EQ(server->requestCount("/content/catalog.yaml"), 1);
}

TEST_F(DownloadSceneTest, ACachedSceneShowsFullAtOnceAndHidesTheIndicator) {
    cacheRoom();
    loadScene("content_download_scene");
    GameObject* indicator = obj("Canvas/DownloadIcon");
    // A single frame, because the label, slider and indicator belong to the download scene and
    // must be read before the room replaces it.
    engine->step();
    EXPECT_EQ(percent(), "100%");
    EXPECT_FLOAT_EQ(slider(), 1.0f);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(log::contains("is in cache", LogLevel::Error));
    EXPECT_FALSE(log::contains("not in cacshe"));
    ASSERT_TRUE(framesUntil([&] { return roomIsActive(); }, 10));
    EXPECT_NE(obj("RemoteRoomMarker"), nullptr);
    EXPECT_EQ(server->totalRequests(), 0);
}

TEST_F(DownloadSceneTest, FailuresLogAndLeaveTheSceneAsItWas) {
    std::string corrupt = roomBundle();
    // The length stays the same, so the transfer completes and only the checksum can tell that a
    // bit has changed.
    corrupt[corrupt.size() - 3] ^= 0x10;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"catalog not found", [&] { server->setStatus("/content/catalog.yaml", 404); },
         "HTTP/1.1 404 Not Found"},
        {"bundle not found",
         [&] {
             // serveRoom() goes first to provide a good catalog, then the bundle's answer is
             // replaced. In the other order the plain body would take the place of the 404.
             serveRoom(roomBundle());
             server->setStatus(kBundlePath, 404);
         },
         "HTTP/1.1 404 Not Found"},
        {"refused connection",
         [&] {
             engine->settings().set(
                 "content.server",
                 "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()));
         },
         "Couldn't connect to server"},
        {"truncated bundle",
         [&] {
             serveRoom(roomBundle());
             server->setTruncated(kBundlePath, roomBundle(), 30);
         },
         "Transferred a partial file"},
        {"corrupt bundle", [&] { serveRoom(corrupt); }, "checksum mismatch"},
        {"not in the catalog", [&] { server->setBody("/content/catalog.yaml", "scenes: []\n"); },
         "the catalog has no scene of that name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startEngine();
        c.prepare();
        loadScene("content_download_scene");
        // This message is common to all the cases; the check after it looks for the reason that
        // belongs to this one.
        ASSERT_TRUE(framesUntilLogged("Could not deliver the scene \"content_remote_room\""));
        EXPECT_TRUE(log::contains(c.error, LogLevel::Error));
        engine->runFrames(3);
        EXPECT_EQ(engine->scenes().activeName(), "content_download_scene");
        EXPECT_NE(obj("Downloader"), nullptr);
        auto* script = obj("Downloader")->getComponent<downloadscene>();
        // The script keeps its pointer after the release, so a finished delivery shows as a handle
        // that is not null but no longer valid.
        ASSERT_NE(script->handle, nullptr);
        EXPECT_FALSE(script->handle->isValid());  // released once complete
        // A failed delivery must leave nothing behind that counts as cached, or the next attempt
        // would show 100% and skip the download.
        EXPECT_FALSE(ContentDelivery::of(*engine).isCached(kRoom));
    }
}

TEST_F(DownloadSceneTest, BadAssetNamesInADownloadedSceneAreReportedAtTheirLines) {
    std::string error;
    // The marker is appended last so that the line numbers from badAssetLine() stay right. Unlike
    // a bundled object, which is refused whole, a scene with bad names still becomes active and
    // keeps its sound objects, as the marker shows.
    auto bytes = encodeBundle(
        {{"content_remote_room.yaml", badAssetScene() + "  - name: \"RemoteRoomMarker\"\n"}},
        error);
    ASSERT_TRUE(bytes) << error;
    serveRoom(std::string(bytes->begin(), bytes->end()));
    loadScene("content_download_scene");
    ASSERT_TRUE(framesUntil([&] { return roomIsActive(); }));
    for (size_t i = 0; i < badAssetNames().size(); ++i) {
        SCOPED_TRACE(badAssetNames()[i].what);
        std::string at = "content_remote_room.yaml:" + std::to_string(badAssetLine(i)) + ": ";
        EXPECT_TRUE(log::contains(at, LogLevel::Error));
    }
    EXPECT_NE(obj("RemoteRoomMarker"), nullptr);
}

class ContentDeliveryTest : public DownloadSceneTest {};

TEST_F(ContentDeliveryTest, DownloadSizeIsTheBundleSizeUntilCached) {
    std::string bundle = roomBundle();
    serveRoom(bundle);
    ContentDelivery& delivery = ContentDelivery::of(*engine);
    // The first answer depends on the catalog, so frames must run before the size is known.
    auto size = delivery.getDownloadSize({kRoom});
    ASSERT_TRUE(framesUntil([&] { return size->isDone(); }));
    EXPECT_EQ(size->bytes(), bundle.size());
    EXPECT_FALSE(size->failed());

    // Caching between the two queries on the same ContentDelivery shows that the cache is looked
    // at for each call: the second answer is 0 and needs no frames.
    cacheRoom();
    auto cached = delivery.getDownloadSize({kRoom});
    EXPECT_TRUE(cached->isDone());  // known at once
    EXPECT_EQ(cached->bytes(), 0u);
}

TEST_F(ContentDeliveryTest, ABrokenCachedBundleIsSetAsideAndFetchedAgain) {
    std::string bundle = roomBundle();
    serveRoom(bundle);
    ContentDelivery& delivery = ContentDelivery::of(*engine);
    // Missing just its last byte, the file still passes as cached, so the delivery starts at 100
    // percent. The damage shows when the bundle is read; then a warning is logged and a single
    // download replaces the file.
    writeText(delivery.cachedBundlePath(kRoom), bundle.substr(0, bundle.size() - 1));
    loadScene("content_start");
    auto op = delivery.loadScene({kRoom});
    EXPECT_FLOAT_EQ(op->downloadPercent(), 1.0f);  // looks cached until read
    ASSERT_TRUE(framesUntil([&] { return op->isDone(); }));
    EXPECT_EQ(op->status(), SceneLoadOperation::Status::Succeeded);
    EXPECT_FLOAT_EQ(op->percentComplete(), 1.0f);
    EXPECT_TRUE(roomIsActive());
    EXPECT_TRUE(
        log::contains("Cached content for \"content_remote_room\" is unusable", LogLevel::Warning));
    EXPECT_EQ(readText(delivery.cachedBundlePath(kRoom)), bundle);
    EXPECT_EQ(server->requestCount(kBundlePath), 1);
}

TEST_F(ContentDeliveryTest, ReleasingDropsTheHandleAndKeepsTheScene) {
    cacheRoom();
    loadScene("content_start");
    ContentDelivery& delivery = ContentDelivery::of(*engine);
    auto op = delivery.loadScene({kRoom});
    // Released before any frame has run. The handle turns invalid at once, but the load is not
    // cancelled, and the test's own pointer can still be asked for the outcome.
    delivery.release(op);
    EXPECT_FALSE(op->isValid());
    ASSERT_TRUE(framesUntil([&] { return op->isDone(); }, 10));
    EXPECT_EQ(op->status(), SceneLoadOperation::Status::Succeeded);
    EXPECT_TRUE(roomIsActive());
}

TEST_F(ContentDeliveryTest, CatalogsWithMistakesAreRefused) {
    // In turn: a map in place of the list, an entry without its size, a path that climbs out with
    // "..", one name used by two entries, and YAML that doesn't parse, where the reason gives the
    // line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"scenes: {}", "expected a \"scenes\" list"},
        {"scenes:\n  - {name: a, bundle: b}", "expected {name: ..., bundle: ..., bytes: ...}"},
        {"scenes:\n  - {name: a, bundle: ../b, bytes: 3}", "invalid scene name or bundle path"},
        {"scenes:\n  - {name: a, bundle: b, bytes: 3}\n  - {name: a, bundle: c, bytes: 4}",
         "listed twice"},
        {"scenes: [", "catalog.yaml:1"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parseCatalog(text, error));
        EXPECT_THAT(error, ::testing::HasSubstr(reason));
    }
    // A correct entry must still be accepted; otherwise a parser that refused everything would
    // pass the cases above.
    std::string error;
    auto catalog =
        parseCatalog("scenes:\n  - {name: room, bundle: b/room.bundle, bytes: 12}\n", error);
    ASSERT_TRUE(catalog) << error;
    ASSERT_NE(catalog->find("room"), nullptr);
    EXPECT_EQ(catalog->find("room")->bytes, 12u);
}

}  // namespace
}  // namespace sl::test
