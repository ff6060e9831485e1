#include "server/RedisScoreStore.h"

#include "server/WriteGuard.h"

#include <hiredis.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace zumbrel::server {

namespace {

// ARGV: prefix, uid, nick, appver, savedLevel, score, pace time (0: none), key hash to claim
// ('': none). With a pace time, the player's guard record g:<uid> takes the resulting best and
// the time. A claim registers the hash in g:<uid> with the save; when the uid already has a hash
// the script changes nothing and returns that hash (the server compares it and, for the same
// key, sends the save again without the claim).
constexpr const char* kSaveBest = R"LUA(
local p = ARGV[1]
if ARGV[8] ~= '' then
  local held = redis.call('HGET', p .. 'g:' .. ARGV[2], 'h')
  if held then return held end
  redis.call('HSET', p .. 'g:' .. ARGV[2], 'h', ARGV[8])
end
local pk = p .. 'p:' .. ARGV[2]
local score = tonumber(ARGV[6])
local cur = redis.call('HGET', pk, 's')
redis.call('HSET', pk, 'n', ARGV[3], 'a', ARGV[4], 'l', ARGV[5])
redis.call('HSET', p .. 'rows', ARGV[2], ARGV[5] .. '\t' .. ARGV[3])
local improved = (not cur) or score > tonumber(cur)
if improved then
  local seq = redis.call('INCR', p .. 'seq')
  local member = string.format('%015d', 999999999999999 - seq) .. ARGV[2]
  local old = redis.call('HGET', pk, 'm')
  if old then redis.call('ZREM', p .. 'world', old) end
  redis.call('ZADD', p .. 'world', score, member)
  redis.call('HSET', pk, 's', ARGV[6], 'm', member)
end
if ARGV[7] ~= '0' then
  redis.call('HSET', p .. 'g:' .. ARGV[2], 'ws', improved and ARGV[6] or cur, 'wa', ARGV[7])
end
if improved then return 1 end
return 0
)LUA";

// ARGV: prefix, uid, nick, appver, savedLevel, score, tournament id, seconds to keep the board,
// pace time (0: none), key hash to claim ('': none, as in kSaveBest). A tournament score never
// goes down: a lower one changes nothing.
constexpr const char* kSaveTournament = R"LUA(
local p = ARGV[1]
local uid = ARGV[2]
if ARGV[10] ~= '' then
  local held = redis.call('HGET', p .. 'g:' .. uid, 'h')
  if held then return held end
  redis.call('HSET', p .. 'g:' .. uid, 'h', ARGV[10])
end
redis.call('HSET', p .. 'p:' .. uid, 'n', ARGV[3], 'a', ARGV[4], 'l', ARGV[5])
redis.call('HSET', p .. 'rows', uid, ARGV[5] .. '\t' .. ARGV[3])
local zk = p .. 't:' .. ARGV[7]
local mk = p .. 'tm:' .. ARGV[7]
local score = tonumber(ARGV[6])
local function pace(best)
  if ARGV[9] ~= '0' then
    redis.call('HSET', p .. 'g:' .. uid, 'ti', ARGV[7], 'ts', best, 'ta', ARGV[9])
  end
end
local old = redis.call('HGET', mk, uid)
if old then
  local cur = redis.call('ZSCORE', zk, old)
  if cur and tonumber(cur) >= score then
    pace(cur)
    return 0
  end
  redis.call('ZREM', zk, old)
end
local seq = redis.call('INCR', p .. 'seq')
local member = string.format('%015d', 999999999999999 - seq) .. uid
redis.call('ZADD', zk, score, member)
redis.call('HSET', mk, uid, member)
redis.call('EXPIRE', zk, ARGV[8])
redis.call('EXPIRE', mk, ARGV[8])
pace(ARGV[6])
return 1
)LUA";

// ARGV: prefix, uid, nick. A new nick goes into the player's hash and their row entry (which
// keeps the saved level).
constexpr const char* kNick = R"LUA(
local p = ARGV[1]
local pk = p .. 'p:' .. ARGV[2]
redis.call('HSET', pk, 'n', ARGV[3])
local level = redis.call('HGET', pk, 'l') or '0'
redis.call('HSET', p .. 'rows', ARGV[2], level .. '\t' .. ARGV[3])
return 0
)LUA";

