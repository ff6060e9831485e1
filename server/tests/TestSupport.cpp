#include "TestSupport.h"

#include "server/RedisScoreStore.h"
#include "server/SqliteScoreStore.h"

#include <gtest/gtest.h>
#include <hiredis.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zumbrel::server::test {

ScratchDir::ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zumbrel-server-test-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

namespace {
bool redisInstalled() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/sbin"})
        if (::access((std::string(dir) + "/redis-server").c_str(), X_OK) == 0) return true;
    return false;
}

bool redisAnswers(int port) {
    timeval tv{0, 200000};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, tv);
    bool ok = false;
    if (c && !c->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
        ok = reply && reply->type == REDIS_REPLY_STATUS;
        if (reply) freeReplyObject(reply);
    }
    if (c) redisFree(c);
    return ok;
}
} // namespace

TestRedis* TestRedis::shared() {
    static std::unique_ptr<TestRedis> instance;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!redisInstalled()) return nullptr;
        // The free port can be taken between the probe and redis-server's bind; try a few.
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto redis = std::unique_ptr<TestRedis>(new TestRedis());
            if (redis->start()) {
                instance = std::move(redis);
                break;
            }
        }
        if (!instance) ADD_FAILURE() << "redis-server is installed but did not start on a loopback port";
    }
    return instance.get();
}

bool TestRedis::start() {
    port_ = freeLoopbackPort();
    const std::string port = std::to_string(port_);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Dies with the test process, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        std::freopen("/dev/null", "w", stdout);
        ::execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                 "--appendonly", "no", "--daemonize", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int i = 0; i < 100; ++i) {
        if (redisAnswers(port_)) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TestRedis::~TestRedis() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

const char* backendName(Backend b) {
    return b == Backend::Sqlite ? "Sqlite" : "Redis";
}

std::unique_ptr<ScoreStore> openTestStore(Backend backend, const ScratchDir& dir) {
    if (backend == Backend::Sqlite)
        // NORMAL sync keeps the suite fast; the crash test runs the executable with its default.
        return std::make_unique<SqliteScoreStore>(SqliteStoreOptions{dir.file("scores.db"), false});
    TestRedis* redis = TestRedis::shared();
    if (!redis) return nullptr;
    static std::atomic<int> counter{0};
    RedisStoreOptions options;
    options.port = redis->port();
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

RunningServer::RunningServer(ServerConfig config, ScoreStore& store, const ServerClock& clock)
    : logFile_(std::tmpfile()),
      log_(std::make_unique<AccessLog>(logFile_)),
      server_(std::make_unique<ScoreServer>(config, store, clock, *log_)) {
    server_->bind();
    thread_ = std::thread([this] { server_->run(); });
}

RunningServer::~RunningServer() {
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
    std::fseek(logFile_, 0, SEEK_END);
    return all;
}

std::string scoreItemBody(const std::string& uid, const std::string& nick, int64_t score, int64_t savedLevel) {
    nlohmann::ordered_json j;
    j["rank"] = 0;
    j["id"] = 0;
    j["uid"] = uid;
    j["nick"] = nick;
    j["appver"] = "1.0";
    j["diamond"] = "0";
    j["score"] = score;
    j["lastScore"] = 0;
    j["httpStatus"] = 0;
    j["resultCode"] = 0;
    j["savedLevel"] = savedLevel;
    return j.dump();
}

} // namespace zumbrel::server::test
