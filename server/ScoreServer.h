#pragma once
// The HTTP face of the score server: the game's requests under /api, a health check, and the
// guards every request passes first (rate limit, body size, content type). Replies are the
// game's own records in their wire order; every refusal is a 4xx with a small JSON error and
// changes nothing.

#include "server/AccessLog.h"
#include "server/RateLimiter.h"
#include "server/ServerClock.h"
#include "server/ServerConfig.h"
#include "server/ScoreStore.h"
#include "server/TournamentSchedule.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace zumbrel::server {

class ScoreServer {
public:
    ScoreServer(const ServerConfig& config, ScoreStore& store, const ServerClock& clock, AccessLog& log);
    ~ScoreServer();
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

private:
    void routes();
    void replyBoard(int32_t boardId, const std::string& uid, const BoardShape& shape, const TournamentPeriod& period,
                    httplib::Response& res);
    std::string clientAddress(const httplib::Request& req) const;

    ServerConfig config_;
    ScoreStore& store_;
    const ServerClock& clock_;
    AccessLog& log_;
    TournamentSchedule schedule_;
    RateLimiter limiter_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

} // namespace zumbrel::server