// The rows of a ZREVRANGE ... WITHSCORES reply `r`, appended to `out` as uid, nick, score,
// savedLevel (numbers for an array reply, `asNumbers`, else text); returns how many. Both board
// scripts read the nicks and levels so: one HMGET of the `rows` hash for all the rows. A player
// saved before that hash existed has no entry: their nick and level come from p:<uid> once and
// are written into `rows`, so the next read finds them there (the script runs as a unit, no save
// can slip in between).
constexpr const char* kRowInfo = R"LUA(
local function appendRows(p, r, out, asNumbers)
  if #r == 0 then return 0 end
  local uids = {}
  for i = 1, #r, 2 do uids[#uids + 1] = string.sub(r[i], 16) end
  local packed = redis.call('HMGET', p .. 'rows', unpack(uids))
  for k = 1, #uids do
    local v = packed[k]
    if not v then
      local old = redis.call('HMGET', p .. 'p:' .. uids[k], 'n', 'l')
      v = (old[2] or '0') .. '\t' .. (old[1] or '')
      redis.call('HSET', p .. 'rows', uids[k], v)
    end
    local tab = string.find(v, '\t', 1, true) or 0
    local level = string.sub(v, 1, tab - 1)
    out[#out + 1] = uids[k]
    out[#out + 1] = string.sub(v, tab + 1)
    if asNumbers then
      out[#out + 1] = tonumber(r[2 * k])
      out[#out + 1] = tonumber(level) or 0
    else
      out[#out + 1] = r[2 * k]
      out[#out + 1] = level
    end
  end
  return #uids
end
)LUA";

// KEYS: the player's guard record. ARGV: the key's hash. Registers the hash unless one is there,
// then returns the record: hash, world score and time, tournament id, score and time.
constexpr const char* kClaimKey = R"LUA(
redis.call('HSETNX', KEYS[1], 'h', ARGV[1])
return redis.call('HMGET', KEYS[1], 'h', 'ws', 'wa', 'ti', 'ts', 'ta')
)LUA";

// KEYS: the board's sorted set, the hash that holds the player's member.
// ARGV: prefix, the member's field in that hash, top rows, window size, "1" to send the top rows.
// Returns rank, first rank of the window, top count, window count, then uid, nick, score and
// savedLevel per row. The window matches windowAround() in ScoreStore.cpp.
constexpr const char* kBoardBody = R"LUA(
local zk = KEYS[1]
local p = ARGV[1]
local function rows(first, last, out)
  if last < first then return 0 end
  return appendRows(p, redis.call('ZREVRANGE', zk, first, last, 'WITHSCORES'), out, true)
end
local out = {}
local ntop = 0
if ARGV[5] == '1' then ntop = rows(0, tonumber(ARGV[3]) - 1, out) end
local rank, first, nrest = 0, 0, 0
local member = redis.call('HGET', KEYS[2], ARGV[2])
if member then
  local idx = redis.call('ZREVRANK', zk, member)
  if idx then
    rank = idx + 1
    local n = redis.call('ZCARD', zk)
    local w = tonumber(ARGV[4])
    local f = math.max(1, rank - math.floor(w / 2))
    local l = math.min(n, f + w - 1)
    f = math.max(1, l - w + 1)
    first = f
    nrest = rows(f - 1, l - 1, out)
  end
end
local res = {rank, first, ntop, nrest}
for i = 1, #out do res[#res + 1] = out[i] end
return res
)LUA";

// The windows of several players on one board in one call (the reads that waited together, see
// readBatched). KEYS: the board's sorted set, the hash uid -> member of a tournament (unused for
// the world). ARGV: prefix, 'w' for the world board (the member is in p:<uid>) or 't', window
// size, then the uids. Returns one text per uid: rank, first rank of the window, then uid, nick,
// score and savedLevel per row, all separated by NUL (a nick holds no control character). One
// text instead of an array of fields: turning a long array from Lua into a reply was most of the
// script's cost.
constexpr const char* kBoardsBody = R"LUA(
local zk = KEYS[1]
local p = ARGV[1]
local world = ARGV[2] == 'w'
local w = tonumber(ARGV[3])
local n = redis.call('ZCARD', zk)
local res = {}
for k = 4, #ARGV do
  local uid = ARGV[k]
  local member
  if world then member = redis.call('HGET', p .. 'p:' .. uid, 'm') else member = redis.call('HGET', KEYS[2], uid) end
  local piece = '0\0000'
  if member then
    local idx = redis.call('ZREVRANK', zk, member)
    if idx then
      local rank = idx + 1
      local f = math.max(1, rank - math.floor(w / 2))
      local l = math.min(n, f + w - 1)
      f = math.max(1, l - w + 1)
      local out = {rank, f}
      if l >= f then
        appendRows(p, redis.call('ZREVRANGE', zk, f - 1, l - 1, 'WITHSCORES'), out, false)
      end
      piece = table.concat(out, '\0')
    end
  end
  res[#res + 1] = piece
end
return res
)LUA";

const std::string kBoard = std::string(kRowInfo) + kBoardBody;
const std::string kBoards = std::string(kRowInfo) + kBoardsBody;

constexpr size_t kRowFields = 4;
constexpr size_t kNativeBatch = 4;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Queues one command on the connection without waiting for its reply (hiredis' pipelining).
bool appendArgv(redisContext* c, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    argv.reserve(args.size());
    lens.reserve(args.size());
    for (const auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    return redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data()) == REDIS_OK;
}

std::string_view replyView(const redisReply* r) {
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS) return {r->str, r->len};
    return {};
}

// Any other reply type, nil included, becomes an empty string, so a caller cannot tell a missing
// value from an empty one.
std::string replyText(const redisReply* r) {
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS) return std::string(r->str, r->len);
    if (r->type == REDIS_REPLY_INTEGER) return std::to_string(r->integer);
    return {};
}

// Unlike replyText, this throws on other types, because these numbers decide how the rest of a
// board reply is cut up. Text that does not start with a number reads as 0.
long long replyInt(const redisReply* r) {
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    if (r->type == REDIS_REPLY_STRING) return std::strtoll(r->str, nullptr, 10);
    throw StoreError("redis: unexpected reply type in a board");
}

} // namespace

void RedisScoreStore::ReplyDeleter::operator()(redisReply* r) const {
    if (r) freeReplyObject(r);
}

// Holds one pooled connection for the length of a call; a connection that failed mid-call is
// closed rather than handed to the next request.
class RedisScoreStore::Lease {
public:
    // If acquire throws, the destructor does not run, so nothing is released; acquire has already
    // taken back its own count by then.
    explicit Lease(RedisScoreStore& store) : store_(store), c_(store.acquire()) {}
    ~Lease() { store_.release(c_, broken_); }
    redisContext* get() const { return c_; }
    void markBroken() { broken_ = true; }

private:
    RedisScoreStore& store_;
    redisContext* c_;
    bool broken_ = false;
};

RedisScoreStore::RedisScoreStore(RedisStoreOptions options) : options_(std::move(options)) {
    options_.connections = std::max(1, options_.connections);
    options_.readBatch = std::max(1, options_.readBatch);
    options_.readsInFlight = std::max(1, options_.readsInFlight);
    // Connect once now so that a wrong address fails at start, not at the first player.
    release(acquire(), false);
    // The scripts are sent once; requests name them by their SHA1.
    auto load = [&](const std::string& script) {
        Reply r = command({"SCRIPT", "LOAD", script});
        if (r->type != REDIS_REPLY_STRING) throw StoreError("redis: SCRIPT LOAD gave no SHA");
        return std::string(r->str, r->len);
    };
    saveBestSha_ = load(kSaveBest);
    saveTournamentSha_ = load(kSaveTournament);
    boardSha_ = load(kBoard);
    boardsSha_ = load(kBoards);
    claimKeySha_ = load(kClaimKey);
    nickSha_ = load(kNick);
}

// Only idle connections are freed here, so no call may still hold a lease when the store is
// destroyed.
RedisScoreStore::~RedisScoreStore() {
    for (auto* c : idle_) redisFree(c);
}

redisContext* RedisScoreStore::connect() const {
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 and 500000.
    timeval tv{options_.timeoutMs / 1000, (options_.timeoutMs % 1000) * 1000};
    redisContext* c = redisConnectWithTimeout(options_.host.c_str(), options_.port, tv);
    // A failed connection usually still yields a context that carries the error, so its text is
    // copied before the context is freed.
    if (!c || c->err) {
        std::string why = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        throw StoreError("redis: cannot connect to " + options_.host + ":" + std::to_string(options_.port) + ": " + why);
    }
    // The timeout given to the connect call does not cover later reads and writes, so it is set
    // again for them.
    redisSetTimeout(c, tv);
    if (!options_.password.empty()) {
        // Goes through commandOn because command would lease from the pool, and this connection is
        // not in it yet.
        Reply auth = commandOn(c, {"AUTH", options_.password});
        if (!auth || auth->type == REDIS_REPLY_ERROR) {
            redisFree(c);
            // The reply text of a failed AUTH says nothing secret, but keep the message generic.
            throw StoreError("redis: authentication failed");
        }
    }
    return c;
}

redisContext* RedisScoreStore::acquire() {
    std::unique_lock lock(poolMutex_);
    // open_ counts idle and leased connections as well as those still being opened, so it is the
    // figure to hold against the limit.
    poolFree_.wait(lock, [&] { return !idle_.empty() || open_ < options_.connections; });
    if (!idle_.empty()) {
        redisContext* c = idle_.back();
        idle_.pop_back();
        return c;
    }
    // The slot is claimed before the lock is dropped. Other threads therefore cannot overshoot the
    // limit while this one connects, and a slow connect does not hold up those returning
    // connections.
    ++open_;
    lock.unlock();
    try {
        return connect();
    } catch (...) {
        // Gives the claimed slot back and wakes a waiter, which could otherwise sleep on although
        // there is room to open a connection.
        lock.lock();
        --open_;
        poolFree_.notify_one();
        throw;
    }
}

void RedisScoreStore::release(redisContext* c, bool broken) {
    std::lock_guard lock(poolMutex_);
    // hiredis does not allow a context to be reused after an error, so err is checked even when
    // the caller reported nothing.
    if (broken || c->err) {
        redisFree(c);
        --open_;
    } else {
        idle_.push_back(c);
    }
    // Either branch makes room for one caller: an idle connection or a free slot.
    poolFree_.notify_one();
}

RedisScoreStore::Reply RedisScoreStore::commandOn(redisContext* c, const std::vector<std::string>& args) {
    void* raw = nullptr;
    if (!appendArgv(c, args) || redisGetReply(c, &raw) != REDIS_OK) return nullptr;
    return Reply(static_cast<redisReply*>(raw));
}

RedisScoreStore::Reply RedisScoreStore::command(const std::vector<std::string>& args) {
    Lease lease(*this);
    Reply reply = commandOn(lease.get(), args);
    // The error text is copied into the exception before unwinding ends the lease and frees the
    // context it belongs to.
    if (!reply) {
        lease.markBroken();
        throw StoreError(std::string("redis: ") + lease.get()->errstr);
    }
    // An error reply has been read in full, so the connection is still in step and returns to the
    // pool.
    if (reply->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(reply->str, reply->len));
    return reply;
}

std::vector<std::string> RedisScoreStore::saveBestArgs(const PlayerUpdate& u) const {
    return {"EVALSHA", saveBestSha_, "0", options_.keyPrefix, u.uid, u.nick, u.appver,
            std::to_string(u.savedLevel), std::to_string(u.score), std::to_string(u.paceAt), u.claimKeyHash};
}

std::vector<std::string> RedisScoreStore::nickArgs(const std::string& uid, const std::string& nick) const {
    return {"EVALSHA", nickSha_, "0", options_.keyPrefix, uid, nick};
}

std::vector<std::string> RedisScoreStore::saveTournamentArgs(int32_t tournamentId, const PlayerUpdate& u) const {
    return {"EVALSHA", saveTournamentSha_, "0", options_.keyPrefix, u.uid, u.nick, u.appver,
            std::to_string(u.savedLevel), std::to_string(u.score), std::to_string(tournamentId),
            std::to_string(int64_t{options_.tournamentKeepDays} * 86400), std::to_string(u.paceAt), u.claimKeyHash};
}

std::vector<std::string> RedisScoreStore::boardArgs(int32_t boardId, const std::string& uid, const BoardShape& shape,
                                                    bool withTop) const {
    const std::string& p = options_.keyPrefix;
    const bool world = boardId == kWorldBoard;
    const std::string id = std::to_string(boardId);
    return {"EVALSHA", boardSha_, "2", world ? p + "world" : p + "t:" + id, world ? p + "p:" + uid : p + "tm:" + id, p,
            world ? "m" : uid, std::to_string(std::max(0, shape.top)), std::to_string(std::max(0, shape.around)),
            withTop ? "1" : "0"};
}

std::vector<RedisScoreStore::Reply> RedisScoreStore::pipeline(std::vector<std::vector<std::string>> commands) {
    for (int attempt = 0;; ++attempt) {
        Lease lease(*this);
        redisContext* c = lease.get();
        for (const auto& args : commands) {
            if (!appendArgv(c, args)) {
                lease.markBroken();
                throw StoreError("redis: cannot queue a command");
            }
        }
        std::vector<Reply> replies;
        bool forgotten = false;
        for (size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(c, &raw) != REDIS_OK) {
                lease.markBroken();
                throw StoreError(std::string("redis: ") + c->errstr);
            }
            replies.emplace_back(static_cast<redisReply*>(raw));
            const redisReply* r = replies.back().get();
            if (r->type == REDIS_REPLY_ERROR && std::string_view(r->str, r->len).substr(0, 8) == "NOSCRIPT")
                forgotten = true;
        }
        if (forgotten && attempt == 0) {
            // Redis restarted and lost the scripts: send them in full this once. The writes are
            // safe to repeat (an equal score changes nothing).
            for (auto& args : commands) {
                if (args[0] != "EVALSHA") continue;
                args[0] = "EVAL";
                args[1] = args[1] == saveBestSha_         ? kSaveBest
                          : args[1] == saveTournamentSha_ ? kSaveTournament
                          : args[1] == claimKeySha_       ? kClaimKey
                          : args[1] == nickSha_           ? kNick
                          : args[1] == boardsSha_         ? kBoards.c_str()
                                                          : kBoard.c_str();
            }
            continue;
        }
        for (const auto& r : replies)
            if (r->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(r->str, r->len));
        return replies;
    }
}

