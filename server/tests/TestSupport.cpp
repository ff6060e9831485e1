/*
 * Builds what the server tests stand on: a store, a server running in this process, and a client
 * that works on raw bytes. A test opens a store, hands it to RunningServer together with a config
 * and a clock, and then talks to the port the server reports. The store must outlive the server.
 * On the client side, received bytes collect in one buffer per connection, from which replies are
 * cut one at a time, so bytes beyond a reply wait for the next read. The Redis stores share one
 * redis-server per process and are kept apart by their key prefixes.
 */
#include "TestSupport.h"

#include <algorithm>
#include <chrono>

#include "server/RedisScoreStore.h"
#include "server/SqliteScoreStore.h"
#include "server/WireRecords.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include <atomic>

namespace zumbrel::server::test {

// `tried` is separate from `instance` because a null instance can also mean that the start failed.
// That failure is thus reported once, and later callers just get null.
LocalRedis* sharedRedis() {
    static std::unique_ptr<LocalRedis> instance;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!LocalRedis::installed()) return nullptr;
        instance = LocalRedis::start();
        if (!instance) ADD_FAILURE() << "redis-server is installed but did not start on a loopback port";
    }
    return instance.get();
}

// The name becomes part of a parameterized test's name, where gtest accepts only letters, digits
// and underscores.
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
    // The process id and a running number make each prefix unique: process 4711 gets
    // "test4711-0:", then "test4711-1:". Tests therefore do not see each other's rows on the
    // shared server.
    options.keyPrefix = "test" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ":";
    // Tests that compare two processes want no staleness; RedisStoreTest covers the top cache.
    options.topCacheSeconds = 0;
    auto store = std::make_unique<RedisScoreStore>(options);
    store->clearAll();
    return store;
}

// Reuses the options of the first store, key prefix included, and does not clear, since that would
// wipe the first store's rows. A store that is not a Redis one makes the cast throw std::bad_cast.
std::unique_ptr<ScoreStore> openSharedRedisStore(const ScoreStore& store) {
    return std::make_unique<RedisScoreStore>(dynamic_cast<const RedisScoreStore&>(store).options());
}

ServerConfig testConfig() {
    ServerConfig config;
    // Port 0 lets the system pick a free port, so test processes can run side by side;
    // RunningServer::port() tells which one it was.
    config.port = 0;
    config.threads = 4;
    config.http.workerThreads = 16; // plenty for a test's few clients
    config.rateLimit.perSecond = 0;
    return config;
}

// The log writes to the temporary file and the server to the log, so they are built in that order,
// which is also the order the members are declared in.
RunningServer::RunningServer(ServerConfig config, ScoreStore& store, const ServerClock& clock)
    : logFile_(std::tmpfile()),
      log_(std::make_unique<AccessLog>(logFile_)),
      server_(std::make_unique<ScoreServer>(config, store, clock, *log_)) {
    // Binding happens here and not in the thread, so the port is settled before the constructor
    // returns.
    server_->bind();
    thread_ = std::thread([this] { server_->run(); });
}

// stop() ends run(), which join() waits for; only then may the server go, and after it the log it
// writes to.
RunningServer::~RunningServer() {
    server_->stop();
    thread_.join();
    server_.reset();
    log_.reset(); // its last lines go out before the file closes
    std::fclose(logFile_);
}

httplib::Client RunningServer::client() const {
    httplib::Client c("127.0.0.1", port());
    // The time limits turn a server that hangs into a failed request instead of a stuck test.
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(5, 0);
    c.set_default_headers({{kPlayerKeyHeader, kTestKey}});
    return c;
}

std::string RunningServer::log() const {
    // Read beside the writer: pread leaves the file's position, where the log appends, alone.
    log_->flush();
    std::string all;
    char buf[4096];
    ssize_t n;
    // The bytes collected so far are the next offset: a log of 5000 bytes is read as 4096 from 0,
    // then 904 from 4096, and the empty read at 5000 ends the loop.
    while ((n = ::pread(fileno(logFile_), buf, sizeof buf, static_cast<off_t>(all.size()))) > 0)
        all.append(buf, static_cast<size_t>(n));
    return all;
}

