// What only the Redis store does: tournament boards expire, players and the world stay.

#include "TestSupport.h"

#include "server/RedisScoreStore.h"

#include <gtest/gtest.h>
#include <hiredis.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

namespace zumbrel::server::test {
namespace {

// Asks Redis over its own connection, past the store. TTL answers -1 for a key without expiry and
// -2 for a key that does not exist; -100 stands for no usable answer, so it cannot be mistaken for
// either.
long long ttlOf(int port, const std::string& key) {
    redisContext* c = redisConnect("127.0.0.1", port);
    auto* reply = static_cast<redisReply*>(redisCommand(c, "TTL %b", key.data(), key.size()));
    const long long ttl = reply && reply->type == REDIS_REPLY_INTEGER ? reply->integer : -100;
    if (reply) freeReplyObject(reply);
    redisFree(c);
    return ttl;
}

TEST(RedisStoreTest, TournamentKeysExpireAndPlayersStay) {
    ScratchDir dir;
    auto store = openTestStore(Backend::Redis, dir);
    if (!store) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    const auto& options = dynamic_cast<RedisScoreStore&>(*store).options();
    store->saveBest({"11", "Ann", "", 10, 1});
    store->saveTournament(42, {"11", "Ann", "", 7, 1});
    const long long keep = int64_t{options.tournamentKeepDays} * 86400;
    for (const std::string key : {"t:42", "tm:42"}) {
        const long long ttl = ttlOf(options.port, options.keyPrefix + key);
        // The countdown has been running since the save, so up to a minute of delay is allowed,
        // but never more than the full period.
        EXPECT_GT(ttl, keep - 60) << key;
        EXPECT_LE(ttl, keep) << key;
    }
    // Exactly -1 also proves that the key exists, since a missing key would give -2.
    EXPECT_EQ(ttlOf(options.port, options.keyPrefix + "world"), -1);
    EXPECT_EQ(ttlOf(options.port, options.keyPrefix + "p:11"), -1);
    EXPECT_EQ(store->board(42, "11", {}).rank, 1);
}

// The top rows are reused for a quarter of a second: another process's save shows within that
// bound, this process's own save at once.
TEST(RedisStoreTest, TopRowsFromAnotherProcessShowWithinTheStalenessBound) {
    ScratchDir dir;
    auto plain = openTestStore(Backend::Redis, dir);
    if (!plain) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    RedisStoreOptions options = dynamic_cast<RedisScoreStore&>(*plain).options();
    options.topCacheSeconds = 0.25;
    RedisScoreStore mine(options), other(options);
    const BoardShape shape{10, 11};
    auto topOf = [&](ScoreStore& s, const std::string& uid) {
        BoardParts parts;
        s.boardParts(kWorldBoard, uid, shape, parts);
        return *parts.top;
    };
    BoardParts parts;
    mine.saveBestThenBoard({"1", "Ann", "", 10, 1}, shape, parts);
    EXPECT_NE(parts.top->find("\"Ann\""), std::string::npos);
    other.saveBest({"2", "Bob", "", 20, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(topOf(mine, "1").find("\"Bob\""), std::string::npos) << "older than the bound";
    // The rank and the rows around the player are never cached.
    other.saveBest({"3", "Cem", "", 30, 1});
    mine.boardParts(kWorldBoard, "1", shape, parts);
    EXPECT_EQ(parts.rank, 3);
    mine.saveBestThenBoard({"4", "Dan", "", 40, 1}, shape, parts);
    EXPECT_EQ(parts.top->rfind("{\"rank\":1,\"id\":0,\"uid\":\"\",\"nick\":\"Dan\"", 0), 0u) << *parts.top;
    EXPECT_NE(parts.top->find("\"Cem\""), std::string::npos);
}

// Options on `plain`'s keys for a store whose reads, after the first, all go through the batches.
RedisStoreOptions batchingOptions(const ScoreStore& plain, int readsInFlight) {
    RedisStoreOptions options = dynamic_cast<const RedisScoreStore&>(plain).options();
    options.topCacheSeconds = 60;
    options.readBatch = 8;
    options.readsInFlight = readsInFlight;
    return options;
}

// Reads that arrive together go to Redis as one call; each must still get its own rank and rows,
// on the world and a tournament, exactly as a read alone writes them (board() below goes alone).
TEST(RedisStoreTest, ReadsSentTogetherEachGetTheirOwnBoard) {
    ScratchDir dir;
    auto plain = openTestStore(Backend::Redis, dir);
    if (!plain) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    RedisScoreStore store(batchingOptions(*plain, 2));
    std::vector<PlayerUpdate> players;
    for (int i = 1; i <= 300; ++i)
        players.push_back({std::to_string(i), "n" + std::to_string(i), "", (i * 7919) % 1000, i % 30});
    store.importPlayers(players);
    for (int i = 1; i <= 40; ++i) store.saveTournament(9, {std::to_string(i), "t" + std::to_string(i), "", i % 7, 2});
    const BoardShape shape{10, 11};
    for (int32_t boardId : {kWorldBoard, 9}) {
        BoardParts warm;
        store.boardParts(boardId, "1", shape, warm);
    }
    // A read alone, written the way the base class writes board() (the reference).
    auto alone = [&](int32_t boardId, const std::string& uid) {
        BoardParts parts;
        store.ScoreStore::boardParts(boardId, uid, shape, parts);
        return std::make_pair(parts.rank, parts.around);
    };
    constexpr int kThreads = 16;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0}, reads{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 40; ++n) {
                const int32_t boardId = (t + n) % 3 == 0 ? 9 : kWorldBoard;
                const std::string uid = std::to_string(1 + (t * 37 + n * 11) % 320); // some are on no board
                BoardParts parts;
                store.boardParts(boardId, uid, shape, parts);
                if (std::make_pair(parts.rank, parts.around) != alone(boardId, uid)) ++wrong;
                ++reads;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(reads.load(), kThreads * 40);
    EXPECT_EQ(wrong.load(), 0);
    // Spot check against the numbers themselves: a player on no board has rank 0 and no rows.
    BoardParts none;
    store.boardParts(kWorldBoard, "999", shape, none);
    EXPECT_EQ(none.rank, 0);
    EXPECT_TRUE(none.around.empty());
    store.boardParts(9, "3", shape, none);
    EXPECT_GT(none.rank, 0);
    EXPECT_NE(none.around.find("\"nick\":\"t3\""), std::string::npos) << none.around;
}

// Batched reads take several steps, and saves land between them: still, every reply's own row
// carries the reply's rank (a read whose window moved is read again as one script).
TEST(RedisStoreTest, ReadsDuringSavesKeepTheOwnRowAtTheRank) {
    ScratchDir dir;
    auto plain = openTestStore(Backend::Redis, dir);
    if (!plain) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    RedisScoreStore store(batchingOptions(*plain, 1));
    std::vector<PlayerUpdate> players;
    for (int i = 1; i <= 60; ++i) players.push_back({std::to_string(i), "n" + std::to_string(i), "", i * 10, 1});
    store.importPlayers(players);
    const BoardShape shape{10, 11};
    BoardParts warm;
    store.boardParts(kWorldBoard, "1", shape, warm);
    std::atomic<bool> stop{false};
    std::thread saver([&] {
        // Players overtake each other all the time, near the readers' rows.
        for (int n = 0; !stop; ++n) store.saveBest({std::to_string(1 + n % 60), "n" + std::to_string(1 + n % 60), "", 1000 + n, 1});
    });
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 12; ++t)
        readers.emplace_back([&, t] {
            for (int n = 0; n < 60; ++n) {
                const std::string uid = std::to_string(1 + (t * 5 + n) % 60);
                BoardParts parts;
                store.boardParts(kWorldBoard, uid, shape, parts);
                const std::string own = "\"rank\":" + std::to_string(parts.rank) + ",\"id\":0,\"uid\":\"\",\"nick\":\"n" + uid + "\"";
                if (parts.rank < 1 || parts.around.find(own) == std::string::npos) ++wrong;
            }
        });
    for (auto& r : readers) r.join();
    stop = true;
    saver.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Players saved before the stores kept each row's nick and level in `rows` (only p:<uid> and
// the board hold them) read exactly as before, on every path a read takes: alone, a few batched
// into one script, many batched as plain commands. Their entries are written on the way, and a
// nick change afterwards keeps the level.
TEST(RedisStoreTest, PlayersSavedInTheOldLayoutReadAsBefore) {
    ScratchDir dir;
    auto plain = openTestStore(Backend::Redis, dir);
    if (!plain) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    const RedisStoreOptions base = dynamic_cast<RedisScoreStore&>(*plain).options();
    const std::string& p = base.keyPrefix;
    redisContext* c = redisConnect("127.0.0.1", base.port);
    ASSERT_TRUE(c && !c->err);
    auto run = [&](std::vector<std::string> args) {
        std::vector<const char*> argv;
        std::vector<size_t> lens;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        auto* r = static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data()));
        std::string text = r && r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : "";
        if (r) freeReplyObject(r);
        return text;
    };
    constexpr int kPlayers = 200;
    for (int i = 1; i <= kPlayers; ++i) {
        const std::string uid = std::to_string(i), score = std::to_string((i * 7919) % 5000);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%015lld", 999999999999999LL - i);
        const std::string member = digits + uid;
        run({"HSET", p + "p:" + uid, "n", "old" + uid, "a", "1.0", "l", std::to_string(i % 9 + 1), "s", score, "m", member});
        run({"ZADD", p + "world", score, member});
    }
    run({"SET", p + "seq", std::to_string(kPlayers)});
    // Each row shows its own player's nick with that player's level.
    auto rowsRight = [](const std::string& rows, size_t want) {
        static const std::regex row("\"nick\":\"old([0-9]+)\",[^}]*\"savedLevel\":([0-9]+)\\}");
        size_t seen = 0;
        for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it, ++seen)
            if (std::stoi((*it)[2]) != std::stoi((*it)[1]) % 9 + 1) return false;
        return seen == want;
    };
    const BoardShape shape{10, 11};
    for (int readsInFlight : {1, 4}) {
        SCOPED_TRACE(readsInFlight);
        RedisScoreStore store(batchingOptions(*plain, readsInFlight));
        BoardParts warm;
        store.boardParts(kWorldBoard, "1", shape, warm);
        EXPECT_TRUE(rowsRight(*warm.top, 10)) << *warm.top;
        std::atomic<int> wrong{0};
        std::vector<std::thread> readers;
        for (int t = 0; t < 12; ++t)
            readers.emplace_back([&, t] {
                for (int n = 0; n < 30; ++n) {
                    const std::string uid = std::to_string(1 + (t * 17 + n * 5 + readsInFlight) % kPlayers);
                    BoardParts parts;
                    store.boardParts(kWorldBoard, uid, shape, parts);
                    if (parts.rank < 1 || !rowsRight(parts.around, 11)) ++wrong;
                }
            });
        for (auto& r : readers) r.join();
        EXPECT_EQ(wrong.load(), 0);
    }
    EXPECT_EQ(run({"HGET", p + "rows", "1"}), "2\told1");
    plain->updateNick("1", "renamed");
    EXPECT_EQ(run({"HGET", p + "rows", "1"}), "2\trenamed");
    const Board board = plain->board(kWorldBoard, "1", shape);
    ASSERT_FALSE(board.around.empty());
    bool shown = false;
    for (const BoardRow& row : board.around)
        if (row.nick == "renamed") shown = row.savedLevel == 2;
    EXPECT_TRUE(shown);
    redisFree(c);
}

} // namespace
} // namespace zumbrel::server::test