namespace {

// A guard record from HMGET h ws wa ti ts ta.
GuardRecord guardFromReply(const redisReply* r) {
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 6) throw StoreError("redis: malformed guard record");
    auto text = [&](size_t i) { return r->element[i]->type == REDIS_REPLY_STRING ? replyText(r->element[i]) : ""; };
    auto number = [&](size_t i) { return std::strtoll(text(i).c_str(), nullptr, 10); };
    GuardRecord g;
    g.keyHash = text(0);
    if (!text(1).empty()) {
        g.worldScore = static_cast<int32_t>(number(1));
        g.worldAt = number(2);
    }
    g.tournamentId = static_cast<int32_t>(number(3));
    g.tournamentScore = static_cast<int32_t>(number(4));
    g.tournamentAt = number(5);
    return g;
}

} // namespace

GuardRecord RedisScoreStore::claimKey(const std::string& uid, const std::string& keyHash) {
    auto replies = pipeline({{"EVALSHA", claimKeySha_, "1", options_.keyPrefix + "g:" + uid, keyHash}});
    return guardFromReply(replies[0].get());
}

GuardRecord RedisScoreStore::guardRecord(const std::string& uid) {
    Reply r = command({"HMGET", options_.keyPrefix + "g:" + uid, "h", "ws", "wa", "ti", "ts", "ta"});
    return guardFromReply(r.get());
}

