#pragma once
// Plain request/reply HTTP as the game's online code needs it: one request, one reply, no
// sessions. A transport failure (refused, timed out, offline, reply too large) and an HTTP error
// status reach the caller the same way: success false with an error text, so callers have one
// failure path.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zumbrel {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;            // sent as-is with POST
    double timeoutSeconds = 5.0;
    // When set, turning it true abandons the transfer promptly: it fails with "cancelled".
    std::shared_ptr<const std::atomic<bool>> cancelled;
};

struct HttpReply {
    bool success = false;
    long status = 0;             // 0 when no HTTP answer arrived
    std::string body;
    std::string error;           // empty on success
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpReply&)>;

    // Replies larger than this are failures: nothing the game talks to sends more.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;

    virtual ~HttpClient() = default;

    // Starts the transfer and returns at once; `done` runs on the main thread at a frame
    // boundary (through MainThreadQueue), never inside send().
    virtual void send(HttpRequest request, Completion done) = 0;

    // Blocks until the reply is in. Only for code that already runs on a worker thread (the
    // remote-configuration fetch); never call it from the frame loop.
    virtual HttpReply sendAndWait(const HttpRequest& request) = 0;

    void get(const std::string& url, Completion done, double timeoutSeconds = 5.0) {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = timeoutSeconds;
        send(std::move(request), std::move(done));
    }

    void postJson(const std::string& url, std::string body, Completion done,
                  double timeoutSeconds = 5.0) {
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.headers = {{"Content-Type", "application/json"}};
        request.body = std::move(body);
        request.timeoutSeconds = timeoutSeconds;
        send(std::move(request), std::move(done));
    }
};

} // namespace zumbrel
