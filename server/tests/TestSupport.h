#pragma once
// What the server tests share: a scratch directory, a real redis-server on a free loopback
// port, and a ScoreServer running in this process on a free port with a manual clock.

#include "LocalRedis.h"

#include "server/AccessLog.h"
#include "server/ScoreServer.h"
#include "server/ServerClock.h"
#include "server/ServerConfig.h"
#include "server/ScoreStore.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zumbrel::server::test {

// One redis-server per test process, started on first use; null when the binary is missing (a
// test failure when it is installed but will not start).
LocalRedis* sharedRedis();

enum class Backend { Sqlite, Redis };
const char* backendName(Backend b);

// Opens a store of the given kind on fresh ground: a new SQLite file in `dir`, or a fresh key
// prefix on the shared Redis. Returns nullptr when Redis is not installed.
std::unique_ptr<ScoreStore> openTestStore(Backend backend, const ScratchDir& dir);

// A second store on the same Redis keys as `store` (which openTestStore made for Redis), as a
// second server process would have.
std::unique_ptr<ScoreStore> openSharedRedisStore(const ScoreStore& store);

// A ScoreServer on 127.0.0.1, port 0, serving from a thread until destroyed.
class RunningServer {
public:
    RunningServer(ServerConfig config, ScoreStore& store, const ServerClock& clock);
    ~RunningServer();
    int port() const { return server_->port(); }
    // A client that sends kTestKey with every request.
    httplib::Client client() const;
    // The access log so far.
    std::string log() const;
    // The access log once it holds at least `lines` lines (or after two seconds): a request's
    // line is written just after its reply goes out, so a client may read before it lands.
    std::string log(size_t lines) const;

private:
    std::FILE* logFile_;
    std::unique_ptr<AccessLog> log_;
    std::unique_ptr<ScoreServer> server_;
    std::thread thread_;
};

// A bare TCP connection to 127.0.0.1 that sends exactly the bytes it is given and reads replies
// as they come, for what a polite HTTP client never does (trickle, lie about lengths, pipeline).
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False when the server has closed or reset the connection.
    bool send(std::string_view bytes);

    struct Response {
        bool complete = false;                    // a whole reply arrived in time
        int status = 0;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
        // A header's value (lower-case name), empty when absent.
        std::string header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
    };
    // One reply, framed by its Content-Length (none: no body), within `timeoutMs`. A reply to
    // HEAD has a Content-Length but no body: say `headOnly`.
    Response read(int timeoutMs = 3000, bool headOnly = false);
    // True when the server closes (or resets) the connection within `timeoutMs`; bytes that
    // arrive meanwhile are kept for read().
    bool closedWithin(int timeoutMs);

private:
    bool fill(int timeoutMs); // false on time-out or close
    int fd_ = -1;
    bool eof_ = false;
    std::string pending_;
};

// A request as the game sends a save, with the body's real length.
// The player's key every test client sends (see WriteGuard.h): one key may serve many uids, so
// the tests that are not about keys write as if each of their players had it.
constexpr const char* kTestKey = "test-key-0123456789abcdef0123456789abcdef";
// "X-Zumbrel-Key: <kTestKey>" and its line end, for requests written by hand.
std::string keyHeaderLine();

// A POST with the test key (rawPost adds it).
std::string rawPost(const std::string& path, const std::string& body, const std::string& extraHeaders = "");

// The config the protocol tests use: a free port and no rate limit (one address sends all).
ServerConfig testConfig();

// The body the game sends: all eleven members in their order.
std::string scoreItemBody(const std::string& uid, const std::string& nick, int32_t score, int32_t savedLevel = 1);

} // namespace zumbrel::server::test