// What a save's script answered about its claim: true when the save went in. A uid that already
// had a hash got nothing written; the same key (two first saves of one player at once) has its
// save sent again without a claim, another key throws KeyTaken.
bool RedisScoreStore::claimHeld(const redisReply* saveReply, const PlayerUpdate& u) {
    if (u.claimKeyHash.empty() || saveReply->type != REDIS_REPLY_STRING) return true;
    if (!sameHash(replyView(saveReply), u.claimKeyHash)) throw KeyTaken();
    return false;
}

void RedisScoreStore::saveBest(const PlayerUpdate& u) {
    auto replies = pipeline({saveBestArgs(u)});
    if (!claimHeld(replies[0].get(), u)) {
        PlayerUpdate again = u;
        again.claimKeyHash.clear();
        pipeline({saveBestArgs(again)});
    }
}

void RedisScoreStore::updateNick(const std::string& uid, const std::string& nick) {
    pipeline({nickArgs(uid, nick)});
}

void RedisScoreStore::saveTournament(int32_t tournamentId, const PlayerUpdate& u) {
    auto replies = pipeline({saveTournamentArgs(tournamentId, u)});
    if (!claimHeld(replies[0].get(), u)) {
        PlayerUpdate again = u;
        again.claimKeyHash.clear();
        pipeline({saveTournamentArgs(tournamentId, again)});
    }
}

