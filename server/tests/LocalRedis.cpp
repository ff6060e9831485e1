/*
 * Runs a private redis-server on a loopback port for the tests and provides temporary directories.
 * start() makes up to five attempts, each of which picks a port, forks the server and polls it
 * until it answers a PING. The object owns the child process, and its destructor stops it.
 */
#include "LocalRedis.h"

#include <hiredis.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zumbrel::server::test {

// Binding to port 0 lets the kernel choose, and getsockname reads the choice. The socket is closed
// before returning, so the port is not reserved. Returns 0 on failure.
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
bool answers(int port) {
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

bool LocalRedis::installed() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/sbin"})
        if (::access((std::string(dir) + "/redis-server").c_str(), X_OK) == 0) return true;
    return false;
}

// Null means either that no redis-server was found or that every attempt failed.
std::unique_ptr<LocalRedis> LocalRedis::start() {
    if (!installed()) return nullptr;
    // The free port can be taken between the probe and redis-server's bind; try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A failed attempt is destroyed before the next one, which also stops a child that is
        // still running.
        std::unique_ptr<LocalRedis> redis(new LocalRedis());
        if (redis->launch()) return redis;
    }
    return nullptr;
}

bool LocalRedis::launch() {
    port_ = freeLoopbackPort();
    const std::string port = std::to_string(port_);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would come; a changed parent pid
        // reveals that.
        if (::getppid() != parent) ::_exit(1);
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(1);
        ::execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                 "--appendonly", "no", "--daemonize", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Up to 150 pauses of 20 ms, about three seconds plus the time spent on probes.
    for (int i = 0; i < 150; ++i) {
        if (answers(port_)) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has already reaped the child, so the destructor must not signal a pid that
            // may be reused.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

LocalRedis::~LocalRedis() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

ScratchDir::ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zumbrel-server-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace zumbrel::server::test
