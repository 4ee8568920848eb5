// Web requests against a real HTTP server on the loopback address.
#include "platform/content/web_request.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/web_client.h"
#include "tests/content/content_test_support.h"

namespace sl::test {
namespace {

using WebRequestTest = ContentTest;

TEST_F(WebRequestTest, DownloadsWithProgressDeliveredOnTheMainThread) {
    std::string body(800, 'b');
    server->setGated("/file", body, {100, 300});
    auto request = sendWebRequest(*engine, server->url("file"));
    // Waits for the first piece, however the socket splits it.
    ASSERT_TRUE(framesUntil([&] { return request->progress() >= 0.125f; }));
    EXPECT_FLOAT_EQ(request->progress(), 0.125f);
    EXPECT_FALSE(request->isDone());
    server->release();
    ASSERT_TRUE(framesUntil([&] { return request->progress() >= 0.375f; }));
    EXPECT_FLOAT_EQ(request->progress(), 0.375f);
    server->release();
    ASSERT_TRUE(framesUntil([&] { return request->isDone(); }));
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()), body);
}

TEST_F(WebRequestTest, FailuresCarryTheirReason) {
    struct Case {
        const char* what;
        std::function<std::string()> prepare;  // returns the address
        WebResult result;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not found",
         [&] {
             server->setStatus("/missing", 404);
             return server->url("missing");
         },
         WebResult::ProtocolError, "HTTP/1.1 404 Not Found"},
        {"connection refused",
         [&] {
             return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/x";
         },
         WebResult::ConnectionError, "connect"},
        {"truncated body",
         [&] {
             server->setTruncated("/short", std::string(100, 's'), 50);
             return server->url("short");
         },
         WebResult::ConnectionError, "Transferred a partial file"},
        {"over the size limit",
         [&] {
             engine->settings().set("content.max_download_bytes", "150");
             server->setBody("/big", std::string(200, 'g'));
             return server->url("big");
         },
         WebResult::DataProcessingError, "larger than the limit of 150 bytes"},
        {"offline, not on this machine", [&] { return std::string("http://example.com/x"); },
         WebResult::ConnectionError, "no internet connection"},
        {"not http", [&] { return std::string("file:///etc/hostname"); },
         WebResult::ConnectionError, "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = sendWebRequest(*engine, c.prepare());
        ASSERT_TRUE(framesUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_THAT(request->error(), ::testing::HasSubstr(c.error));
        EXPECT_TRUE(request->bytes().empty());
    }
}

TEST_F(WebRequestTest, BundleRequestsDecodeTheBundle) {
    server->setBody("/good", packFixtures({"BundledObject.yaml"}));
    std::string corrupt = packFixtures({"BundledObject.yaml"});
    corrupt[kBundleHeaderSize + 3] ^= 1;
    server->setBody("/corrupt", corrupt);

    auto good = sendAssetBundleRequest(*engine, server->url("good"));
    auto bad = sendAssetBundleRequest(*engine, server->url("corrupt"));
    ASSERT_TRUE(framesUntil([&] { return good->isDone() && bad->isDone(); }));
    ASSERT_TRUE(good->succeeded());
    ASSERT_NE(good->bundle(), nullptr);
    EXPECT_NE(good->bundle()->findAsset("BundledObject"), nullptr);
    EXPECT_FALSE(good->bytes().empty());

    EXPECT_TRUE(bad->succeeded());
    EXPECT_EQ(bad->bundle(), nullptr);
    EXPECT_THAT(bad->bundleError(), ::testing::HasSubstr("checksum"));
    EXPECT_TRUE(log::contains("refused: the asset bundle is corrupt", LogLevel::Warning));
}

TEST_F(WebRequestTest, DisposeStopsATransferInFlight) {
    server->setGated("/slow", std::string(1000, 'x'), {10});
    auto request = sendWebRequest(*engine, server->url("slow"));
    ASSERT_TRUE(framesUntil([&] { return request->progress() > 0; }));
    request->dispose();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    ASSERT_TRUE(framesUntil([&] { return WebClient::of(*engine).activeTransfers() == 0; }));
    server->release();
    engine->runFrames(3);
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(WebRequestTest, EngineTeardownWithATransferInFlightIsSafe) {
    server->setGated("/slow", std::string(1000, 'x'), {10});
    auto request = sendWebRequest(*engine, server->url("slow"));
    ASSERT_TRUE(framesUntil([&] { return request->progress() > 0; }));
    engine.reset();  // joins the download thread; nothing is posted afterwards
    server->release();
    EXPECT_FALSE(request->isDone());
    request->dispose();  // the thread is gone: only the request's own state changes
    EXPECT_TRUE(request->isDone());
}

}  // namespace
}  // namespace sl::test
