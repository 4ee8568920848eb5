#include "platform/content/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "platform/app/app_services.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/core/log.h"

namespace sl {

static const bool registeredWebClient =
    registerSystem(typeid(WebClient), [](Engine& e) { return std::make_unique<WebClient>(e); });

namespace {

std::once_flag curlInitOnce;

// Whether fetching the address needs the internet: true for a host that is
// not this machine (addresses without a host are left to libcurl to refuse).
bool needsInternet(const std::string& url) {
    CURLU* parsed = curl_url();
    bool remote = false;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string h = host;
        remote = !h.empty() && h != "localhost" && h != "[::1]" && h.rfind("127.", 0) != 0;
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return remote;
}

long settingSeconds(Engine& engine, const char* key, long fallback) {
    int v = engine.settings().getInt(key, static_cast<int>(fallback));
    return v > 0 ? v : fallback;
}

}  // namespace

struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;  // only copied on the thread, never read
    std::shared_ptr<WebRequest::Shared> shared;
    std::string url;
    WebRequest::Kind kind = WebRequest::Kind::Bytes;
    TransferLimits limits;
    Engine* engine = nullptr;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overLimit = false;
    float postedProgress = 0;

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
    }

    void postProgress(float p) {
        if (p == postedProgress)
            return;
        postedProgress = p;
        engine->postToMainThread([r = request, p] { r->setProgress(p); });
    }

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->shared->cancelled)
            return 0;
        if (t->body.size() + n > t->limits.maxBytes) {
            t->overLimit = true;
            return 0;
        }
        t->body.insert(t->body.end(), data, data + n);
        curl_off_t total = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        if (total > 0) {
            double p = static_cast<double>(t->body.size()) / static_cast<double>(total);
            t->postProgress(static_cast<float>(std::min(p, 1.0)));
        }
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.pop_back();
            t->statusLine = line;  // the last one wins after redirects
        }
        return n;
    }

    void configure() {
        easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "squishlab");
    }

    // Decides the outcome and posts it; bundles are decoded here, off the
    // main thread.
    void complete(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        WebResult result = WebResult::Success;
        std::string error;
        if (overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            result = WebResult::DataProcessingError;
            error = "the download is larger than the limit of " + std::to_string(limits.maxBytes) +
                    " bytes";
        } else if (code != CURLE_OK) {
            result = WebResult::ConnectionError;
            error = curl_easy_strerror(code);
            if (errorBuffer[0] != '\0')
                error += std::string(" (") + errorBuffer + ")";
        } else if (status >= 400) {
            result = WebResult::ProtocolError;
            error = statusLine.empty() ? "HTTP error " + std::to_string(status) : statusLine;
        }
        if (result != WebResult::Success)
            body.clear();
        std::optional<std::vector<BundleFile>> files;
        std::string bundleError;
        if (result == WebResult::Success && kind == WebRequest::Kind::AssetBundle)
            files = decodeBundle(body, limits.maxBytes, bundleError);
        Engine* e = engine;
        std::string name = url.substr(url.find_last_of('/') + 1);
        engine->postToMainThread([r = request, result, status, error, e, name,
                                  bytes = std::move(body), files = std::move(files),
                                  bundleError]() mutable {
            r->finish(result, status, error, std::move(bytes));
            if (r->kind() == WebRequest::Kind::AssetBundle && result == WebResult::Success) {
                auto bundle =
                    files ? std::make_shared<AssetBundle>(*e, name, std::move(*files)) : nullptr;
                if (!bundle)
                    log::warning("Asset bundle from " + r->url() + " refused: " + bundleError);
                r->setBundle(std::move(bundle), bundleError);
            }
        });
    }
};

void WebClient::Wakeup::wake() {
    std::lock_guard<std::mutex> lock(mutex);
    if (multi)
        curl_multi_wakeup(static_cast<CURLM*>(multi));
}

WebClient::WebClient(Engine& engine) : engine_(engine) {}

WebClient::~WebClient() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wakeup_->wake();
    thread_.join();
    {
        std::lock_guard<std::mutex> lock(wakeup_->mutex);
        wakeup_->multi = nullptr;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient& WebClient::of(Engine& engine) {
    return *engine.system<WebClient>();
}

int WebClient::activeTransfers() const {
    return active_.load();
}

void WebClient::startThread() {
    std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    {
        std::lock_guard<std::mutex> lock(wakeup_->mutex);
        wakeup_->multi = multi_;
    }
    thread_ = std::thread([this] { run(); });
}

void WebClient::wake() {
    wakeup_->wake();
}

std::shared_ptr<WebRequest> WebClient::send(std::string url, WebRequest::Kind kind) {
    auto request = std::make_shared<WebRequest>(url, kind);
    request->shared()->wake = [w = wakeup_] { w->wake(); };
    if (!engine_.services().internetReachable() && needsInternet(url)) {
        engine_.postToMainThread([request] {
            request->finish(WebResult::ConnectionError, 0,
                            "Cannot connect to destination host (no internet connection)", {});
        });
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->shared = request->shared();
    t->url = std::move(url);
    t->kind = kind;
    t->engine = &engine_;
    t->limits.maxBytes = maxContentBytes(engine_);
    t->limits.connectTimeoutSeconds =
        settingSeconds(engine_, "content.connect_timeout_seconds", 15);
    t->limits.stallTimeoutSeconds = settingSeconds(engine_, "content.stall_timeout_seconds", 30);
    if (!thread_.joinable())
        startThread();
    ++active_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    wake();
    return request;
}

void WebClient::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> running;
    auto drop = [&](Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        --active_;
    };
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                break;
            fresh.swap(incoming_);
        }
        for (auto& t : fresh) {
            t->configure();
            curl_multi_add_handle(multi, t->easy);
            running.push_back(std::move(t));
        }
        std::erase_if(running, [&](const std::unique_ptr<Transfer>& t) {
            if (!t->shared->cancelled)
                return false;
            drop(*t);
            return true;
        });
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == running.end())
                continue;
            CURLcode code = msg->data.result;
            (*it)->complete(code);
            drop(**it);
            running.erase(it);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : running)
        drop(*t);
    running.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    active_ -= static_cast<int>(incoming_.size());
    incoming_.clear();
}

}  // namespace sl
