/*
 * Runs web transfers on one background thread around a libcurl multi handle and delivers their
 * outcomes on the main thread. send() fills in a Transfer, queues it in incoming_ under mutex_ and
 * wakes the thread; run() takes the queue, drives the transfers, follows redirects, applies the
 * time limits and posts results through the engine. The thread starts with the first request that
 * needs it. Once queued, a Transfer belongs to that thread, and the WebRequest is updated by
 * posted tasks. The destructor joins the thread before it frees the multi handle.
 */
#include "platform/content/web_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/app/app_services.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/core/log.h"

namespace sl {

static const bool registeredWebClient =
    registerSystem(typeid(WebClient), [](Engine& e) { return std::make_unique<WebClient>(e); });

namespace {

// libcurl's global setup is per process, while each engine may have its own WebClient.
std::once_flag curlInitOnce;

const char* const kOfflineError = "Cannot connect to destination host (no internet connection)";

bool isLoopback(const in_addr& a) {
    return (ntohl(a.s_addr) >> 24) == 127;
}
bool isLoopback(const in6_addr& a) {
    return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
}

// Whether an address (IPv4 or IPv6, as text) is this machine's loopback.
bool isLoopbackAddress(std::string host) {
    // A URL writes an IPv6 host in brackets, which inet_pton does not take: "[::1]" becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4{};
    in6_addr v6{};
    return (inet_pton(AF_INET, host.c_str(), &v4) == 1 && isLoopback(v4)) ||
           (inet_pton(AF_INET6, host.c_str(), &v6) == 1 && isLoopback(v6));
}

// Whether the address may be fetched while offline: its host must be a
// loopback address or "localhost". Any other name would need a resolver
// to tell where it points, so it counts as off the machine; a name that
// merely looks like an address ("127.example.com") is such a name.
// Addresses without a host are left to libcurl to refuse.
bool fetchableOffline(const std::string& url) {
    // The host string from curl_url_get belongs to the caller, so it is copied and released with
    // curl_free. local starts out true for an address that does not parse.
    CURLU* parsed = curl_url();
    bool local = true;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string h = host;
        local = h.empty() || h == "localhost" || isLoopbackAddress(h);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return local;
}

bool isLoopbackSocketAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET)
        return isLoopback(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    if (address->sa_family == AF_INET6)
        return isLoopback(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return false;
}

// Zero and negative settings fall back too; a stall limit of 0 would end each transfer at its
// first check.
long settingSeconds(Engine& engine, const char* key, long fallback) {
    int v = engine.settings().getInt(key, static_cast<int>(fallback));
    return v > 0 ? v : fallback;
}

}  // namespace

// The state of one request from send() until its outcome is posted. libcurl keeps pointers to this
// object and to its error buffer, so it must not move in memory; the lists hold it by unique_ptr
// for that reason.
struct WebClient::Transfer {
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<WebRequest> request;  // only copied on the thread, never read
    std::shared_ptr<WebRequest::Shared> shared;
    std::string url;
    std::string hopUrl;  // where the latest redirect points
    WebRequest::Kind kind = WebRequest::Kind::Bytes;
    TransferLimits limits;
    bool offline = false;  // only this machine's addresses may be reached
    Engine* engine = nullptr;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // A callback can only make libcurl stop with a general error code, so this flag and the next
    // keep the real reason for complete().
    bool overLimit = false;
    bool refusedOffMachine = false;
    int redirects = 0;
    float postedProgress = 0;
    Clock::time_point startedAt{};
    Clock::time_point lastProgressAt{};

    // The handle must be out of the multi handle by now, which run() sees to. A transfer still in
    // the queue has no handle yet.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
    }

