// What only the Redis store does: tournament boards expire, players and the world stay.

#include "TestSupport.h"

#include "server/RedisScoreStore.h"

#include <gtest/gtest.h>
#include <hiredis.h>

#include <chrono>
#include <thread>

namespace zumbrel::server::test {
namespace {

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
        EXPECT_GT(ttl, keep - 60) << key;
        EXPECT_LE(ttl, keep) << key;
    }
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

} // namespace
} // namespace zumbrel::server::test
