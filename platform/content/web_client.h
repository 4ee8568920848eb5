// The engine's download thread: one per engine, started on the first
// request, driving every transfer through one libcurl multi handle.
//
// The thread touches only its own transfers; results reach requests through
// Engine::postToMainThread. Engine teardown destroys this system before the
// engine's posting queue, and the destructor wakes the thread, drops every
// transfer and joins it, so no work is ever posted to a dead engine and no
// thread outlives its engine. Waking is immediate (curl_multi_wakeup), so
// teardown never waits for a slow server.
//
// Redirects are followed here rather than by libcurl, so that every hop is
// checked by the offline rule before it is requested; every connection is
// checked again by the address its name resolved to. The stall and overall
// time limits are kept on this thread's own clock: libcurl's low-speed check
// averages over whole seconds and lets a trickling server run forever.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/web_request.h"
#include "platform/core/engine.h"

namespace sl {

struct TransferLimits {
    uint64_t maxBytes = 64ull * 1024 * 1024;
    long connectTimeoutSeconds = 15;
    long stallTimeoutSeconds = 30;      // fail when no byte arrives for this long
    long downloadTimeoutSeconds = 600;  // fail when the whole download takes longer
    std::string caFile;                 // certificates to trust; empty: the system's
};

class WebClient : public EngineSystem {
public:
    explicit WebClient(Engine& engine);
    ~WebClient() override;

    static WebClient& of(Engine& engine);

    std::shared_ptr<WebRequest> send(std::string url, WebRequest::Kind kind);
    // Transfers the thread is still running (tests, teardown checks).
    int activeTransfers() const;

    struct Transfer;

private:
    void startThread();
    void run();
    void wake();

    // The multi handle, behind a lock so that requests outliving the engine
    // can still ask to wake a thread that is gone (it reads null then).
    struct Wakeup {
        std::mutex mutex;
        void* multi = nullptr;  // CURLM*
        void wake();
    };

    Engine& engine_;
    std::shared_ptr<Wakeup> wakeup_ = std::make_shared<Wakeup>();
    void* multi_ = nullptr;  // CURLM*, created with the thread
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::atomic<int> active_{0};
    bool stopping_ = false;
};

}  // namespace sl