std::shared_ptr<const std::string> RedisScoreStore::cachedTop(int32_t boardId, int top) const {
    if (options_.topCacheSeconds <= 0) return nullptr;
    std::lock_guard lock(topMutex_);
    auto it = topCache_.find(boardId);
    if (it == topCache_.end() || it->second.top != top || !it->second.json) return nullptr;
    if (steadySeconds() - it->second.fetchedAt > options_.topCacheSeconds) return nullptr;
    return it->second.json;
}

// Writes the board reply's rows straight from Redis's reply into the reply text.
void RedisScoreStore::parseBoard(const redisReply* reply, int32_t boardId, int top, BoardParts& out,
                                 std::shared_ptr<const std::string> cached) {
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 4) throw StoreError("redis: malformed board reply");
    redisReply** e = reply->element;
    const long long rank = replyInt(e[0]);
    const long long first = replyInt(e[1]);
    const long long ntop = replyInt(e[2]);
    const long long nrest = replyInt(e[3]);
    if (ntop < 0 || nrest < 0 || reply->elements != static_cast<size_t>(4 + kRowFields * (ntop + nrest)) ||
        (cached && ntop != 0))
        throw StoreError("redis: malformed board reply");
    size_t at = 4;
    auto row = [&](std::string& text, long long r) {
        appendBoardRow(text, {static_cast<int32_t>(r), replyView(e[at]), replyView(e[at + 1]),
                              static_cast<int32_t>(replyInt(e[at + 2])), static_cast<int32_t>(replyInt(e[at + 3]))});
        at += kRowFields;
    };
    if (cached) {
        out.top = std::move(cached);
    } else {
        auto json = std::make_shared<std::string>();
        for (long long i = 0; i < ntop; ++i) row(*json, i + 1);
        out.top = json;
        std::lock_guard lock(topMutex_);
        topCache_[boardId] = TopCache{json, top, steadySeconds()};
        // Only the world and the tournaments in use are asked for; drop the old ones.
        while (topCache_.size() > 4) topCache_.erase(topCache_.begin());
    }
    out.around.clear();
    for (long long i = 0; i < nrest; ++i) row(out.around, first + i);
    out.rank = static_cast<int32_t>(rank);
}

void RedisScoreStore::boardParts(int32_t boardId, const std::string& uid, const BoardShape& shape, BoardParts& out) {
    auto top = cachedTop(boardId, shape.top);
    if (!top) {
        // The top rows are due (every topCacheSeconds): this read brings them on its own.
        auto replies = pipeline({boardArgs(boardId, uid, shape, true)});
        parseBoard(replies[0].get(), boardId, shape.top, out, nullptr);
        return;
    }
    PendingRead read{boardId, uid, std::max(0, shape.around), &out};
    readBatched(read);
    if (read.alone) {
        // Its rows moved while the batch read them: this read goes alone, as one script.
        auto replies = pipeline({boardArgs(boardId, uid, shape, false)});
        parseBoard(replies[0].get(), boardId, shape.top, out, std::move(top));
        return;
    }
    if (!read.written) parseWindow(read.piece, out);
    out.top = std::move(top);
}

// Leader and followers, as the SQLite store's group commit: a read that finds fewer than
// `readsInFlight` batches on their way sends itself and the reads of the same board waiting
// behind it (up to `readBatch` in all) as one call; the others wait to be answered or to lead
// the next batch. On a quiet server every read goes alone and at once.
void RedisScoreStore::readBatched(PendingRead& r) {
    std::unique_lock lock(readMutex_);
    readQueue_.push_back(&r);
    while (!r.done) {
        if (r.taken || readsInFlight_ >= options_.readsInFlight) {
            r.wake.wait(lock);
            continue;
        }
        std::vector<PendingRead*> batch{&r};
        r.taken = true;
        readQueue_.erase(std::find(readQueue_.begin(), readQueue_.end(), &r));
        for (auto it = readQueue_.begin(); it != readQueue_.end() && batch.size() < static_cast<size_t>(options_.readBatch);) {
            if ((*it)->boardId == r.boardId && (*it)->around == r.around) {
                (*it)->taken = true;
                batch.push_back(*it);
                it = readQueue_.erase(it);
            } else {
                ++it;
            }
        }
        ++readsInFlight_;
        lock.unlock();
        sendBatch(batch);
        lock.lock();
        --readsInFlight_;
        for (PendingRead* b : batch) {
            b->done = true;
            if (b != &r) b->wake.notify_one();
        }
        // A batch less on its way: the first read still waiting may lead the next one.
        if (!readQueue_.empty()) readQueue_.front()->wake.notify_one();
    }
    if (r.error) std::rethrow_exception(r.error);
}