    // Repeated values are not posted. The task holds its own reference to the request, so it may
    // run after this Transfer is gone.
    void postProgress(float p) {
        if (p == postedProgress)
            return;
        postedProgress = p;
        engine->postToMainThread([r = request, p] { r->setProgress(p); });
    }

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // Returning less than n tells libcurl to abort the transfer.
        if (t->shared->cancelled)
            return 0;
        // Checked before appending: with a limit of 100, 90 bytes held and 20 arriving, the
        // transfer stops at 90. This also covers servers that announce no length.
        if (t->body.size() + n > t->limits.maxBytes) {
            t->overLimit = true;
            return 0;
        }
        t->lastProgressAt = Clock::now();
        t->body.insert(t->body.end(), data, data + n);
        curl_off_t total = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // The length is -1 when the server did not send one, and then no progress is reported. 512
        // of 2048 bytes post 0.25.
        if (total > 0) {
            double p = static_cast<double>(t->body.size()) / static_cast<double>(total);
            t->postProgress(static_cast<float>(std::min(p, 1.0)));
        }
        return n;
    }

    // libcurl calls this once per header line. The latest status line is kept as the text for an
    // HTTP error, and headers count as progress for the stall limit.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        t->lastProgressAt = Clock::now();
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.pop_back();
            t->statusLine = line;
        }
        return n;
    }

    // Every connection, on every hop, is checked by the address it goes
    // to, after the name is resolved: while offline only loopback ones open.
    static curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
        auto* t = static_cast<Transfer*>(user);
        if (t->offline && !isLoopbackSocketAddress(&address->addr)) {
            t->refusedOffMachine = true;
            return CURL_SOCKET_BAD;
        }
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    // Runs on the background thread when run() takes the transfer from the queue; url and limits
    // must be filled in by then.
    void configure() {
        easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        // Keeps libcurl from using signals for its timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::onOpenSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, hop by hop (follow()), so that each
        // address is checked before anything is sent to it.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // The certificate must verify against the CA store, and 2 asks that it carry the host's
        // name. caFile, when set, is used as that store.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!limits.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, limits.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
        // Refuses early when the announced size is too large; onData counts the bytes for the
        // other cases.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "squishlab");
        // Both clocks start here, so time spent in the queue does not count. follow() leaves
        // startedAt alone, which makes the total limit span all hops.
        startedAt = lastProgressAt = Clock::now();
    }

    // The redirect target when the answer is a redirect, else empty.
    std::string redirectTarget(CURLcode code) const {
        // libcurl gives the target as an absolute address even if the header was relative. The
        // text belongs to the handle, so it is returned as a copy. A 3xx answer without a target
        // yields an empty string and goes to complete() like any other answer.
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        if (code != CURLE_OK || status < 300 || status >= 400 ||
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            return {};
        return location;
    }

    // Points the handle at the next hop; false with the error when the hop
    // may not be taken.
    bool follow(const std::string& target, std::string& error) {
        // Five redirects are followed and the sixth is refused, so a loop between two addresses
        // ends.
        if (++redirects > kMaxRedirects) {
            error = "too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
            return false;
        }
        if (offline && !fetchableOffline(target)) {
            error = std::string(kOfflineError) + ": redirected to " + target;
            return false;
        }
        // Clears what the redirect answer left behind, or its body would be joined to the next
        // one. The handle must be outside the multi handle here; run() removes it before and adds
        // it again after.
        body.clear();
        statusLine.clear();
        errorBuffer[0] = '\0';
        postedProgress = 0;
        hopUrl = target;
        curl_easy_setopt(easy, CURLOPT_URL, hopUrl.c_str());
        return true;
    }

    // The time limit passed, as an error, or empty while within both.
    std::string overTime(Clock::time_point now) const {
        // The stall clock runs from configure() until something arrives, so this limit also covers
        // a slow connection or a silent server.
        if (now - lastProgressAt >= std::chrono::seconds(limits.stallTimeoutSeconds))
            return "no data arrived for " + std::to_string(limits.stallTimeoutSeconds) + " s";
        if (now - startedAt >= std::chrono::seconds(limits.downloadTimeoutSeconds))
            return "the download took longer than the limit of " +
                   std::to_string(limits.downloadTimeoutSeconds) + " s";
        return {};
    }

    // The earlier of the two moments at which overTime() would begin to report an error; run()
    // uses it to decide how long to sleep.
    Clock::time_point nextDeadline() const {
        return std::min(lastProgressAt + std::chrono::seconds(limits.stallTimeoutSeconds),
                        startedAt + std::chrono::seconds(limits.downloadTimeoutSeconds));
    }

    // Decides the outcome of a finished transfer and posts it.
    void complete(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        WebResult result = WebResult::Success;
        std::string error;
        // The flags are tested before code, because an abort by a callback also shows up as a
        // failed code and would hide the real cause.
        if (overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            result = WebResult::DataProcessingError;
            error = "the download is larger than the limit of " + std::to_string(limits.maxBytes) +
                    " bytes";
        } else if (refusedOffMachine) {
            result = WebResult::ConnectionError;
            error = std::string(kOfflineError) + ": " + (hopUrl.empty() ? url : hopUrl) +
                    " resolves off this machine";
        } else if (code != CURLE_OK) {
            result = WebResult::ConnectionError;
            error = curl_easy_strerror(code);
            if (errorBuffer[0] != '\0')
                error += std::string(" (") + errorBuffer + ")";
        } else if (status >= 400) {
            // To libcurl an answer such as 404 is a completed transfer, so the status has to be
            // checked separately.
            result = WebResult::ProtocolError;
            error = statusLine.empty() ? "HTTP error " + std::to_string(status) : statusLine;
        }
        post(result, status, std::move(error));
    }

    // Posts the outcome; bundles are decoded here, off the main thread.
    void post(WebResult result, long status, std::string error) {
        // A failed request delivers no bytes, not even the part that arrived.
        if (result != WebResult::Success)
            body.clear();
        std::optional<std::vector<BundleFile>> files;
        std::string bundleError;
        // Has to happen before body is moved into the task below.
        if (result == WebResult::Success && kind == WebRequest::Kind::AssetBundle)
            files = decodeBundle(body, limits.maxBytes, bundleError);
        Engine* e = engine;
        // The part after the last slash, "remote_room.bundle" for "bundles/remote_room.bundle".
        // Without a slash, npos + 1 wraps to 0 and the whole address is the name.
        std::string name = url.substr(url.find_last_of('/') + 1);
        // Captures what it needs by value and never this, as run() destroys the Transfer soon
        // after posting.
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

    static constexpr int kMaxRedirects = 5;
};

// A request keeps the Wakeup alive through its wake callback and may outlast the client. The lock
// and the null test make a late call do nothing instead of using a freed multi handle.
void WebClient::Wakeup::wake() {
    std::lock_guard<std::mutex> lock(mutex);
    if (multi)
        curl_multi_wakeup(static_cast<CURLM*>(multi));
}

WebClient::WebClient(Engine& engine) : engine_(engine) {}

// The order matters: set the flag, wake the thread, join it, clear the pointer in the Wakeup, then
// free the multi handle. Without a thread there is no multi handle to free either.
WebClient::~WebClient() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Cuts short the poll in run(), which could otherwise sleep for up to a second.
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

// The multi handle is created and given to the Wakeup before the thread starts, since run() reads
// multi_ at once.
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
    // Captures the shared Wakeup, not this, so that the callback stays valid after the client is
    // destroyed.
    request->shared()->wake = [w = wakeup_] { w->wake(); };
    bool offline = !engine_.services().internetReachable();
    // Refused without a transfer, but still through a posted task, so the caller gets its request
    // back and learns of the failure the same way as any other.
    if (offline && !fetchableOffline(url)) {
        engine_.postToMainThread(
            [request] { request->finish(WebResult::ConnectionError, 0, kOfflineError, {}); });
        return request;
    }
    // The settings are copied in here, on the caller's side, so the background thread has no need
    // to read them.
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->shared = request->shared();
    t->url = std::move(url);
    t->kind = kind;
    t->offline = offline;
    t->engine = &engine_;
    t->limits.maxBytes = maxContentBytes(engine_);
    t->limits.connectTimeoutSeconds =
        settingSeconds(engine_, "content.connect_timeout_seconds", 15);
    t->limits.stallTimeoutSeconds = settingSeconds(engine_, "content.stall_timeout_seconds", 30);
    t->limits.downloadTimeoutSeconds =
        settingSeconds(engine_, "content.download_timeout_seconds", 600);
    t->limits.caFile = engine_.settings().getString("content.ca_file");
    if (!thread_.joinable())
        startThread();
    // Counted before it is queued, so the thread's decrement cannot come first.
    ++active_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    wake();
    return request;
}

