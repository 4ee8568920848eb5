/*
 * Answers HTTP requests with one accept thread and one thread per connection, each of which reads
 * a single request, sends one response and ends. The set methods store a Route under its path, and
 * serve() copies that route while holding mutex_, so tests may change routes while responses are
 * being sent. The same mutex guards the request counts and the release count, on which gated
 * responses wait between pieces. Loops that could wait long poll in short slices and check
 * stopping_, because the destructor joins the threads.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sl::test {
namespace {

// Returns a socket that is bound but not yet listening; the caller owns the descriptor.
int openLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket() failed");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname() then reads back.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

std::string reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 403:
            return "Forbidden";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The length is passed in, not measured, so that a truncated answer can announce more than it
// sends.
std::string headers(int status, size_t contentLength) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::filesystem::path root) : root_(std::move(root)) {
    listenFd_ = openLoopbackSocket(port_);
    ::listen(listenFd_, 16);
    // Started last, since the loop uses the listening socket at once.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    released_.notify_all();
    // Only the accept thread appends to connections_, so once it has ended the vector can be
    // walked without the lock.
    acceptThread_.join();
    for (auto& t : connections_)
        t.join();
    ::close(listenFd_);
}

// The port is bound but never listened on, then given back, so nothing reserves it afterwards; ask
// for it just before use.
int LoopbackHttpServer::unusedPort() {
    int port = 0;
    int fd = openLoopbackSocket(port);
    ::close(fd);
    return port;
}

std::string LoopbackHttpServer::url(std::string_view path) const {
    std::string p(path);
    if (!p.empty() && p.front() == '/')
        p.erase(0, 1);
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + p;
}

// For every set method, path must equal the request's path with its leading slash and without a
// query. Setting a path again replaces its whole route, but a response already under way keeps its
// copy.
void LoopbackHttpServer::setStatus(const std::string& path, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route r;
    r.kind = Route::Kind::Status;
    r.status = status;
    r.body = std::to_string(status) + " " + reasonOf(status);
    routes_[path] = r;
}

void LoopbackHttpServer::setBody(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route r;
    r.body = std::move(body);
    routes_[path] = r;
}

void LoopbackHttpServer::setTruncated(const std::string& path, std::string body,
                                      size_t missingBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route r;
    r.kind = Route::Kind::Truncated;
    r.body = std::move(body);
    r.missingBytes = missingBytes;
    routes_[path] = r;
}

void LoopbackHttpServer::setGated(const std::string& path, std::string body,
                                  std::vector<size_t> cuts) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route r;
    r.kind = Route::Kind::Gated;
    r.body = std::move(body);
    r.cuts = std::move(cuts);
    routes_[path] = r;
}

void LoopbackHttpServer::setTrickled(const std::string& path, std::string body, int intervalMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route r;
    r.kind = Route::Kind::Trickled;
    r.body = std::move(body);
    r.intervalMs = intervalMs;
    routes_[path] = r;
}

void LoopbackHttpServer::setRedirect(const std::string& path, std::string location) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route r;
    r.kind = Route::Kind::Redirect;
    r.status = 302;
    r.location = std::move(location);
    routes_[path] = r;
}

void LoopbackHttpServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The count only grows; each gated response measures from the value it saw when its
        // request arrived.
        ++releases_;
    }
    released_.notify_all();
}

int LoopbackHttpServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int LoopbackHttpServer::totalRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return total_;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms time-out lets the loop notice stopping_ even when no client connects.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // The thread owns fd and closes it after serve(), which can therefore return from
        // anywhere. Finished threads stay in the vector until the destructor joins them.
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

// Reads up to the blank line that ends the headers and ignores any request body. "GET /a/b?v=2
// HTTP/1.1" gives the path "/a/b". Fails on shutdown, a closed connection, an oversized request or
// a missing target.
bool LoopbackHttpServer::readRequest(int fd, std::string& path) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (stopping_ || request.size() > 65536)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        request.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    path = target.substr(0, target.find('?'));
    return !path.empty();
}

bool LoopbackHttpServer::sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// False means the server is stopping and the response should be abandoned.
bool LoopbackHttpServer::waitForRelease(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait(lock, [&] { return stopping_ || releases_ >= count; });
    return !stopping_;
}

void LoopbackHttpServer::serve(int fd) {
    std::string path;
    if (!readRequest(fd, path))
        return;
    Route route;
    bool routed = false;
    int releasesAtStart = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before anything is sent, so a client that has its answer is already in the
        // count; paths answered with 404 count too.
        ++counts_[path];
        ++total_;
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            route = it->second;
            routed = true;
        }
        // Taken under the same lock as the route, so releases made before this request don't open
        // its gates.
        releasesAtStart = releases_;
    }
    if (!routed) {
        // relative_path() drops the leading slash; joining an absolute path would discard root_
        // altogether.
        std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
        std::ifstream in(file, std::ios::binary);
        // Without a root only routes answer. Any ".." in the path gives 404, even inside a file
        // name, and the regular file test rejects folders, which a stream can open on Linux.
        if (root_.empty() || path.find("..") != std::string::npos || !in ||
            !std::filesystem::is_regular_file(file)) {
            route.kind = Route::Kind::Status;
            route.status = 404;
            route.body = "404 Not Found";
        } else {
            std::ostringstream data;
            data << in.rdbuf();
            route.body = data.str();
        }
    }
    switch (route.kind) {
        case Route::Kind::Status:
        case Route::Kind::Body:
            sendAll(fd, headers(route.status, route.body.size()) + route.body);
            break;
        case Route::Kind::Truncated:
            // With a 10-byte body and missingBytes 5 the client is promised 15 bytes and sees the
            // connection end after 10.
            sendAll(fd, headers(200, route.body.size() + route.missingBytes) + route.body);
            break;
        case Route::Kind::Redirect:
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + route.location +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Route::Kind::Trickled: {
            if (!sendAll(fd, headers(200, route.body.size())))
                return;
            for (char c : route.body) {
                // Sleeps in 10 ms slices to notice shutdown, which rounds the interval up: 25
                // waits 30 ms.
                for (int waited = 0; waited < route.intervalMs; waited += 10) {
                    if (stopping_)
                        return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                if (!sendAll(fd, std::string_view(&c, 1)))
                    return;
            }
            break;
        }
        case Route::Kind::Gated: {
            size_t at = 0;
            if (!sendAll(fd, headers(200, route.body.size())))
                return;
            std::vector<size_t> cuts = route.cuts;
            // The body's end becomes the last cut. For 10 bytes and cuts {4, 7}, bytes 0 to 3 go
            // at once, 4 to 6 after one release and 7 to 9 after the second.
            cuts.push_back(route.body.size());
            for (size_t k = 0; k < cuts.size(); ++k) {
                if (k > 0 && !waitForRelease(releasesAtStart + static_cast<int>(k)))
                    return;
                // A cut past the end is clamped, and one that doesn't advance sends nothing, yet
                // each cut after the first still uses up a release.
                size_t end = std::min(cuts[k], route.body.size());
                if (end > at && !sendAll(fd, std::string_view(route.body).substr(at, end - at)))
                    return;
                at = std::max(at, end);
            }
            break;
        }
    }
    ::shutdown(fd, SHUT_WR);
    // Wait for the client to close, so it has read everything sent.
    char sink[256];
    // At most 50 polls of 20 ms, so a client that stays open holds the thread for about a second.
    for (int i = 0; i < 50 && !stopping_; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && ::recv(fd, sink, sizeof sink, 0) <= 0)
            break;
    }
}

}  // namespace sl::test