// The reads of a batch as plain commands in four pipelined steps (each step one round trip for
// the whole batch): the players' members and the board's size, their ranks, their windows, the
// nick and level of each window's rows (one HMGET of `rows` per window; a row without its entry
// sends the read alone, to the script that writes it). Plain commands cost redis-server a fraction of what the same
// work costs from a script (each call from Lua turns its reply into Lua values and back). The
// steps are not one unit: a save may land between them. Each window is checked to hold the
// player's own member exactly where the rank puts it, with all its rows; a read whose window
// moved goes again alone, as one script (`alone`), so the rank and the own row always agree.
void RedisScoreStore::sendNativeBatch(const std::vector<PendingRead*>& batch) {
    const std::string& p = options_.keyPrefix;
    const int32_t boardId = batch.front()->boardId;
    const bool world = boardId == kWorldBoard;
    const std::string zk = world ? p + "world" : p + "t:" + std::to_string(boardId);
    const std::string mk = p + "tm:" + std::to_string(boardId);
    const size_t count = batch.size();
    auto text = [](const redisReply* r) -> std::optional<std::string_view> {
        if (r->type == REDIS_REPLY_STRING) return std::string_view(r->str, r->len);
        if (r->type == REDIS_REPLY_NIL) return std::nullopt;
        throw StoreError("redis: malformed board reply");
    };
    try {
        std::vector<std::vector<std::string>> step;
        step.reserve(count + 1);
        step.push_back({"ZCARD", zk});
        for (const PendingRead* b : batch) {
            if (world) step.push_back({"HGET", p + "p:" + b->uid, "m"});
            else step.push_back({"HGET", mk, b->uid});
        }
        auto members = pipeline(std::move(step));
        const long long size = replyInt(members[0].get());

        std::vector<size_t> ranked; // batch positions of the reads whose member was found
        step.clear();
        for (size_t i = 0; i < count; ++i) {
            batch[i]->written = true;
            batch[i]->out->rank = 0;
            batch[i]->out->around.clear();
            if (const auto m = text(members[i + 1].get())) {
                ranked.push_back(i);
                step.push_back({"ZREVRANK", zk, std::string(*m)});
            }
        }
        if (ranked.empty()) return;
        auto ranks = pipeline(std::move(step));

        struct Window {
            size_t read;
            long long rank;
            RankWindow span;
        };
        std::vector<Window> windows;
        std::vector<size_t> infoOf; // for each HMGET of the last step, its window
        step.clear();
        for (size_t k = 0; k < ranked.size(); ++k) {
            const redisReply* r = ranks[k].get();
            if (r->type == REDIS_REPLY_NIL) {
                // The member was replaced in between (the player's save moved them): again alone.
                batch[ranked[k]]->alone = true;
                continue;
            }
            const long long rank = replyInt(r) + 1;
            const RankWindow span = windowAround(rank, size, batch[ranked[k]]->around);
            batch[ranked[k]]->out->rank = static_cast<int32_t>(rank);
            if (span.first > span.last) continue;
            windows.push_back({ranked[k], rank, span});
            step.push_back({"ZREVRANGE", zk, std::to_string(span.first - 1), std::to_string(span.last - 1), "WITHSCORES"});
        }
        if (windows.empty()) return;
        auto rows = pipeline(std::move(step));

        step.clear();
        for (size_t k = 0; k < windows.size(); ++k) {
            const Window& w = windows[k];
            const redisReply* r = rows[k].get();
            const size_t want = static_cast<size_t>(w.span.last - w.span.first + 1);
            const size_t own = static_cast<size_t>(w.rank - w.span.first);
            const std::string_view member = *text(members[w.read + 1].get());
            if (r->type != REDIS_REPLY_ARRAY || r->elements != 2 * want ||
                replyView(r->element[2 * own]) != member) {
                batch[w.read]->alone = true;
                continue;
            }
            std::vector<std::string> hmget{"HMGET", p + "rows"};
            hmget.reserve(2 + want);
            for (size_t i = 0; i < r->elements; i += 2) {
                const std::string_view m = replyView(r->element[i]);
                if (m.size() < 16) throw StoreError("redis: malformed board member");
                hmget.emplace_back(m.substr(15));
            }
            step.push_back(std::move(hmget));
            infoOf.push_back(k);
        }
        if (step.empty()) return;
        auto infos = pipeline(std::move(step));

        for (size_t j = 0; j < infoOf.size(); ++j) {
            const Window& w = windows[infoOf[j]];
            const redisReply* r = rows[infoOf[j]].get();
            const redisReply* info = infos[j].get();
            if (info->type != REDIS_REPLY_ARRAY || info->elements != r->elements / 2)
                throw StoreError("redis: malformed row entries");
            std::string& around = batch[w.read]->out->around;
            for (size_t i = 0; i < r->elements; i += 2) {
                const redisReply* entry = info->element[i / 2];
                if (entry->type != REDIS_REPLY_STRING) {
                    // A player saved in the old layout: the script reads them and writes their entry.
                    batch[w.read]->alone = true;
                    around.clear();
                    break;
                }
                const std::string_view packed = replyView(entry);
                const size_t tab = packed.find('\t');
                if (tab == std::string_view::npos) throw StoreError("redis: malformed row entry");
                long long levelValue = 0;
                std::from_chars(packed.data(), packed.data() + tab, levelValue);
                appendBoardRow(around, {static_cast<int32_t>(w.span.first + static_cast<long long>(i / 2)),
                                        replyView(r->element[i]).substr(15), packed.substr(tab + 1),
                                        static_cast<int32_t>(replyInt(r->element[i + 1])),
                                        static_cast<int32_t>(levelValue)});
            }
        }
    } catch (...) {
        for (PendingRead* b : batch) b->error = std::current_exception();
    }
}