// Each round takes new transfers, drops cancelled ones, lets libcurl work, handles finished ones,
// checks the time limits and then sleeps until there is something to do.
void WebClient::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> running;
    // Detaches the handle and corrects the count; the caller must then erase the Transfer, whose
    // destructor frees the handle.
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
            // Swapping keeps the lock short, so send() does not wait for network work.
            fresh.swap(incoming_);
        }
        for (auto& t : fresh) {
            t->configure();
            curl_multi_add_handle(multi, t->easy);
            running.push_back(std::move(t));
        }
        // Cancelled transfers are dropped here without posting an outcome.
        std::erase_if(running, [&](const std::unique_ptr<Transfer>& t) {
            if (!t->shared->cancelled)
                return false;
            drop(*t);
            return true;
        });
        int stillRunning = 0;
        // Does what is possible without waiting; the Transfer callbacks run inside this call, on
        // this thread.
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == running.end())
                continue;
            Transfer& t = **it;
            // Copied now because msg is no longer valid once its handle is removed from the multi
            // handle.
            CURLcode code = msg->data.result;
            std::string target = t.redirectTarget(code);
            if (!target.empty()) {
                std::string error;
                // A finished handle has to be removed and added again to start the next hop.
                curl_multi_remove_handle(multi, t.easy);
                if (t.follow(target, error)) {
                    curl_multi_add_handle(multi, t.easy);
                    continue;
                }
                t.post(WebResult::ConnectionError, 0, std::move(error));
                // The handle was already removed above, so the count is lowered directly instead
                // of through drop().
                --active_;
                running.erase(it);
                continue;
            }
            t.complete(code);
            drop(t);
            running.erase(it);
        }
        // The time limits are kept here rather than by libcurl's low-speed
        // check, which only notices a stall on whole-second averages.
        auto now = Transfer::Clock::now();
        // Sleeps for a second at most, or less if a limit falls due: with a stall limit of 30 s
        // and the last data 29.6 s ago, the wait is 400 ms.
        auto wakeAt = now + std::chrono::seconds(1);
        std::erase_if(running, [&](const std::unique_ptr<Transfer>& t) {
            std::string error = t->overTime(now);
            if (error.empty()) {
                wakeAt = std::min(wakeAt, t->nextDeadline());
                return false;
            }
            t->post(WebResult::ConnectionError, 0, std::move(error));
            drop(*t);
            return true;
        });
        // Rounded up, as 0.4 ms cut to 0 would make the loop spin until the deadline passed.
        auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count();
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max<long long>(waitMs, 0)),
                        nullptr);
    }
    // On shutdown the remaining transfers end without an outcome being posted.
    for (auto& t : running)
        drop(*t);
    running.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    // Transfers still queued were counted by send() but never configured, so only the count needs
    // correcting.
    active_ -= static_cast<int>(incoming_.size());
    incoming_.clear();
}

}  // namespace sl
