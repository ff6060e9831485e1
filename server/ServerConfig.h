#pragma once
// Everything an operator can set: built-in defaults, then a JSON file (--config), then the
// command line, each overriding the one before. A mistake (an unknown key, a wrong type, a value
// out of range) stops the start with a message naming it, rather than running on a guess.
//
// The Redis password is read only from the environment (ZUMBREL_REDIS_PASSWORD), so it appears
// neither in the process list nor in a config file that gets copied around.

#include "server/HttpServer.h"
#include "server/RateLimiter.h"
#include "server/ScoreRequest.h"
#include "server/ScoreStore.h"
#include "server/TournamentSchedule.h"
#include "server/WriteGuard.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zumbrel::server {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values of the start data the game reads; the rest of the record goes out as zero or empty.
struct StartDataSettings {
    int32_t version = 1;
    int32_t adFreqInSec = 60;
    int32_t startAdLevel = 3;
};

struct ServerConfig {
    std::string bind = "127.0.0.1";
    int port = 6088;              // 0 picks a free port (tests)
    // Event-loop threads: they read requests, answer board reads from memory and write replies.
    // An open connection holds none of them; a handful serves thousands of connections.
    int threads = 4;
    std::string dbPath = "zumbrel-scores.db";
    bool fullSync = true;         // SQLite synchronous=FULL; "normal" survives crashes, not power cuts
    std::string redisHost;        // empty: use the SQLite file
    int redisPort = 6379;
    std::string redisPrefix = "zumbrel:";
    std::string redisPassword;    // environment only
    std::string accessLogPath;    // empty: stderr
    std::string webRoot;          // non-empty: the browser build served at "/"
    // Connection limits and deadlines; http.workerThreads runs the handlers that wait (saves, which
    // wait for their commit, and every Redis call), and is the Redis connection pool's size.
    HttpLimits http;
    StartDataSettings startData;
    TournamentScheduleSettings tournament;
    size_t maxBodyBytes = 4096;
    RateLimitSettings rateLimit;
    bool trustForwardedFor = false; // take the client address from X-Forwarded-For (behind our own proxy only)
    BoardShape worldBoard{10, 11};
    BoardShape tournamentBoard{10, 4}; // the tournament panel has four rows
    ScoreRequestLimits requestLimits;
    WriteGuardSettings guard;     // the "scores" object of the config file
};

struct CommandLine {
    ServerConfig config;
    bool help = false;
};

// Applies the JSON text of a config file over `config`.
void applyConfigJson(const std::string& text, ServerConfig& config);

// Parses argv; reads the --config file first wherever it stands, then the other flags.
CommandLine parseCommandLine(int argc, const char* const* argv);

std::string usageText();

// "host:port" as used by --redis.
void parseHostPort(const std::string& text, std::string& host, int& port);

} // namespace zumbrel::server
