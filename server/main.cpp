// zumbrel-server: the score server the game talks to. See --help and the README.

#include "server/AccessLog.h"
#include "server/RedisScoreStore.h"
#include "server/ScoreServer.h"
#include "server/ServerClock.h"
#include "server/ServerConfig.h"
#include "server/SqliteScoreStore.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pthread.h>
#include <thread>

using namespace zumbrel::server;

namespace {

std::unique_ptr<ScoreStore> openStore(const ServerConfig& c) {
    if (!c.redisHost.empty()) {
        RedisStoreOptions options;
        options.host = c.redisHost;
        options.port = c.redisPort;
        options.keyPrefix = c.redisPrefix;
        options.password = c.redisPassword;
        options.connections = c.http.workerThreads;
        return std::make_unique<RedisScoreStore>(options);
    }
    return std::make_unique<SqliteScoreStore>(SqliteStoreOptions{c.dbPath, c.fullSync});
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cli;
    try {
        cli = parseCommandLine(argc, argv);
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "zumbrel-server: %s\n", e.what());
        return 2;
    }
    if (cli.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    const ServerConfig& config = cli.config;

    // Signals go to one waiting thread (blocked here, before any thread starts), not to whichever worker they happen to hit, so that the
    // shutdown runs as ordinary code.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::FILE* logFile = nullptr;
    if (!config.accessLogPath.empty()) {
        logFile = std::fopen(config.accessLogPath.c_str(), "a");
        if (!logFile) {
            std::fprintf(stderr, "zumbrel-server: cannot open the access log '%s': %s\n",
                         config.accessLogPath.c_str(), std::strerror(errno));
            return 2;
        }
    }
    AccessLog log(logFile);


    std::unique_ptr<ScoreStore> store;
    try {
        store = openStore(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zumbrel-server: %s\n", e.what());
        return 1;
    }

    SystemServerClock clock;
    std::unique_ptr<ScoreServer> serverOwner;
    try {
        serverOwner = std::make_unique<ScoreServer>(config, *store, clock, log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zumbrel-server: %s\n", e.what());
        return 1;
    }
    ScoreServer& server = *serverOwner;
    int port = 0;
    try {
        port = server.bind();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zumbrel-server: %s\n", e.what());
        return 1;
    }
    const std::string where = config.redisHost.empty()
                                  ? "sqlite " + config.dbPath
                                  : "redis " + config.redisHost + ":" + std::to_string(config.redisPort);
    log.note("listening on " + config.bind + ":" + std::to_string(port) + " with " + std::to_string(config.threads) +
             " event loops and " + std::to_string(config.http.workerThreads) + " workers, store " + where +
             (config.webRoot.empty() ? std::string() : ", web " + config.webRoot));
    // The chosen port on stdout, alone on a line, for whoever started us with --port 0.
    std::printf("port %d\n", port);
    std::fflush(stdout);

    std::atomic<bool> signalled{false};
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        signalled = true;
        log.note(std::string("stopping on ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT"));
        server.stop();
    });
    server.run();
    // run() can also end without a signal (the socket failed); wake the waiter so it can be joined.
    if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    log.note("stopped");
    if (logFile) std::fclose(logFile);
    return 0;
}
