// Load on the score server over loopback HTTP: board reads and score saves per second with
// latency percentiles, at 10 k, 100 k and 1 M players, SQLite and Redis side by side, plus the
// cost of one rank lookup in the store and a check that two servers on one Redis agree.
//
// Every run is bounded: a fixed number of requests per benchmark and a time limit that cuts it
// short (the `requests` counter says how many were made). Traffic goes to 127.0.0.1 only. The
// server runs in this process with 4 worker threads; 4 client threads drive it over keep-alive
// connections.

#include "LocalRedis.h"

#include "server/AccessLog.h"
#include "server/RedisScoreStore.h"
#include "server/ScoreServer.h"
#include "server/SqliteScoreStore.h"
#include "server/WireRecords.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <thread>

using namespace zumbrel::server;
using namespace zumbrel::server::test;

namespace {

constexpr int kServerThreads = 4;
constexpr int kClientThreads = 4;
constexpr int kReadRequests = 40000;
constexpr int kSaveRequests = 4000;
constexpr double kTimeLimitSeconds = 30.0;

enum BackendKind { kSqlite = 0, kRedis = 1 };

std::string body(int64_t uid, int32_t score) {
    std::string id = std::to_string(uid);
    return zumbrel::JsonRecord::write(ScoreItem{
        .uid = id, .nick = "player" + id, .appver = "1.0", .diamond = "0", .score = score, .savedLevel = 12});
}

// One store per backend, grown as the benches ask for more players, with a server in front.
struct Fixture {
    std::unique_ptr<ScratchDir> dir;
    std::unique_ptr<LocalRedis> redis;
    std::unique_ptr<ScoreStore> store;
    std::unique_ptr<ScoreServer> server;
    std::unique_ptr<AccessLog> log;
    std::FILE* logFile = nullptr;
    std::thread thread;
    SystemServerClock clock;
    int64_t players = 0;
    std::string skip;

    ~Fixture() {
        if (server) {
            server->stop();
            thread.join();
        }
        server.reset();
        store.reset();
        log.reset();
        if (logFile) std::fclose(logFile);
    }
};

// Every bench player saves with this key (a key may serve many uids).
constexpr const char* kBenchKey = "bench-key-0123456789abcdef0123456789abcdef";

ServerConfig benchConfig() {
    ServerConfig c;
    c.port = 0;
    c.threads = kServerThreads;
    c.rateLimit.perSecond = 0;
    // Random scores jump about: the bench measures saves, not the pace guard's refusals.
    c.guard.scorePerSecond = 0;
    return c;
}

Fixture& fixture(BackendKind kind, int64_t players) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[kind];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->dir = std::make_unique<ScratchDir>();
        if (kind == kSqlite) {
            f->store = std::make_unique<SqliteScoreStore>(SqliteStoreOptions{f->dir->file("bench.db"), true});
        } else {
            f->redis = LocalRedis::start();
            if (!f->redis) {
                f->skip = "redis-server is not installed or did not start";
                return *f;
            }
            RedisStoreOptions o;
            o.port = f->redis->port();
            o.connections = 256; // one per worker thread
            f->store = std::make_unique<RedisScoreStore>(o);
        }
        // The access log is part of the cost of a request; it goes to a file, as in production.
        f->logFile = std::fopen(f->dir->file("access.log").c_str(), "w");
        f->log = std::make_unique<AccessLog>(f->logFile);
        f->server = std::make_unique<ScoreServer>(benchConfig(), *f->store, f->clock, *f->log);
        f->server->bind();
        f->thread = std::thread([s = f->server.get()] { s->run(); });
    }
    if (f->skip.empty() && f->players < players) {
        // Seeded: every run fills the same boards.
        std::mt19937 random(static_cast<unsigned>(f->players + 1));
        std::vector<PlayerUpdate> batch;
        for (int64_t uid = f->players + 1; uid <= players; ++uid) {
            batch.push_back({std::to_string(uid), "player" + std::to_string(uid), "1.0",
                             static_cast<int32_t>(random() % 10'000'000), 12});
            if (batch.size() == 10000 || uid == players) {
                f->store->importPlayers(batch);
                batch.clear();
            }
        }
        f->players = players;
    }
    return *f;
}

struct LoadResult {
    std::vector<double> latencies; // microseconds
    double seconds = 0;
    int failures = 0;
};

// Runs `total` requests from kClientThreads keep-alive clients, or fewer when the time limit
// comes first. `send(client, random)` makes one request and returns whether it got a 200.
template <typename Send>
LoadResult runLoad(int port, int total, Send send) {
    LoadResult result;
    std::vector<std::vector<double>> perThread(kClientThreads);
    std::atomic<int> failures{0};
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(kTimeLimitSeconds);
    std::vector<std::thread> threads;
    for (int t = 0; t < kClientThreads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_default_headers({{kPlayerKeyHeader, kBenchKey}});
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(5, 0);
            std::mt19937_64 random(1000 + t);
            auto& mine = perThread[t];
            mine.reserve(total / kClientThreads);
            for (int i = 0; i < total / kClientThreads; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                if (t0 > deadline) break;
                if (!send(client, random)) ++failures;
                mine.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            }
        });
    }
    for (auto& th : threads) th.join();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& v : perThread) result.latencies.insert(result.latencies.end(), v.begin(), v.end());
    std::sort(result.latencies.begin(), result.latencies.end());
    result.failures = failures;
    return result;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[i];
}

