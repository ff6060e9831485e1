#pragma once
// The shared backend: several server processes behind a load balancer keep their boards in one
// Redis. A board is a sorted set (ZREVRANK gives a rank in O(log n)), a player is a hash. Every
// change is one Lua script run by Redis as a unit, so concurrent servers never interleave halves
// of a save. Client text only ever travels as a separate command argument (hiredis argv), never
// spliced into a command or a script.
//
// Keys (all under the configured prefix):
//   p:<uid>        hash: n = nick, a = appver, l = savedLevel, s = best score, m = world member
//   world          sorted set of the world board
//   t:<id>         sorted set of tournament <id>
//   tm:<id>        hash uid -> member in t:<id>
//   seq            counter that orders equal scores by who reached them first
// Tournament keys expire some weeks after their last save, so Redis memory does not grow with
// every week; players and the world board are kept.
// A sorted set member is 15 digits of (999999999999999 - seq) followed by the uid: Redis orders
// equal scores by member, so in reverse order the earlier seq comes first.

#include "server/ScoreStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace zumbrel::server {

struct RedisStoreOptions {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string keyPrefix = "zumbrel:";
    std::string password;   // from the environment, never from the command line or a log
    int timeoutMs = 2000;
    int connections = 8;    // pool size; one request holds one connection
    int tournamentKeepDays = 60; // a tournament's keys go this long after its last save
};

class RedisScoreStore : public ScoreStore {
public:
    explicit RedisScoreStore(RedisStoreOptions options);
    ~RedisScoreStore() override;
    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    const char* backendName() const override { return "redis"; }
    void saveBest(const PlayerUpdate& update) override;
    void updateNick(const std::string& uid, const std::string& nick) override;
    void saveTournament(int32_t tournamentId, const PlayerUpdate& update) override;
    Board board(int32_t boardId, const std::string& uid, const BoardShape& shape) override;
    void importPlayers(const std::vector<PlayerUpdate>& players) override;
    bool healthy() override;

    const RedisStoreOptions& options() const { return options_; }

    // Removes every key under the prefix (tests and benches start from an empty store).
    void clearAll();

private:
    class Lease;
    struct ReplyDeleter {
        void operator()(redisReply* r) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

    redisContext* connect() const;
    redisContext* acquire();
    void release(redisContext* c, bool broken);
    Reply command(const std::vector<std::string>& args);
    static Reply commandOn(redisContext* c, const std::vector<std::string>& args);
    std::vector<std::string> saveBestArgs(const PlayerUpdate& u) const;

    RedisStoreOptions options_;
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<redisContext*> idle_;
    int open_ = 0;
};

} // namespace zumbrel::server
