#pragma once
// A minimal HTTP/1.1 server on 127.0.0.1 for the platform tests: one thread per connection,
// one request per connection. A handler can hold its reply back (to test time-outs) until the
// server stops, and a gate lets tests prove that several requests are in flight at once.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zumbrel::test {

struct LoopbackRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct LoopbackResponse {
    int status = 200;
    std::string body;
    bool neverAnswer = false;  // keep the connection open without a byte until stop()
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<LoopbackRequest> requests() const;
    void stop();

    // Blocks the calling handler until `count` handlers are waiting here together (or a few
    // seconds pass, so a broken client fails the test instead of hanging it). True when met.
    bool meetAt(int count);

private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<LoopbackRequest> requests_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
    int waiting_ = 0;
    std::thread acceptThread_;
};

} // namespace zumbrel::test