// A few reads go as one script call (one round trip); from kNativeBatch reads on, the four
// plain steps cost redis-server less and still come to at most one round trip per read.
void RedisScoreStore::sendBatch(const std::vector<PendingRead*>& batch) {
    if (batch.size() >= kNativeBatch) return sendNativeBatch(batch);
    const std::string& p = options_.keyPrefix;
    const int32_t boardId = batch.front()->boardId;
    const bool world = boardId == kWorldBoard;
    const std::string id = std::to_string(boardId);
    std::vector<std::string> args{"EVALSHA", boardsSha_, "2", world ? p + "world" : p + "t:" + id,
                                  world ? p + "world" : p + "tm:" + id, p, world ? "w" : "t",
                                  std::to_string(batch.front()->around)};
    args.reserve(args.size() + batch.size());
    for (const PendingRead* b : batch) args.push_back(b->uid);
    try {
        auto replies = pipeline({std::move(args)});
        const redisReply* r = replies[0].get();
        if (r->type != REDIS_REPLY_ARRAY || r->elements != batch.size()) throw StoreError("redis: malformed board reply");
        for (size_t i = 0; i < batch.size(); ++i) {
            if (r->element[i]->type != REDIS_REPLY_STRING) throw StoreError("redis: malformed board reply");
            batch[i]->piece.assign(r->element[i]->str, r->element[i]->len);
        }
    } catch (...) {
        for (PendingRead* b : batch) b->error = std::current_exception();
    }
}

