#include "tests/support/loopback_tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

std::filesystem::path tlsDir() {
    return fixtureDir("content") / "tls";
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer(std::string body) : body_(std::move(body)) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, (tlsDir() / "server.pem").c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, (tlsDir() / "server.key").c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("the test server's certificate could not be loaded");
    context_ = ctx;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(listenFd_, 8);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    stopping_ = true;
    acceptThread_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::filesystem::path LoopbackTlsServer::caFile() {
    return tlsDir() / "ca.pem";
}

std::string LoopbackTlsServer::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + std::string(path);
}

// One connection at a time is enough for the tests; the handshake and the
// request read are bounded by a receive time-out so a client that gives up
// (an untrusted certificate) never blocks the loop; only a whole request
// is answered.
void LoopbackTlsServer::acceptLoop() {
    // OpenSSL writes with write(), which raises SIGPIPE when a client that
    // refused the certificate has gone; this thread takes EPIPE instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        timeval timeout{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        serve(fd);
        ::close(fd);
    }
}

void LoopbackTlsServer::serve(int fd) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
    SSL_set_fd(ssl, fd);
    SSL_set_num_tickets(ssl, 0);  // nothing is written after the handshake but the answer
    if (SSL_accept(ssl) == 1) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        if (request.find("\r\n\r\n") == std::string::npos) {
            SSL_free(ssl);
            ERR_clear_error();
            return;
        }
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                             "\r\nConnection: close\r\n\r\n" + body_;
        SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ERR_clear_error();
}

}  // namespace sl::test
