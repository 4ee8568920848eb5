// Web requests against a real HTTP server on the loopback address.
#include "platform/content/web_request.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/web_client.h"
#include "tests/content/content_test_support.h"
#include "tests/support/loopback_tls_server.h"

namespace sl::test {
namespace {

using WebRequestTest = ContentTest;

// Checks downloads from start to finish against local HTTP and TLS servers: progress, the kinds of
// failure, bundle decoding, disposal, redirects, time limits and certificates. A test sets up a
// path on the server, sends a request and then steps the engine until the request reports what is
// awaited, because results from the download thread are handed over during frames. Gated paths
// hold the body back at set points until released, which keeps a transfer in flight for as long as
// a test needs. Tables of cases cover the failures, and each refused or failed download must give
// its result and a reason.
TEST_F(WebRequestTest, DownloadsWithProgressDeliveredOnTheMainThread) {
    std::string body(800, 'b');
    // The body stops at 100 bytes and again at 300 until the server is released, so progress rests
    // at 100 / 800 = 0.125 and then at 300 / 800 = 0.375.
    server->setGated("/file", body, {100, 300});
    auto request = sendWebRequest(*engine, server->url("file"));
    // Waits for the first piece, however the socket splits it.
    ASSERT_TRUE(framesUntil([&] { return request->progress() >= 0.125f; }));
    // The wait above ends at or beyond the value, and this line shows that nothing past the gate
    // has arrived.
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

// Sorts failures into three results: an error status from the server is a protocol error, a
// transfer that could not be made or finished is a connection error, and a body over the limit is
// a data processing error.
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
             // Nothing listens on this port, so the connection is refused at once instead of
             // timing out.
             return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/x";
         },
         WebResult::ConnectionError, "connect"},
        {"truncated body",
         [&] {
             // The body is cut off at 50 of its 100 bytes, which the client can notice only
             // because the full length was announced.
             server->setTruncated("/short", std::string(100, 's'), 50);
             return server->url("short");
         },
         WebResult::ConnectionError, "Transferred a partial file"},
        {"over the size limit",
         [&] {
             // The limit stays in force for the cases that follow, which fail before any body
             // arrives.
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
        // The case is prepared right before its request, so paths and settings are in place when
        // the transfer starts.
        auto request = sendWebRequest(*engine, c.prepare());
        ASSERT_TRUE(framesUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_THAT(request->error(), ::testing::HasSubstr(c.error));
        // Part of a body may have arrived before the failure, but none of it is handed out.
        EXPECT_TRUE(request->bytes().empty());
    }
}

TEST_F(WebRequestTest, BundleRequestsDecodeTheBundle) {
    server->setBody("/good", packFixtures({"BundledObject.yaml"}));
    std::string corrupt = packFixtures({"BundledObject.yaml"});
    // Flips one bit after the header, so the bundle still looks well formed and is caught by its
    // checksum.
    corrupt[kBundleHeaderSize + 3] ^= 1;
    server->setBody("/corrupt", corrupt);

    auto good = sendAssetBundleRequest(*engine, server->url("good"));
    auto bad = sendAssetBundleRequest(*engine, server->url("corrupt"));
    // Both requests are in flight together, and they may finish in either order.
    ASSERT_TRUE(framesUntil([&] { return good->isDone() && bad->isDone(); }));
    ASSERT_TRUE(good->succeeded());
    ASSERT_NE(good->bundle(), nullptr);
    EXPECT_NE(good->bundle()->findAsset("BundledObject"), nullptr);
    EXPECT_FALSE(good->bytes().empty());

    // The download itself went well, so the request counts as a success. Whether the bundle could
    // be decoded is told apart by a null bundle and its own error text.
    EXPECT_TRUE(bad->succeeded());
    EXPECT_EQ(bad->bundle(), nullptr);
    EXPECT_THAT(bad->bundleError(), ::testing::HasSubstr("checksum"));
    EXPECT_TRUE(log::contains("refused: the asset bundle is corrupt", LogLevel::Warning));
}

TEST_F(WebRequestTest, DisposeStopsATransferInFlight) {
    server->setGated("/slow", std::string(1000, 'x'), {10});
    auto request = sendWebRequest(*engine, server->url("slow"));
    // Waits for the first bytes so that disposal meets a running transfer and not one still
    // waiting to start.
    ASSERT_TRUE(framesUntil([&] { return request->progress() > 0; }));
    request->dispose();
    // No frame has run since the disposal: the request is marked done at once, without waiting for
    // the download thread.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    // The transfer itself ends a little later on the other thread, so its end has to be awaited
    // separately.
    ASSERT_TRUE(framesUntil([&] { return WebClient::of(*engine).activeTransfers() == 0; }));
    server->release();
    // Gives anything still queued for the main thread a chance to arrive, which must not fill the
    // disposed request.
    engine->runFrames(3);
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(WebRequestTest, EngineTeardownWithATransferInFlightIsSafe) {
    server->setGated("/slow", std::string(1000, 'x'), {10});
    auto request = sendWebRequest(*engine, server->url("slow"));
    // Without this wait the engine might be torn down before the transfer had begun, and the test
    // would not cover the case it is named after.
    ASSERT_TRUE(framesUntil([&] { return request->progress() > 0; }));
    engine.reset();  // joins the download thread; nothing is posted afterwards
    server->release();
    // Tearing down the engine does not complete the request. Code that waits for isDone has to
    // dispose of it.
    EXPECT_FALSE(request->isDone());
    request->dispose();  // the thread is gone: only the request's own state changes
    EXPECT_TRUE(request->isDone());
}

// While offline every hop of a redirect is held to the same rule as the
// first address: on this machine by its address, never by how a name looks.
TEST_F(WebRequestTest, RedirectsAreCheckedHopByHop) {
    // This address still reaches the test server, but it is not a loopback address. It therefore
    // counts as off the machine, while the online case can really follow it to the target.
    const std::string offMachine =
        "http://0.0.0.0:" + std::to_string(server->port()) + "/target";
    server->setBody("/target", "from the target");
    server->setRedirect("/to-off-machine", offMachine);
    server->setRedirect("/to-a-name", "http://example.com/target");
    server->setRedirect("/hop1", server->url("hop2"));
    server->setRedirect("/hop2", server->url("target"));
    // Points to itself, so the request ends only through the cap on the number of redirects.
    server->setRedirect("/loop", server->url("loop"));
    server->setRedirect("/to-a-file", "file:///etc/hostname");
    struct Case {
        const char* what;
        std::string url;
        // What the app services report about the network while the case runs. The loop and the
        // change of scheme are tried online, so that the offline rule cannot be what refuses them.
        bool reachable;
        const char* error;  // empty: succeeds with the target's body
    };
    const std::vector<Case> cases = {
        {"off the machine, offline", server->url("to-off-machine"), false, "no internet connection"},
        {"off the machine, online", server->url("to-off-machine"), true, ""},
        {"to a name, offline", server->url("to-a-name"), false, "no internet connection"},
        {"a name that looks local", "http://127.example.com/target", false,
         "no internet connection"},
        {"off the machine directly", offMachine, false, "no internet connection"},
        {"hops on the machine", server->url("hop1"), false, ""},
        {"a loop", server->url("loop"), true, "too many redirects"},
        {"to another scheme", server->url("to-a-file"), true, "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cast is to a reference, so it throws if the engine was given another kind of
        // services, and the test fails instead of running with the wrong state.
        dynamic_cast<RecordingAppServices&>(engine->services()).reachable = c.reachable;
        // The target is shared by all cases, so its request count is taken before each one and
        // compared afterwards.
        int targetRequests = server->requestCount("/target");
        auto request = sendWebRequest(*engine, c.url);
        ASSERT_TRUE(framesUntil([&] { return request->isDone(); }));
        if (*c.error == '\0') {
            EXPECT_TRUE(request->succeeded()) << request->error();
            EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()),
                      "from the target");
        } else {
            EXPECT_EQ(request->result(), WebResult::ConnectionError);
            EXPECT_THAT(request->error(), ::testing::HasSubstr(c.error));
            EXPECT_TRUE(request->bytes().empty());
            // An unchanged count shows that a refused hop was never contacted, not merely that its
            // answer was thrown away.
            EXPECT_EQ(server->requestCount("/target"), targetRequests);
        }
    }
}

// A server that goes quiet fails at the stall limit; one that trickles
// forever fails at the overall limit.
TEST_F(WebRequestTest, DownloadsStopAtTheirTimeLimits) {
    // This gate is never released: after 10 bytes nothing more comes, and the stall limit of 1 s
    // ends the request before the overall limit of 2 s can.
    server->setGated("/quiet", std::string(1000, 'q'), {10});
    // Bytes keep arriving, so the stall limit does not apply, and the body is too long to finish
    // within the overall limit.
    server->setTrickled("/trickle", std::string(100000, 't'), 200);
    struct Case {
        const char* what;
        const char* path;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"quiet after a little", "quiet", "no data arrived for 1 s"},
        {"a byte at a time", "trickle", "took longer than the limit of 2 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine starts with the short limits already set. The server belongs to the fixture
        // and keeps its paths across this restart.
        startEngine({{"content.stall_timeout_seconds", "1"},
                     {"content.download_timeout_seconds", "2"}});
        auto request = sendWebRequest(*engine, server->url(c.path));
        // Each frame sleeps for at least 1 ms, so this cap allows at least 20 s, well beyond the 2
        // s limit under test.
        ASSERT_TRUE(framesUntil([&] { return request->isDone(); }, 20000));
        EXPECT_EQ(request->result(), WebResult::ConnectionError);
        EXPECT_THAT(request->error(), ::testing::HasSubstr(c.error));
        EXPECT_TRUE(request->bytes().empty());
    }
}

// A private server's certificate is trusted only through content.ca_file;
// certificate and host checks stay on either way.
TEST_F(WebRequestTest, APrivateCertificateAuthorityIsTrustedFromTheSetting) {
    LoopbackTlsServer tls("private content");
    struct Case {
        const char* what;
        std::string caFile;
        const char* error;  // empty: succeeds
    };
    // Only the authority that signed the server's certificate leads to success. A file that cannot
    // be found is an error of its own and does not fall back to other authorities.
    const std::vector<Case> cases = {
        {"the system's authorities", "", "certificate"},
        {"the server's own authority", LoopbackTlsServer::caFile().string(), ""},
        {"another authority", (fixtureDir("content") / "tls" / "other_ca.pem").string(),
         "certificate"},
        {"a missing file", (dataDir / "missing.pem").string(), "CA cert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts a new engine per case, so the setting is present before its first transfer and
        // nothing carries over from the case before.
        startEngine({{"content.ca_file", c.caFile}});
        auto request = sendWebRequest(*engine, tls.url("file"));
        ASSERT_TRUE(framesUntil([&] { return request->isDone(); }, 20000));
        if (*c.error == '\0') {
            EXPECT_TRUE(request->succeeded()) << request->error();
            EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()),
                      "private content");
        } else {
            EXPECT_EQ(request->result(), WebResult::ConnectionError);
            EXPECT_THAT(request->error(), ::testing::HasSubstr(c.error));
        }
    }
}

}  // namespace
}  // namespace sl::test