// One player's part of a kBoards reply: rank, first rank, then four fields per row.
void RedisScoreStore::parseWindow(std::string_view piece, BoardParts& out) {
    std::vector<std::string_view> fields;
    fields.reserve(48);
    for (size_t at = 0;;) {
        const size_t end = piece.find('\0', at);
        fields.push_back(piece.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    if (fields.size() < 2 || (fields.size() - 2) % kRowFields != 0) throw StoreError("redis: malformed board reply");
    auto number = [](std::string_view v) {
        long long n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // A score comes as Redis writes a double: an integer, at most with a fraction we drop.
        if (ec != std::errc() || (end != v.data() + v.size() && *end != '.')) throw StoreError("redis: malformed board reply");
        return n;
    };
    const long long rank = number(fields[0]);
    const long long first = number(fields[1]);
    out.around.clear();
    for (size_t i = 2, r = 0; i < fields.size(); i += kRowFields, ++r)
        appendBoardRow(out.around, {static_cast<int32_t>(first + static_cast<long long>(r)), fields[i], fields[i + 1],
                                    static_cast<int32_t>(number(fields[i + 2])),
                                    static_cast<int32_t>(number(fields[i + 3]))});
    out.rank = static_cast<int32_t>(rank);
}

void RedisScoreStore::writeThenBoard(std::vector<std::string> write, int32_t boardId, const std::string& uid,
                                     const BoardShape& shape, BoardParts& out, const PlayerUpdate* claimOf) {
    // One round trip: the write (with its claim), then the board with fresh top rows, which Redis
    // runs in order.
    auto replies = pipeline({std::move(write), boardArgs(boardId, uid, shape, true)});
    if (claimOf && !claimHeld(replies[0].get(), *claimOf)) {
        PlayerUpdate again = *claimOf;
        again.claimKeyHash.clear();
        auto args = boardId == kWorldBoard ? saveBestArgs(again) : saveTournamentArgs(boardId, again);
        return writeThenBoard(std::move(args), boardId, uid, shape, out, nullptr);
    }
    parseBoard(replies[1].get(), boardId, shape.top, out, nullptr);
}

void RedisScoreStore::saveBestThenBoard(const PlayerUpdate& update, const BoardShape& shape, BoardParts& out) {
    writeThenBoard(saveBestArgs(update), kWorldBoard, update.uid, shape, out, &update);
}

void RedisScoreStore::updateNickThenBoard(const std::string& uid, const std::string& nick, const BoardShape& shape,
                                          BoardParts& out) {
    writeThenBoard(nickArgs(uid, nick), kWorldBoard, uid, shape, out, nullptr);
}

void RedisScoreStore::saveTournamentThenBoard(int32_t tournamentId, const PlayerUpdate& update,
                                              const BoardShape& shape, BoardParts& out) {
    writeThenBoard(saveTournamentArgs(tournamentId, update), tournamentId, update.uid, shape, out, &update);
}

Board RedisScoreStore::board(int32_t boardId, const std::string& uid, const BoardShape& shape) {
    auto replies = pipeline({boardArgs(boardId, uid, shape, true)});
    const redisReply* reply = replies[0].get();
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 4) throw StoreError("redis: malformed board reply");
    redisReply** e = reply->element;
    Board board;
    board.rank = static_cast<int32_t>(replyInt(e[0]));
    const long long first = replyInt(e[1]);
    const long long ntop = replyInt(e[2]);
    const long long nrest = replyInt(e[3]);
    if (ntop < 0 || nrest < 0 || reply->elements != static_cast<size_t>(4 + kRowFields * (ntop + nrest)))
        throw StoreError("redis: malformed board reply");
    size_t at = 4;
    auto take = [&](int32_t rank) {
        BoardRow row{rank, replyText(e[at]), replyText(e[at + 1]), static_cast<int32_t>(replyInt(e[at + 2])),
                     static_cast<int32_t>(replyInt(e[at + 3]))};
        at += kRowFields;
        return row;
    };
    for (long long i = 0; i < ntop; ++i) board.top.push_back(take(static_cast<int32_t>(i + 1)));
    for (long long i = 0; i < nrest; ++i) board.around.push_back(take(static_cast<int32_t>(first + i)));
    return board;
}

void RedisScoreStore::importPlayers(const std::vector<PlayerUpdate>& players) {
    // Batches of saves in one pipeline each. A large Redis can take seconds over a batch, so the
    // connection waits longer than a request would, and a batch that timed out or lost its
    // connection is sent again on a new one: a save repeated with the same score changes nothing.
    constexpr size_t kBatch = 500;
    constexpr int kTries = 4;
    for (size_t start = 0; start < players.size(); start += kBatch) {
        const size_t end = std::min(players.size(), start + kBatch);
        for (int attempt = 1;; ++attempt) {
            try {
                Lease lease(*this);
                redisContext* c = lease.get();
                const timeval slow{options_.importTimeoutMs / 1000, (options_.importTimeoutMs % 1000) * 1000};
                redisSetTimeout(c, slow);
                for (size_t i = start; i < end; ++i) {
                    auto args = saveBestArgs(players[i]);
                    args[0] = "EVAL";
                    args[1] = kSaveBest;
                    if (!appendArgv(c, args)) {
                        lease.markBroken();
                        throw StoreError("redis: cannot queue an import");
                    }
                }
                for (size_t i = start; i < end; ++i) {
                    void* raw = nullptr;
                    if (redisGetReply(c, &raw) != REDIS_OK) {
                        lease.markBroken();
                        throw StoreError(std::string("redis: ") + c->errstr);
                    }
                    Reply reply(static_cast<redisReply*>(raw));
                    if (reply->type == REDIS_REPLY_ERROR) {
                        // The rest of the batch is still queued on this connection: do not reuse it.
                        lease.markBroken();
                        throw StoreError("redis: " + std::string(reply->str, reply->len));
                    }
                }
                const timeval normal{options_.timeoutMs / 1000, (options_.timeoutMs % 1000) * 1000};
                redisSetTimeout(c, normal);
                break;
            } catch (const StoreError&) {
                if (attempt == kTries) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
            }
        }
    }
}

// Takes a connection like any other call, so it can wait for the pool; a failure to connect is
// reported as false too.
bool RedisScoreStore::healthy() {
    try {
        Reply reply = command({"PING"});
        return reply->type == REDIS_REPLY_STATUS;
    } catch (const StoreError&) {
        return false;
    }
}

void RedisScoreStore::clearAll() {
    // The prefix is matched literally: its glob characters are escaped.
    std::string pattern;
    // A prefix of a*b: becomes the pattern a\*b:* in the end. An empty prefix would leave just the
    // star, which matches the whole database.
    for (char c : options_.keyPrefix) {
        if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '*';
    std::string cursor = "0";
    do {
        // A page may hold no keys before the scan is over, so the loop ends on the cursor and not
        // on an empty page. SCAN may also return a key twice, which does no harm as UNLINK skips
        // missing keys.
        Reply reply = command({"SCAN", cursor, "MATCH", pattern, "COUNT", "1000"});
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) throw StoreError("redis: malformed SCAN reply");
        cursor = replyText(reply->element[0]);
        const redisReply* keys = reply->element[1];
        // UNLINK without a key is an error in Redis.
        if (keys->elements > 0) {
            std::vector<std::string> del{"UNLINK"};
            for (size_t i = 0; i < keys->elements; ++i) del.push_back(replyText(keys->element[i]));
            command(del);
        }
    } while (cursor != "0");
}

} // namespace zumbrel::server
