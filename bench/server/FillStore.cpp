// Fills a score store with seeded players for the load runs of bench/server/run: uids 1..N,
// nick "player<uid>", a random score below 10 000 000 and level 12, the same every run. The
// server is started on the store afterwards (a SQLite file is one process's at a time).
//
//   zumbrel_server_fill --players N (--db FILE | --redis HOST:PORT [--redis-prefix P])

#include "server/RedisScoreStore.h"
#include "server/ServerConfig.h"
#include "server/SqliteScoreStore.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace zumbrel::server;

int main(int argc, char** argv) {
    long long players = 0;
    std::string db, redis, prefix = "zumbrel:";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--players") players = std::atoll(argv[i + 1]);
        else if (a == "--db") db = argv[i + 1];
        else if (a == "--redis") redis = argv[i + 1];
        else if (a == "--redis-prefix") prefix = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (players <= 0 || db.empty() == redis.empty()) {
        std::fprintf(stderr, "usage: zumbrel_server_fill --players N (--db FILE | --redis HOST:PORT)\n");
        return 2;
    }
    try {
        std::unique_ptr<ScoreStore> store;
        if (!db.empty()) {
            // The fill itself need not survive a power cut; the runs use the server's default.
            store = std::make_unique<SqliteScoreStore>(SqliteStoreOptions{db, false});
        } else {
            RedisStoreOptions o;
            parseHostPort(redis, o.host, o.port);
            o.keyPrefix = prefix;
            store = std::make_unique<RedisScoreStore>(o);
        }
        std::mt19937 random(1);
        std::vector<PlayerUpdate> batch;
        for (long long uid = 1; uid <= players; ++uid) {
            batch.push_back({std::to_string(uid), "player" + std::to_string(uid), "1.0",
                             static_cast<int32_t>(random() % 10'000'000), 12});
            if (batch.size() == 20000 || uid == players) {
                store->importPlayers(batch);
                batch.clear();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zumbrel_server_fill: %s\n", e.what());
        return 1;
    }
    return 0;
}
