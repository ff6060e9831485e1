#pragma once
// What the score server's routes do: the game's requests under /api, a health check, the
// Prometheus counters at /metrics and, with a web directory, the browser build at "/". The
// guards every request passes first (rate limit, body size, content type) refuse from the head
// alone, before any body is read. Replies are the game's own records in their wire order; every
// refusal is a 4xx with a small JSON error and changes nothing.
//
// The HTTP plumbing (sockets, parsing, deadlines) is HttpServer's; this class only sees
// HttpRequest and fills HttpReply, so a route can be read without the transport around it.

#include "server/AccessLog.h"
#include "server/HttpServer.h"
#include "server/Metrics.h"
#include "server/RateLimiter.h"
#include "server/ServerClock.h"
#include "server/ServerConfig.h"
#include "server/ScoreStore.h"
#include "server/StaticFiles.h"
#include "server/TournamentSchedule.h"
#include "server/WriteGuard.h"

#include <atomic>
#include <memory>
#include <string>

namespace zumbrel::server {

class ScoreServer : private HttpHandler {
public:
    ScoreServer(const ServerConfig& config, ScoreStore& store, const ServerClock& clock, AccessLog& log);
    ~ScoreServer() override;
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Binds the configured address and port (0 = any free port); returns the port. Throws
    // std::runtime_error when the address cannot be had.
    int bind();

    // Serves until stop(); returns once the requests in flight have been answered.
    void run();

    // Safe from any thread, also before run() has started serving.
    void stop();

    int port() const { return port_; }

    // Route numbers, also the labels of the counters.
    enum Route { StartData, Board, Save, Nick, TournamentBoard, TournamentSave, Health, MetricsText, Web, Other, kRoutes };

private:
    Admission screen(const HttpRequest& head) override;
    void handle(const HttpRequest& request, int route, HttpReply& reply) override;
    void finished(const HttpRequest& request, int route, int status, double millis) override;

    void route(const HttpRequest& request, int route, HttpReply& reply);
    void replyBoard(const BoardParts& parts, const TournamentPeriod& period, const std::string& reader,
                    HttpReply& reply) const;
    std::string clientAddress(const HttpRequest& req) const;

    ServerConfig config_;
    ScoreStore& store_;
    const ServerClock& clock_;
    AccessLog& log_;
    TournamentSchedule schedule_;
    WriteGuard guard_;
    RateLimiter limiter_;
    Metrics metrics_;
    std::unique_ptr<StaticFiles> web_;
    std::atomic<bool> writesFailing_{false};
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
};

} // namespace zumbrel::server