std::string RunningServer::log(size_t lines) const {
    std::string all = log();
    // 200 waits of 10 ms make the two seconds. On time-out the shorter log is returned, and the
    // caller's own check then fails.
    for (int i = 0; i < 200 && static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) < lines; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        all = log();
    }
    return all;
}

// A failed connect does not throw. It leaves fd_ at -1, which connected(), send() and fill() all
// test for.
RawConnection::RawConnection(int port) {
    // Close-on-exec keeps the socket out of programs the tests start; an inherited copy would hold
    // the connection open after this side closes it.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0) {
        // Without this the system may hold back small pieces and join them, and a test that sends
        // byte by byte would not really trickle.
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed connection into an error return; otherwise SIGPIPE would end the whole test
        // process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

// Waits once and takes at most one buffer of bytes. A time-out leaves eof_ unset, so the caller
// may try again.
bool RawConnection::fill(int timeoutMs) {
    if (fd_ < 0 || eof_) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[65536];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    // Zero is an orderly close and a negative value an error such as a reset; both count as the
    // end. What is already in pending_ stays readable.
    if (n <= 0) {
        eof_ = true;
        return false;
    }
    pending_.append(buf, static_cast<size_t>(n));
    return true;
}

// Nothing is removed from pending_ until a whole reply is there, so after a time-out a later call
// starts again from the same bytes. An incomplete reply may already carry its status and headers.
RawConnection::Response RawConnection::read(int timeoutMs, bool headOnly) {
    Response r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // One deadline covers the whole reply, however many pieces it comes in. The floor of 0 matters
    // because poll() takes a negative time as "wait for ever".
    auto left = [&] {
        return static_cast<int>(std::max<int64_t>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
    };
    size_t headEnd;
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos)
        if (!fill(left())) return r;
    const std::string head = pending_.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, lineEnd);
    // The skipped minor version does not count as a conversion, so a good status line gives 1.
    if (std::sscanf(statusLine.c_str(), "HTTP/1.%*d %d", &r.status) != 1) return r;
    // `head` was cut before the blank line, so the last header has no line end; the npos found
    // there ends the loop.
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        // A value of nothing but blanks finds no other character, and erasing up to npos leaves it
        // empty.
        value.erase(0, value.find_first_not_of(' '));
        r.headers[name] = value;
    }
    size_t length = 0;
    // Replies with status 100 or 304, and those to HEAD, have no body even when they state a
    // length; waiting for one would run into the deadline.
    if (auto it = r.headers.find("content-length");
        it != r.headers.end() && r.status != 100 && r.status != 304 && !headOnly)
        length = std::stoul(it->second);
    // With the blank line found at 120 and a length of 30, the reply is whole at 154 bytes and its
    // body starts at 124.
    while (pending_.size() < headEnd + 4 + length)
        if (!fill(left())) return r;
    r.body = pending_.substr(headEnd + 4, length);
    pending_.erase(0, headEnd + 4 + length);
    r.complete = true;
    return r;
}

bool RawConnection::closedWithin(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // fill() also returns when data arrives, so only eof_ decides; the time left is worked out
    // anew each round.
    while (!eof_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        fill(static_cast<int>(left));
    }
    return true;
}

std::string keyHeaderLine() { return std::string(kPlayerKeyHeader) + ": " + kTestKey + "\r\n"; }

// Each line in `extraHeaders` must end in a line break of its own, because the blank line that
// closes the head follows directly.
std::string rawPost(const std::string& path, const std::string& body, const std::string& extraHeaders) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + keyHeaderLine() + extraHeaders + "\r\n" + body;
}

// Members not named here keep the defaults of ScoreItem.
std::string scoreItemBody(const std::string& uid, const std::string& nick, int32_t score, int32_t savedLevel) {
    return JsonRecord::write(ScoreItem{
        .uid = uid, .nick = nick, .appver = "1.0", .diamond = "0", .score = score, .savedLevel = savedLevel});
}

} // namespace zumbrel::server::test