void report(benchmark::State& state, const LoadResult& r) {
    state.SetIterationTime(r.seconds);
    state.counters["requests"] = static_cast<double>(r.latencies.size());
    state.counters["failed"] = r.failures;
    state.counters["req_per_s"] = static_cast<double>(r.latencies.size()) / r.seconds;
    state.counters["p50_us"] = percentile(r.latencies, 0.50);
    state.counters["p99_us"] = percentile(r.latencies, 0.99);
    state.counters["p999_us"] = percentile(r.latencies, 0.999);
}

void BM_BoardRead(benchmark::State& state, BackendKind kind, int64_t players) {
    Fixture& f = fixture(kind, players);
    if (!f.skip.empty()) return state.SkipWithError(f.skip.c_str());
    for (auto _ : state) {
        const auto r = runLoad(f.server->port(), kReadRequests, [&](httplib::Client& c, std::mt19937_64& random) {
            const int64_t uid = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(players));
            auto res = c.Get(("/api/basic/zumbrel/start/get/" + std::to_string(uid)).c_str());
            return res && res->status == 200;
        });
        report(state, r);
    }
}

void BM_ScoreSave(benchmark::State& state, BackendKind kind, int64_t players) {
    Fixture& f = fixture(kind, players);
    if (!f.skip.empty()) return state.SkipWithError(f.skip.c_str());
    for (auto _ : state) {
        const auto r = runLoad(f.server->port(), kSaveRequests, [&](httplib::Client& c, std::mt19937_64& random) {
            const int64_t uid = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(players));
            auto res = c.Post("/api/basic/zumbrel/save", body(uid, static_cast<int32_t>(random() % 10'000'000)),
                              "application/json");
            return res && res->status == 200;
        });
        report(state, r);
    }
}

// The store's own rank lookup (the player's rank and row, no HTTP): a tree walk for SQLite, a
// round trip with ZREVRANK for Redis.
void BM_RankLookup(benchmark::State& state, BackendKind kind, int64_t players) {
    Fixture& f = fixture(kind, players);
    if (!f.skip.empty()) return state.SkipWithError(f.skip.c_str());
    std::mt19937_64 random(5);
    const BoardShape rankOnly{0, 1};
    for (auto _ : state) {
        const int64_t uid = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(players));
        benchmark::DoNotOptimize(f.store->board(kWorldBoard, std::to_string(uid), rankOnly).rank);
    }
}

// A second server process on the same Redis: its boards must match the first one's.
void BM_RedisTwoServersAgree(benchmark::State& state, int64_t players) {
    Fixture& f = fixture(kRedis, players);
    if (!f.skip.empty()) return state.SkipWithError(f.skip.c_str());
    RedisStoreOptions o;
    o.port = f.redis->port();
    RedisScoreStore second(o);
    ScoreServer other(benchConfig(), second, f.clock, *f.log);
    other.bind();
    std::thread serving([&] { other.run(); });
    int compared = 0, equal = 0, equalAfterBound = 0;
    for (auto _ : state) {
        httplib::Client a("127.0.0.1", f.server->port()), b("127.0.0.1", other.port());
        a.set_default_headers({{kPlayerKeyHeader, kBenchKey}});
        b.set_default_headers({{kPlayerKeyHeader, kBenchKey}});
        std::mt19937_64 random(9);
        for (int i = 0; i < 200; ++i) {
            const int64_t uid = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(players));
            // Writes through either server, reads through both.
            auto& writer = (i % 2) ? a : b;
            writer.Post("/api/basic/zumbrel/save", body(uid, static_cast<int32_t>(random() % 10'000'000)),
                        "application/json");
            const std::string path = "/api/basic/zumbrel/start/get/" + std::to_string(uid);
            auto ra = a.Get(path.c_str());
            auto rb = b.Get(path.c_str());
            ++compared;
            if (ra && rb && ra->status == 200 && ra->body == rb->body) {
                ++equal;
                continue;
            }
            // The top rows may be up to the cache's bound old after the other server's write.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ra = a.Get(path.c_str());
            rb = b.Get(path.c_str());
            if (ra && rb && ra->status == 200 && ra->body == rb->body) ++equalAfterBound;
        }
    }
    other.stop();
    serving.join();
    state.counters["boards_compared"] = compared;
    state.counters["boards_equal"] = equal;
    state.counters["equal_after_staleness_bound"] = equalAfterBound;
}

} // namespace

// Registered size by size rather than bench by bench: the stores only grow, so every bench of
// one size runs before the boards are filled to the next.
int main(int argc, char** argv) {
    for (int64_t players : {10'000, 100'000, 1'000'000}) {
        for (BackendKind kind : {kSqlite, kRedis}) {
            const std::string suffix = std::string(kind == kSqlite ? "/sqlite" : "/redis") + "/players:" +
                                       std::to_string(players);
            benchmark::RegisterBenchmark(("BM_BoardRead" + suffix).c_str(), BM_BoardRead, kind, players)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_ScoreSave" + suffix).c_str(), BM_ScoreSave, kind, players)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_RankLookup" + suffix).c_str(), BM_RankLookup, kind, players)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("BM_RedisTwoServersAgree/players:1000000", BM_RedisTwoServersAgree, 1'000'000)
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
