// What only the Redis store does: tournament boards expire, players and the world stay.

#include "TestSupport.h"

#include "server/RedisScoreStore.h"

#include <gtest/gtest.h>
#include <hiredis.h>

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

} // namespace
} // namespace zumbrel::server::test
