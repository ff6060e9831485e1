/*
 * Opens the stores and runs the in-process server that the tests work with. A Redis store comes
 * from one shared redis-server and is kept apart from the others by its key prefix, while a SQLite
 * store gets a file in the caller's directory. RunningServer then serves the given store from its
 * own thread and logs to a temporary file that tests can read back. The store and the clock are
 * only referenced, so they must outlive it.
 */
#include "TestSupport.h"

#include <algorithm>
#include <chrono>

#include "server/RedisScoreStore.h"
#include "server/SqliteScoreStore.h"
#include "server/WireRecords.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>

namespace zumbrel::server::test {

LocalRedis* sharedRedis() {
    static std::unique_ptr<LocalRedis> instance;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a missing or failing redis-server is tried once and not again
        // for each test. The static pointer stops the server when the process exits.
        tried = true;
        if (!LocalRedis::installed()) return nullptr;
        instance = LocalRedis::start();
        if (!instance) ADD_FAILURE() << "redis-server is installed but did not start on a loopback port";
    }
    return instance.get();
}

const char* backendName(Backend b) {
    return b == Backend::Sqlite ? "Sqlite" : "Redis";
}

std::unique_ptr<ScoreStore> openTestStore(Backend backend, const ScratchDir& dir) {
    if (backend == Backend::Sqlite)
        // NORMAL sync keeps the suite fast; the crash test runs the executable with its default.
        return std::make_unique<SqliteScoreStore>(SqliteStoreOptions{dir.file("scores.db"), false});
    LocalRedis* redis = sharedRedis();
    if (!redis) return nullptr;
    static std::atomic<int> counter{0};
    RedisStoreOptions options;
    options.port = redis->port();
    // The pid separates test processes and the counter separates stores within one, for example
    // test812-0: and test812-1:.
    options.keyPrefix = "test" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ":";
    auto store = std::make_unique<RedisScoreStore>(options);
    store->clearAll();
    return store;
}

std::unique_ptr<ScoreStore> openSharedRedisStore(const ScoreStore& store) {
    return std::make_unique<RedisScoreStore>(dynamic_cast<const RedisScoreStore&>(store).options());
}

ServerConfig testConfig() {
    ServerConfig config;
    config.port = 0;
    config.threads = 4;
    config.rateLimit.perSecond = 0;
    return config;
}

// The initialisers build on each other: the log writes to the file and the server uses the log.
// bind() runs before the thread starts, so port() can be used as soon as the constructor returns.
RunningServer::RunningServer(ServerConfig config, ScoreStore& store, const ServerClock& clock)
    : logFile_(std::tmpfile()),
      log_(std::make_unique<AccessLog>(logFile_)),
      server_(std::make_unique<ScoreServer>(config, store, clock, *log_)) {
    server_->bind();
    thread_ = std::thread([this] { server_->run(); });
}

RunningServer::~RunningServer() {
    // stop() makes run() return so that the join can finish. The server is destroyed before the
    // file it logs to is closed.
    server_->stop();
    thread_.join();
    server_.reset();
    std::fclose(logFile_);
}

httplib::Client RunningServer::client() const {
    httplib::Client c("127.0.0.1", port());
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(5, 0);
    return c;
}

std::string RunningServer::log() const {
    std::fflush(logFile_);
    std::rewind(logFile_);
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, logFile_)) > 0) all.append(buf, n);
    // Reading moved the position of the stream that the log also writes to, so it goes back to the
    // end for the next line.
    std::fseek(logFile_, 0, SEEK_END);
    return all;
}

std::string RunningServer::log(size_t lines) const {
    std::string all = log();
    for (int i = 0; i < 200 && static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) < lines; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        all = log();
    }
    return all;
}

std::string scoreItemBody(const std::string& uid, const std::string& nick, int32_t score, int32_t savedLevel) {
    return JsonRecord::write(ScoreItem{
        .uid = uid, .nick = nick, .appver = "1.0", .diamond = "0", .score = score, .savedLevel = savedLevel});
}

} // namespace zumbrel::server::test
