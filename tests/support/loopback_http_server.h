// A tiny HTTP/1.1 server for tests, on 127.0.0.1 at a port the system picks.
// It serves files from a folder and, per path, canned answers: a status, a
// body, a truncated body (Content-Length larger than what is sent) or a body
// sent in pieces that the test releases one at a time, so a download's
// progress can be watched at exact points, a body trickled a byte at a
// time, or a redirect to another address. Every connection is closed after
// its response. It never listens on anything but the loopback address.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sl::test {

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::filesystem::path root = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/<path>"
    std::string url(std::string_view path = {}) const;

    // Answers for one path ("/assetbundles/testbundle"); they win over files.
    void setStatus(const std::string& path, int status);
    void setBody(const std::string& path, std::string body);
    void setTruncated(const std::string& path, std::string body, size_t missingBytes);
    // Sends the headers and body[0, cuts[0]) at once, then each further piece
    // up to the next cut (and finally the rest) after one more release().
    void setGated(const std::string& path, std::string body, std::vector<size_t> cuts);
    void release();
    // Sends the body one byte per interval, without end if it is long enough.
    void setTrickled(const std::string& path, std::string body, int intervalMs);
    // Answers with a 302 pointing at location.
    void setRedirect(const std::string& path, std::string location);

    int requestCount(const std::string& path) const;
    int totalRequests() const;

    // A loopback port with nothing listening on it (for refused connections).
    static int unusedPort();

private:
    struct Route {
        enum class Kind { Status, Body, Truncated, Gated, Trickled, Redirect } kind = Kind::Body;
        int status = 200;
        std::string body;
        size_t missingBytes = 0;
        std::vector<size_t> cuts;
        int intervalMs = 0;
        std::string location;
    };

    void acceptLoop();
    void serve(int fd);
    bool readRequest(int fd, std::string& path);
    bool sendAll(int fd, std::string_view data);
    bool waitForRelease(int count);

    std::filesystem::path root_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int releases_ = 0;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
    int total_ = 0;
    std::vector<std::thread> connections_;
};

}  // namespace sl::test
