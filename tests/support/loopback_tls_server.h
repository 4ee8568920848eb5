// A tiny HTTPS server for tests, on 127.0.0.1 at a port the system picks:
// every request gets the same 200 answer with a fixed body. Its certificate
// (tests/fixtures/content/tls/server.pem, for 127.0.0.1 and localhost) is
// signed by a test certificate authority of its own (ca.pem there), which
// no system trusts, so a client succeeds only when told to trust that file.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace sl::test {

class LoopbackTlsServer {
public:
    explicit LoopbackTlsServer(std::string body);
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    // "https://127.0.0.1:<port>/<path>"
    std::string url(std::string_view path = {}) const;
    // The certificate authority that signed the server's certificate.
    static std::filesystem::path caFile();

private:
    void acceptLoop();
    void serve(int fd);

    std::string body_;
    void* context_ = nullptr;  // SSL_CTX*
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
};

}  // namespace sl::test
