#pragma once
// The shared backend: several server processes behind a load balancer keep their boards in one
// Redis. A board is a sorted set (ZREVRANK gives a rank in O(log n)), a player is a hash. Every
// change is one Lua script run by Redis as a unit, so concurrent servers never interleave halves
// of a save. Client text only ever travels as a separate command argument (hiredis argv), never
// spliced into a command or a script.
//
// Keys (all under the configured prefix):
//   p:<uid>        hash: n = nick, a = appver, l = savedLevel, s = best score, m = world member
//   rows           hash uid -> "<savedLevel>\t<nick>": what a board row shows of a player, kept
//                  beside the boards so a window's rows cost one HMGET (written with p:<uid> by
//                  every save and nick change; a player saved before it existed gets their entry
//                  from p:<uid> on the first read that shows them)
//   world          sorted set of the world board
//   t:<id>         sorted set of tournament <id>
//   tm:<id>        hash uid -> member in t:<id>
//   seq            counter that orders equal scores by who reached them first
//   g:<uid>        hash: the write guard's record, h = key hash, ws/wa = world score and time,
//                  ti/ts/ta = tournament id, score and time
// Tournament keys expire some weeks after their last save, so Redis memory does not grow with
// every week; players and the world board are kept.
// A sorted set member is 15 digits of (999999999999999 - seq) followed by the uid: Redis orders
// equal scores by member, so in reverse order the earlier seq comes first.
//
// Round trips: a board read alone is one EVALSHA. Reads that arrive while others are on their
// way wait and go together (at most `readBatch` players, at most `readsInFlight` batches at
// once): up to three as one script call, four or more as four pipelined steps of plain commands
// (members, ranks, windows, then one HMGET of `rows` per window for the nicks and levels), which
// cost redis-server far less than the same work from a script; either way at most one round
// trip per read. A save and the board it answers with go out together in one pipeline, with the
// key claim of a player's first save inside the save's script. The top rows of each board are kept per process, written as reply text, for
// `topCacheSeconds` (250 ms): a read within that time asks Redis only for the player's own rank
// and rows. So a board may show top rows up to that old as far as other server processes' saves
// go; this process's own saves refresh them at once (their pipeline brings the new top rows).

#include "server/ScoreStore.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <string_view>
#include <map>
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
    double topCacheSeconds = 0.25; // how long this process reuses a board's top rows (0: never)
    int importTimeoutMs = 60000;   // a batch of an import may take this long
    int readBatch = 32;            // most players' windows in one call (1: each read alone)
    int readsInFlight = 4;         // most such calls on their way at once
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
    void boardParts(int32_t boardId, const std::string& uid, const BoardShape& shape, BoardParts& out) override;
    void saveBestThenBoard(const PlayerUpdate& update, const BoardShape& shape, BoardParts& out) override;
    void updateNickThenBoard(const std::string& uid, const std::string& nick, const BoardShape& shape,
                             BoardParts& out) override;
    void saveTournamentThenBoard(int32_t tournamentId, const PlayerUpdate& update, const BoardShape& shape,
                                 BoardParts& out) override;
    void importPlayers(const std::vector<PlayerUpdate>& players) override;
    bool healthy() override;
    GuardRecord claimKey(const std::string& uid, const std::string& keyHash) override;
    GuardRecord guardRecord(const std::string& uid) override;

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
    std::vector<std::string> nickArgs(const std::string& uid, const std::string& nick) const;
    std::vector<std::string> saveTournamentArgs(int32_t tournamentId, const PlayerUpdate& u) const;
    std::vector<std::string> boardArgs(int32_t boardId, const std::string& uid, const BoardShape& shape,
                                       bool withTop) const;
    // Sends the commands in one write and reads their replies; a script Redis has forgotten (a
    // restart) is sent again in full. Throws StoreError on any failure or error reply.
    std::vector<Reply> pipeline(std::vector<std::vector<std::string>> commands);
    // The top rows still fresh in this process's cache, or null.
    std::shared_ptr<const std::string> cachedTop(int32_t boardId, int top) const;
    // `cached`: the top rows this read did not ask for; null when the reply carries them.
    void parseBoard(const redisReply* reply, int32_t boardId, int top, BoardParts& out,
                    std::shared_ptr<const std::string> cached);
    // `claimOf`: the save whose claim the write carries (null: none).
    void writeThenBoard(std::vector<std::string> write, int32_t boardId, const std::string& uid,
                        const BoardShape& shape, BoardParts& out, const PlayerUpdate* claimOf);
    static bool claimHeld(const redisReply* saveReply, const PlayerUpdate& u);

    // A board read waiting to go to Redis with others (readBatched).
    struct PendingRead {
        int32_t boardId;
        const std::string& uid;
        int around;
        BoardParts* out;
        std::string piece = {}; // its part of the reply
        bool alone = false;     // its rows moved between the steps: read it again alone
        bool written = false;   // the batch wrote `out` itself (else `piece` holds the rows)
        std::exception_ptr error = {};
        bool taken = false;
        bool done = false;
        std::condition_variable wake = {};
    };
    void readBatched(PendingRead& read);
    void sendBatch(const std::vector<PendingRead*>& batch);
    void sendNativeBatch(const std::vector<PendingRead*>& batch);
    static void parseWindow(std::string_view piece, BoardParts& out);

    struct TopCache {
        std::shared_ptr<const std::string> json;
        int top = -1;
        double fetchedAt = 0;
    };

    RedisStoreOptions options_;
    std::string saveBestSha_, saveTournamentSha_, boardSha_, boardsSha_, claimKeySha_, nickSha_;
    std::mutex readMutex_;
    std::deque<PendingRead*> readQueue_;
    int readsInFlight_ = 0;
    mutable std::mutex topMutex_;
    std::map<int32_t, TopCache> topCache_;
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<redisContext*> idle_;
    int open_ = 0;
};

} // namespace zumbrel::server
