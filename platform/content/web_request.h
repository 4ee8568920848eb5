// Web requests: HTTP(S) GETs that run on the engine's download thread and
// report back on the main thread.
//
// A request is an AsyncOperation, so a routine can `co_await waitFor(req)`.
// Every field a script reads (progress, done, error, bytes, bundle) changes
// only on the main thread, at the start of a frame, from work the download
// thread posts through Engine::postToMainThread; scripts never need a lock.
//
// Transfers use libcurl with certificate and host checks on, only http and
// https (also after redirects), a connect time-out and a stall time-out (no
// bytes for a while), and the size limit "content.max_download_bytes". An
// HTTP status of 400 or more is a failure whose error is the status line
// ("HTTP/1.1 404 Not Found"). While the setting network.reachable is false
// only loopback addresses are fetched; others fail at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"

namespace sl {

class Engine;
class AssetBundle;

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest : public AsyncOperation {
public:
    enum class Kind { Bytes, AssetBundle };

    bool isDone() const override { return result_ != WebResult::InProgress; }
    // The download progress, 0 to 1 (0 while the size is unknown).
    float progress() const override { return progress_; }
    float downloadProgress() const { return progress_; }

    WebResult result() const { return result_; }
    bool succeeded() const { return result_ == WebResult::Success; }
    // Why it failed: the status line, libcurl's reason or the size limit.
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }

    // The raw downloaded bytes (empty until done, and after dispose).
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // For asset-bundle requests that succeeded: the decoded bundle, or null
    // when the bytes are not a valid bundle (then bundleError says why).
    std::shared_ptr<AssetBundle> bundle() const { return bundle_; }
    const std::string& bundleError() const { return bundleError_; }

    // Stops the transfer if it is still running and frees the data. A
    // disposed request reads as done with its last state.
    void dispose();
    bool disposed() const { return disposed_; }

    // --- Used by the download thread's posted work (main thread) ----------
    struct Shared {
        std::atomic<bool> cancelled{false};
        // Wakes the download thread so a cancel takes effect at once; empty
        // once the engine's download thread is gone.
        std::function<void()> wake;
    };
    WebRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}
    const std::shared_ptr<Shared>& shared() const { return shared_; }
    void setProgress(float p);
    void finish(WebResult result, long code, std::string error, std::vector<uint8_t> bytes);
    void setBundle(std::shared_ptr<AssetBundle> bundle, std::string bundleError);

private:
    std::string url_;
    Kind kind_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    WebResult result_ = WebResult::InProgress;
    float progress_ = 0;
    long responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<AssetBundle> bundle_;
    std::string bundleError_;
    bool disposed_ = false;
};

// Starts a GET for the raw bytes.
std::shared_ptr<WebRequest> sendWebRequest(Engine& engine, std::string url);
// Starts a GET whose bytes are decoded as an asset bundle on the download
// thread, so a large bundle's checks never stall a frame.
std::shared_ptr<WebRequest> sendAssetBundleRequest(Engine& engine, std::string url);

}  // namespace sl
