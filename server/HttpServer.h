#pragma once
// The HTTP plumbing of the score server: sockets, parsing, deadlines and replies, and nothing of
// what a route does. It is event-driven (Boost.Beast's parser on Asio, one event loop per I/O
// thread), so an open connection costs a socket and a small buffer, never a thread: a slow or
// idle client cannot starve the others.
//
// What every connection is held to:
//   - a whole request (head and body) must arrive within `requestSeconds` of its first byte;
//     between requests a kept-alive connection may wait `idleSeconds`;
//   - at most `maxConnectionsPerAddress` open connections per client address and
//     `maxConnections` in all; one over is answered 503 and closed;
//   - a body longer than `maxBodyBytes` is refused with 413 before it is read (by its
//     Content-Length, or as soon as a chunked body passes the limit), and the connection closes;
//   - a request the handler refuses from its head alone (a rate limit, an unknown path) never
//     gets "100 Continue"; its body is read and thrown away so the connection stays usable, or,
//     when the client waits for "100 Continue", the connection closes after the refusal. So the
//     next request on a connection always starts where the previous one ended.
//
// Handlers run on the I/O thread when they say they do not block (a board read from memory), or
// on a pool of worker threads (a save waits for its commit, a Redis call for its reply).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zumbrel::server {

struct HttpLimits {
    int ioThreads = 4;
    // Handlers that block (saves, Redis calls). A save holds its thread until its group commits, so
    // this also bounds how many saves one commit can carry.
    int workerThreads = 256;
    size_t maxHeaderBytes = 8192;       // request line and headers
    size_t maxBodyBytes = 4096;
    double requestSeconds = 5.0;        // first byte of a request to its last
    double idleSeconds = 5.0;           // a kept-alive connection waiting for its next request
    double writeSeconds = 5.0;          // a reply going out
    int maxConnections = 20000;
    int maxConnectionsPerAddress = 256;
};

// One request as the handlers see it. Every view stays valid until the reply has been written.
class HttpRequest {
public:
    std::string_view method;  // as sent, e.g. "GET"
    std::string_view target;  // as sent, with any query
    std::string_view path;    // the target up to '?'
    int versionMajor = 1;
    int versionMinor = 1;
    std::string peer;         // the socket's remote address
    std::string body;         // empty until the body is read (never in screen())
    std::chrono::steady_clock::time_point started;

    // The value of the first header of that name (case-insensitive), empty when absent.
    std::string_view header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    bool isHead() const { return method == "HEAD"; }

    std::vector<std::pair<std::string_view, std::string_view>> headers;
};

struct HttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
    // A body shared with other replies (a cached file); when set it is sent instead of `body`.
    std::shared_ptr<const std::string> sharedBody;
    std::vector<std::pair<std::string, std::string>> headers;
    bool close = false; // close the connection after this reply

    std::string_view bodyView() const { return sharedBody ? std::string_view(*sharedBody) : std::string_view(body); }
};

class HttpHandler {
public:
    virtual ~HttpHandler() = default;

    struct Admission {
        std::optional<HttpReply> refusal; // set: answer this, the body is never handed over
        bool blocking = false;            // true: handle() runs on a worker thread
        int route = 0;                    // the handler's own label, given back in finished()
    };
    // Called once the head is in and before any of the body is read.
    virtual Admission screen(const HttpRequest& head) = 0;

    // Fills the reply. An exception becomes a 500.
    virtual void handle(const HttpRequest& request, int route, HttpReply& reply) = 0;

    // After the reply went out (or failed to): the access log and the counters. `request` may
    // be only a head, or empty when the head never parsed; `route` is -1 then.
    virtual void finished(const HttpRequest& request, int route, int status, double millis) = 0;
};

class HttpServer {
public:
    HttpServer(HttpLimits limits, HttpHandler& handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on address:port (0 = any free port); returns the port. Throws std::runtime_error.
    int bind(const std::string& address, int port);

    // Serves until stop(); returns once the requests in flight have been answered.
    void run();

    // Safe from any thread, also before run() has started.
    void stop();

    int port() const { return port_; }
    int64_t openConnections() const;
    int64_t refusedConnections() const;

    struct Impl; // the loops, the acceptor and the connections (HttpServer.cpp)

private:
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

} // namespace zumbrel::server
