/*
 * Changes a request's state, as its caller and as the posted work of the transfer see it. The two
 * send functions hand the URL to the engine's WebClient; setProgress and finish then move the
 * request on until its result leaves InProgress, and dispose can end it earlier.
 */
#include "platform/content/web_request.h"

#include "platform/content/web_client.h"

namespace sl {

void WebRequest::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // Set before the wake, so a thread roused by it already finds the cancel.
    shared_->cancelled = true;
    if (shared_->wake)
        shared_->wake();
    if (result_ == WebResult::InProgress) {
        result_ = WebResult::ConnectionError;
        error_ = "Request aborted";
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    bundle_.reset();
}

void WebRequest::setProgress(float p) {
    if (!disposed_ && result_ == WebResult::InProgress)
        progress_ = p;
}

void WebRequest::finish(WebResult result, long code, std::string error,
                        std::vector<uint8_t> bytes) {
    // The first outcome stands: work posted before a dispose but run after it cannot refill the
    // freed bytes.
    if (disposed_ || result_ != WebResult::InProgress)
        return;
    result_ = result;
    responseCode_ = code;
    error_ = std::move(error);
    bytes_ = std::move(bytes);
    if (result == WebResult::Success)
        progress_ = 1.0f;
}

void WebRequest::setBundle(std::shared_ptr<AssetBundle> bundle, std::string bundleError) {
    if (disposed_)
        return;
    bundle_ = std::move(bundle);
    bundleError_ = std::move(bundleError);
}

std::shared_ptr<WebRequest> sendWebRequest(Engine& engine, std::string url) {
    return WebClient::of(engine).send(std::move(url), WebRequest::Kind::Bytes);
}

std::shared_ptr<WebRequest> sendAssetBundleRequest(Engine& engine, std::string url) {
    return WebClient::of(engine).send(std::move(url), WebRequest::Kind::AssetBundle);
}

}  // namespace sl
