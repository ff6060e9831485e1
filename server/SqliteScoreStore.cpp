/*
 * Keeps players, world scores, tournament scores and write guards in SQLite, and answers board
 * reads from ranked copies in memory. A save travels from submit() through commitGroup(), which
 * writes a whole group in one transaction and changes the memory copies only after COMMIT. The
 * lock order is writeMutex_ first, then guardMutex_ or dataMutex_; writeMutex_ serialises work on
 * the shared statements and changes to the trees, while board reads share dataMutex_. One counter,
 * nextSeq_, orders equal scores on the world board and in tournaments. File databases also get a
 * process lock and a background checkpoint thread.
 */
#include "server/SqliteScoreStore.h"

#include "server/WriteGuard.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace zumbrel::server {

namespace {

// A NULL score in players means the uid is known, through a nick change or a tournament save, but
// has no place on the world board. player_guard holds one row per uid, so it remembers the pace of
// a single tournament at a time.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS players(
  uid TEXT PRIMARY KEY,
  nick TEXT NOT NULL,
  appver TEXT NOT NULL DEFAULT '',
  saved_level INTEGER NOT NULL DEFAULT 0,
  score INTEGER,
  reached_seq INTEGER
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tournament_scores(
  tournament_id INTEGER NOT NULL,
  uid TEXT NOT NULL,
  score INTEGER NOT NULL,
  reached_seq INTEGER NOT NULL,
  PRIMARY KEY(tournament_id, uid)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS player_guard(
  uid TEXT PRIMARY KEY,
  key_hash TEXT,
  world_score INTEGER,
  world_at INTEGER,
  tournament_id INTEGER,
  tournament_score INTEGER,
  tournament_at INTEGER
) WITHOUT ROWID;
)SQL";

// Every statement takes its values as bound parameters; no text from a request is ever part of
// the SQL itself.
constexpr const char* kUpsertBest =
    "INSERT INTO players(uid, nick, appver, saved_level, score, reached_seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
    "ON CONFLICT(uid) DO UPDATE SET nick = excluded.nick, appver = excluded.appver, "
    "saved_level = excluded.saved_level, score = excluded.score, reached_seq = excluded.reached_seq";
// Leaves score and reached_seq alone, so saving a tournament result refreshes the player's details
// without moving them on the world board.
constexpr const char* kUpsertInfo =
    "INSERT INTO players(uid, nick, appver, saved_level) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(uid) DO UPDATE SET nick = excluded.nick, appver = excluded.appver, "
    "saved_level = excluded.saved_level";
constexpr const char* kUpsertNick =
    "INSERT INTO players(uid, nick) VALUES(?1, ?2) ON CONFLICT(uid) DO UPDATE SET nick = excluded.nick";
constexpr const char* kUpsertTournament =
    "INSERT INTO tournament_scores(tournament_id, uid, score, reached_seq) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(tournament_id, uid) DO UPDATE SET score = excluded.score, reached_seq = excluded.reached_seq";
// A key is registered once: a uid that has one keeps it.
constexpr const char* kClaimKey =
    "INSERT INTO player_guard(uid, key_hash) VALUES(?1, ?2) "
    "ON CONFLICT(uid) DO UPDATE SET key_hash = excluded.key_hash WHERE player_guard.key_hash IS NULL";
// The pace upserts name only their own columns. A registered key_hash, and the pace of the other
// kind of board, survive them.
constexpr const char* kWorldPace =
    "INSERT INTO player_guard(uid, world_score, world_at) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(uid) DO UPDATE SET world_score = excluded.world_score, world_at = excluded.world_at";
constexpr const char* kTournamentPace =
    "INSERT INTO player_guard(uid, tournament_id, tournament_score, tournament_at) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(uid) DO UPDATE SET tournament_id = excluded.tournament_id, "
    "tournament_score = excluded.tournament_score, tournament_at = excluded.tournament_at";
// No ORDER BY is needed, because the rows go into a RankIndex, which does the ranking.
constexpr const char* kSelectTournament =
    "SELECT uid, score, reached_seq FROM tournament_scores WHERE tournament_id = ?1";

void bindText(sqlite3_stmt* s, int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so the string need not
    // outlive the call.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int i) {
    // The text must be fetched before its byte count, since fetching it may convert the value and
    // change the length. A NULL column comes back as an empty string.
    const auto* text = sqlite3_column_text(s, i);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, i)))
                : std::string();
}

} // namespace

// Resets a prepared statement however the step ended, so the next use starts clean.
class SqliteScoreStore::Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement() {
        sqlite3_reset(stmt_);
        // A reset alone keeps the old bindings, so they are cleared separately; a parameter the
        // next user forgot to bind would then be NULL instead of a stale value.
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* get() const { return stmt_; }
    void runToEnd() {
        const int rc = sqlite3_step(stmt_);
        // For statements that return no rows: a row counts as a failure here just as an error code
        // does.
        if (rc != SQLITE_DONE) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// Takes the process lock, opens the database, prepares the statements, loads memory and starts the
// checkpointer, in that order. A destructor does not run when its constructor throws, so each
// failure path releases what was acquired before it.
SqliteScoreStore::SqliteScoreStore(SqliteStoreOptions options) {
    if (options.path != ":memory:" && !options.path.empty()) {
        const std::string lockPath = options.path + ".lock";
        // The lock matters because ranks, keys and nextSeq_ live in memory: a second server
        // writing the same file would leave them out of date. O_CLOEXEC keeps a program started by
        // exec from inheriting the descriptor and holding the lock on.
        lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lockFd_ < 0) throw StoreError("cannot create the lock file '" + lockPath + "'");
        if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFd_);
            throw StoreError("the database '" + options.path +
                             "' is in use by another server process; run several processes on Redis instead");
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(options.path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the error message
        // and still has to be closed; a null handle means it could not be allocated.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        if (lockFd_ >= 0) ::close(lockFd_);
        throw StoreError("cannot open the database '" + options.path + "': " + why);
    }
    try {
        // Waits up to 5000 ms for a lock held by another connection before giving up with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec(options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        // The tables must exist before the statements below are prepared, because preparing
        // resolves table and column names.
        exec(kSchema);
        upsertBest_ = prepare(kUpsertBest);
        upsertInfo_ = prepare(kUpsertInfo);
        upsertNick_ = prepare(kUpsertNick);
        upsertTournament_ = prepare(kUpsertTournament);
        selectTournament_ = prepare(kSelectTournament);
        claimKey_ = prepare(kClaimKey);
        worldPace_ = prepare(kWorldPace);
        tournamentPace_ = prepare(kTournamentPace);
        loadWorld();
        loadGuards();
        // An in-memory or temporary database is private to its connection, so a second connection
        // could not checkpoint it. In the cache setting, a negative size counts KiB: 65536 KiB is
        // 64 MiB.
        if (options.path != ":memory:" && !options.path.empty()) {
            // Pages of a million players stay in memory between saves; checkpoints move off the
            // committing thread (see checkpointLoop).
            exec("PRAGMA cache_size=-65536");
            // Must come before sqlite3_wal_hook() below. SQLite implements automatic checkpoints
            // with the same single hook slot, so setting this afterwards would remove our hook.
            exec("PRAGMA wal_autocheckpoint=0");
            if (sqlite3_open_v2(options.path.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                                nullptr) != SQLITE_OK)
                throw StoreError("cannot open the database '" + options.path + "' for checkpoints");
            sqlite3_busy_timeout(checkpointDb_, 5000);
            // The synchronous setting belongs to a connection, not to the file, so the checkpoint
            // connection needs its own.
            sqlite3_exec(checkpointDb_, options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                         nullptr, nullptr, nullptr);
            sqlite3_wal_hook(db_, &SqliteScoreStore::onWalCommit, this);
            // Started last, once everything the thread uses is ready. Nothing after it in the try
            // block can throw, so the handler below has no running thread to join.
            checkpointer_ = std::thread([this] { checkpointLoop(); });
        }
    } catch (...) {
        // Statements go before the connection, because sqlite3_close() refuses to close one that
        // still has unfinalized statements. Finalizing or closing a null pointer does nothing.
        for (auto* s : {upsertBest_, upsertInfo_, upsertNick_, upsertTournament_, selectTournament_, claimKey_,
                        worldPace_, tournamentPace_})
            sqlite3_finalize(s);
        sqlite3_close(checkpointDb_);
        sqlite3_close(db_);
        if (lockFd_ >= 0) ::close(lockFd_);
        throw;
    }
}

// Stops the checkpoint thread before closing the connection it uses, and gives up the file lock
// only after both connections are closed, so that another process cannot start on a database still
// in use here.
SqliteScoreStore::~SqliteScoreStore() {
    if (checkpointer_.joinable()) {
        {
            // The flag is set under the mutex so that it cannot slip in between the thread's check
            // of its condition and its going to sleep, which would lose the notification.
            std::lock_guard lock(checkpointMutex_);
            checkpointStop_ = true;
        }
        checkpointWake_.notify_all();
        checkpointer_.join();
    }
    sqlite3_close(checkpointDb_);
    for (auto* s : {upsertBest_, upsertInfo_, upsertNick_, upsertTournament_, selectTournament_, claimKey_,
                    worldPace_, tournamentPace_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
    if (lockFd_ >= 0) ::close(lockFd_); // releases the lock
}

// SQLite calls this on the committing thread after each commit, with the number of pages now in
// the log. It only records the count and perhaps wakes the checkpointer: 1200 pages wake it at
// once, 300 wait for its one-second timeout.
int SqliteScoreStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqliteScoreStore*>(self);
    store->walPages_.store(pages, std::memory_order_relaxed);
    if (pages >= 1000) store->checkpointWake_.notify_one();
    // The return value becomes the result of the commit, so anything but SQLITE_OK would make a
    // save that is already in the log look failed.
    return SQLITE_OK;
}

// A passive checkpoint never blocks the writer: it copies what the log holds into the database
// file while commits go on, once the log passes 1000 pages or every second. The log then starts
// over from its beginning at a later commit.
void SqliteScoreStore::checkpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    while (!checkpointStop_) {
        checkpointWake_.wait_for(lock, std::chrono::seconds(1),
                                 [&] { return checkpointStop_ || walPages_.load(std::memory_order_relaxed) >= 1000; });
        if (checkpointStop_) break;
        // The timeout passed with no log pages recorded, so there is nothing to copy.
        if (walPages_.load(std::memory_order_relaxed) == 0) continue;
        // The mutex is released during the checkpoint's disk work, so the destructor can set
        // checkpointStop_ meanwhile; the loop condition sees it afterwards.
        lock.unlock();
        int logPages = 0, done = 0;
        sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &done);
        // Clears the mark so that idle seconds cost no checkpoint. The next commit's hook stores
        // the log's page count again.
        walPages_.store(0, std::memory_order_relaxed);
        lock.lock();
    }
}

void SqliteScoreStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before it is freed, as SQLite allocated it and the exception needs
        // its own text.
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("sqlite: " + why);
    }
}

sqlite3_stmt* SqliteScoreStore::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for a long time. The caller
    // owns the result and must finalize it.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    return stmt;
}

// Rebuilds the world board and the player map from the file, at start and after a failed import.
// The new state grows in local variables and is swapped in under the data lock, so a failed read
// leaves the old state in place and readers wait only for the swap.
void SqliteScoreStore::loadWorld() {
    sqlite3_stmt* raw = prepare("SELECT uid, nick, score, reached_seq, saved_level FROM players");
    RankIndex world;
    std::unordered_map<std::string, PlayerInfo> players;
    int64_t maxSeq = 0;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // The map's nodes never move (a rehash keeps them, moving the map keeps them), so the
        // rows can point at their player.
        auto [it, fresh] = players.emplace(columnText(raw, 0), PlayerInfo{columnText(raw, 1), sqlite3_column_int(raw, 4)});
        // Players without a world score stay in the map, where tournament rows can point at them,
        // but get no rank.
        if (sqlite3_column_type(raw, 2) != SQLITE_NULL) {
            const RankKey key{sqlite3_column_int(raw, 2), sqlite3_column_int64(raw, 3)};
            maxSeq = std::max(maxSeq, key.seq);
            world.put(it->first, key, &it->second);
        }
    }
    const bool ok = rc == SQLITE_DONE;
    std::string why = ok ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(raw);
    if (!ok) throw StoreError("sqlite: " + why);

    // Tournament places draw on the same counter, so both tables count. If the highest numbers are
    // 41 in players and 57 here, nextSeq_ becomes 58; with both tables empty it becomes 1.
    sqlite3_stmt* maxRaw = prepare("SELECT COALESCE(MAX(reached_seq), 0) FROM tournament_scores");
    if (sqlite3_step(maxRaw) == SQLITE_ROW) maxSeq = std::max<int64_t>(maxSeq, sqlite3_column_int64(maxRaw, 0));
    sqlite3_finalize(maxRaw);

    std::unique_lock lock(dataMutex_);
    world_.index = std::move(world);
    ++world_.generation;
    players_ = std::move(players);
    // The rows of these trees point into the player map that was just replaced. They are dropped
    // here and built again when next asked for.
    tournaments_.clear();
    nextSeq_ = maxSeq + 1;
}

void SqliteScoreStore::loadGuards() {
    sqlite3_stmt* raw = prepare("SELECT uid, key_hash, world_score, world_at, tournament_id, tournament_score, "
                                "tournament_at FROM player_guard");
    std::unordered_map<std::string, GuardRecord> guards;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        GuardRecord g;
        g.keyHash = columnText(raw, 1);
        // A NULL world score leaves the defaults of GuardRecord in place. The tournament columns
        // are read without a test, so NULL becomes 0 there.
        if (sqlite3_column_type(raw, 2) != SQLITE_NULL) {
            g.worldScore = sqlite3_column_int(raw, 2);
            g.worldAt = sqlite3_column_int64(raw, 3);
        }
        g.tournamentId = sqlite3_column_int(raw, 4);
        g.tournamentScore = sqlite3_column_int(raw, 5);
        g.tournamentAt = sqlite3_column_int64(raw, 6);
        guards.emplace(columnText(raw, 0), std::move(g));
    }
    const bool ok = rc == SQLITE_DONE;
    std::string why = ok ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(raw);
    if (!ok) throw StoreError("sqlite: " + why);
    std::lock_guard lock(guardMutex_);
    guards_ = std::move(guards);
}

// One save waiting for its group: what to write, and after the commit, how it went.
struct SqliteScoreStore::Write {
    enum class Kind { Best, Nick, Tournament, Claim };
    Write(Kind k, const PlayerUpdate& u, int32_t tournament = 0) : kind(k), update(u), tournamentId(tournament) {}
    Kind kind;
    // A reference, not a copy: the caller's update must live until submit() returns, which is not
    // before the group is finished.
    const PlayerUpdate& update;
    int32_t tournamentId = 0;
    RankKey key;          // the place the save gives the player (Best, Tournament)
    // Carries a failure from the thread that ran the commit to the thread that asked for the save,
    // where submit() rethrows it.
    std::exception_ptr error;
    bool refused = false; // its claim lost to another key: nothing of it was written
    bool done = false;
};

// Returns a copy, so the caller holds no lock while using it. An unknown uid gives a default
// record.
GuardRecord SqliteScoreStore::guardRecord(const std::string& uid) {
    std::lock_guard lock(guardMutex_);
    auto it = guards_.find(uid);
    return it == guards_.end() ? GuardRecord{} : it->second;
}

// Returns the record of whoever holds the uid, which may be a different key from the one offered;
// the caller must compare the hash to learn whether its claim won.
GuardRecord SqliteScoreStore::claimKey(const std::string& uid, const std::string& keyHash) {
    {
        std::lock_guard lock(guardMutex_);
        auto it = guards_.find(uid);
        // A registered key is not replaced by a later claim, so memory can answer without a write.
        if (it != guards_.end() && !it->second.keyHash.empty()) return it->second;
    }
    // First use: the claim goes into the next group commit like a save (commitGroup decides it
    // under the writers' lock, so two claims with different keys cannot both win) and returns
    // once it is in the file.
    PlayerUpdate claim;
    claim.uid = uid;
    claim.claimKeyHash = keyHash;
    Write w{Write::Kind::Claim, claim};
    submit(w);
    return guardRecord(uid);
}

void SqliteScoreStore::rollbackQuietly() {
    // The result is ignored on purpose. This runs in catch blocks, and when BEGIN itself failed
    // there is no transaction to roll back; a new exception here would hide the first one.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// The guard's pace row of a save: the world's columns, or the tournament's with its number.
void SqliteScoreStore::writePace(const Write& w) {
    // Needs w.key to be set already. The parameters shift by one between the two statements: uid,
    // score, time for the world, and uid, tournament, score, time for a tournament. The score
    // stored is the one the board keeps, so a save of 700 against a best of 900 records 900 with
    // the new time.
    const bool world = w.kind == Write::Kind::Best;
    sqlite3_stmt* stmt = world ? worldPace_ : tournamentPace_;
    Statement pace(db_, stmt);
    int column = 1;
    bindText(stmt, column++, w.update.uid);
    if (!world) sqlite3_bind_int(stmt, column++, w.tournamentId);
    sqlite3_bind_int(stmt, column++, w.key.score);
    sqlite3_bind_int64(stmt, column, w.update.paceAt);
    pace.runToEnd();
}

// Group commit: the first caller to find nobody committing writes for everyone waiting. If A is
// syncing when B, C and D arrive, one of those three wakes after A and commits all three with a
// single COMMIT. The queue holds pointers to the callers' own Write objects, which stay valid
// because no caller leaves the loop before its done flag is set.
void SqliteScoreStore::submit(Write& w) {
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&w);
    while (!w.done) {
        if (committing_) {
            groupDone_.wait(lock);
            continue;
        }
        // Nobody is committing: this caller takes everything that waits (itself included) as
        // one group. Saves that come while it syncs wait for the next group.
        committing_ = true;
        std::vector<Write*> group;
        group.swap(queue_);
        // Released during the commit so that new saves can queue up behind this group; holding it
        // would shut them out and leave groups of one.
        lock.unlock();
        commitGroup(group);
        lock.lock();
        for (Write* g : group) g->done = true;
        committing_ = false;
        // Wakes everyone: the members of this group return, and one of the callers that queued
        // meanwhile takes the next group.
        groupDone_.notify_all();
    }
    if (w.error) std::rethrow_exception(w.error);
}

// Works in three steps: load the tournament trees needed, write the group in one transaction, then
// bring memory up to date. If the transaction fails, each write in the group gets the error,
// including those whose own statements succeeded.
void SqliteScoreStore::commitGroup(const std::vector<Write*>& group) {
    std::lock_guard write(writeMutex_);
    try {
        for (Write* w : group)
            if (w->kind == Write::Kind::Tournament) tournamentLocked(w->tournamentId);
    } catch (...) {
        for (Write* w : group) w->error = std::current_exception();
        return;
    }
    // Places as they will be once the group is in: a player saved twice in one group sees the
    // first save; the trees change only after the commit. The same for keys claimed in the group.
    std::unordered_map<std::string, RankKey> world;
    std::unordered_map<std::string, std::string> claims;
    std::map<std::pair<int32_t, std::string>, RankKey> tournament;
    // A local copy, stored back only after COMMIT, so a group that is rolled back uses up no
    // sequence numbers.
    int64_t seq = nextSeq_;
    try {
        // IMMEDIATE takes SQLite's write lock at the start, so a busy database fails here and not
        // halfway through the group.
        exec("BEGIN IMMEDIATE");
        for (Write* w : group) {
            const PlayerUpdate& u = w->update;
            // A refused write is skipped and the rest of the group goes on; its caller hears of it
            // after the commit.
            if (!u.claimKeyHash.empty() && !claimLocked(u, claims)) {
                w->refused = true;
                continue;
            }
            if (w->kind == Write::Kind::Claim) continue;
            if (w->kind == Write::Kind::Best) {
                std::optional<RankKey> existing;
                // The group's own saves come first, then the tree. Reading the tree without
                // dataMutex_ is sound because those who change it hold writeMutex_, as this thread
                // does.
                if (auto it = world.find(u.uid); it != world.end()) existing = it->second;
                else existing = world_.index.find(u.uid);
                const bool improved = !existing || u.score > existing->score;
                // Only a strictly higher score takes a new number. Say nextSeq_ is 40 and a new
                // player saves 300 and then 280 in one group: the first gets {300, 40}, the second
                // finds it in the map and keeps it, and seq ends at 41.
                w->key = improved ? RankKey{u.score, seq++} : *existing;
                world[u.uid] = w->key;
                // Written even when the score did not improve, because nick, version and level may
                // have changed.
                Statement st(db_, upsertBest_);
                bindText(upsertBest_, 1, u.uid);
                bindText(upsertBest_, 2, u.nick);
                bindText(upsertBest_, 3, u.appver);
                sqlite3_bind_int(upsertBest_, 4, u.savedLevel);
                sqlite3_bind_int(upsertBest_, 5, w->key.score);
                sqlite3_bind_int64(upsertBest_, 6, w->key.seq);
                st.runToEnd();
                // A paceAt of zero or less means that this save leaves no pace record. The memory
                // update after the commit tests the same condition, so both stay alike.
                if (u.paceAt > 0) writePace(*w);
            } else if (w->kind == Write::Kind::Nick) {
                Statement st(db_, upsertNick_);
                bindText(upsertNick_, 1, u.uid);
                bindText(upsertNick_, 2, u.nick);
                st.runToEnd();
            } else {
                // The tournament number is part of the key because one group can carry saves for
                // different tournaments.
                const auto slot = std::make_pair(w->tournamentId, u.uid);
                std::optional<RankKey> existing;
                if (auto it = tournament.find(slot); it != tournament.end()) existing = it->second;
                else existing = tournaments_.at(w->tournamentId).index.find(u.uid);
                // The best score in the tournament counts: it never goes down, and an unchanged
                // score keeps its place among equals.
                const bool changed = !existing || u.score > existing->score;
                w->key = changed ? RankKey{u.score, seq++} : *existing;
                tournament[slot] = w->key;
                {
                    // Nick and level live in players, not in tournament_scores. For a new uid this
                    // creates a row with a NULL score, so the player does not appear on the world
                    // board.
                    Statement st(db_, upsertInfo_);
                    bindText(upsertInfo_, 1, u.uid);
                    bindText(upsertInfo_, 2, u.nick);
                    bindText(upsertInfo_, 3, u.appver);
                    sqlite3_bind_int(upsertInfo_, 4, u.savedLevel);
                    st.runToEnd();
                }
                Statement st(db_, upsertTournament_);
                sqlite3_bind_int(upsertTournament_, 1, w->tournamentId);
                bindText(upsertTournament_, 2, u.uid);
                sqlite3_bind_int(upsertTournament_, 3, w->key.score);
                sqlite3_bind_int64(upsertTournament_, 4, w->key.seq);
                st.runToEnd();
                if (u.paceAt > 0) writePace(*w);
            }
        }
        exec("COMMIT");
    } catch (...) {
        rollbackQuietly();
        for (Write* w : group) w->error = std::current_exception();
        return;
    }
    nextSeq_ = seq;
    ++commits_;
    // Counts the whole group, bare claims and refused writes included.
    committedWrites_ += static_cast<int64_t>(group.size());
    {
        std::lock_guard guards(guardMutex_);
        // This map holds only keys newly registered by this group, which are now in the file.
        for (auto& [uid, hash] : claims) guards_[uid].keyHash = std::move(hash);
        for (Write* w : group) {
            const PlayerUpdate& u = w->update;
            if (w->refused) {
                // A bare claim that lost is no error: claimKey() returns the owner's record.
                if (w->kind != Write::Kind::Claim) w->error = std::make_exception_ptr(KeyTaken());
                continue;
            }
            if (u.paceAt <= 0 || w->kind == Write::Kind::Nick || w->kind == Write::Kind::Claim) continue;
            // Creates the record when this is the uid's first pace entry; an existing key hash
            // stays as it is.
            GuardRecord& g = guards_[u.uid];
            if (w->kind == Write::Kind::Best) {
                g.worldScore = w->key.score;
                g.worldAt = u.paceAt;
            } else {
                g.tournamentId = w->tournamentId;
                g.tournamentScore = w->key.score;
                g.tournamentAt = u.paceAt;
            }
        }
    }
    // Held across the whole group, so a board read sees either none of its changes or all of them.
    std::unique_lock lock(dataMutex_);
    for (const Write* w : group)
        if (!w->refused && w->kind != Write::Kind::Claim) applyLocked(*w);
}

// The claim a write brings (under writeMutex_, inside the group's transaction): registers the
// key hash when the uid has none yet, neither in the file nor earlier in this group. False when
// the uid already has another key; the write must then change nothing.
bool SqliteScoreStore::claimLocked(const PlayerUpdate& u, std::unordered_map<std::string, std::string>& claims) {
    std::string held;
    // A claim made earlier in this group counts as already held. If one uid claims k1 and then k2
    // in the same group, the first is registered and the second returns false.
    if (auto it = claims.find(u.uid); it != claims.end()) {
        held = it->second;
    } else {
        std::lock_guard lock(guardMutex_);
        if (auto g = guards_.find(u.uid); g != guards_.end()) held = g->second.keyHash;
    }
    // Returning with the same key is the normal case and succeeds without a write.
    if (!held.empty()) return sameHash(held, u.claimKeyHash);
    Statement st(db_, claimKey_);
    bindText(claimKey_, 1, u.uid);
    bindText(claimKey_, 2, u.claimKeyHash);
    st.runToEnd();
    // Goes into the group's map and not into guards_, because a rollback would otherwise leave a
    // key in memory that the file does not have.
    claims.emplace(u.uid, u.claimKeyHash);
    return true;
}

// Marks the cached top text as outdated only when the change can show in it. With 10 rows watched,
// a move from rank 25 to 14 changes nothing, while 25 to 8, or a new nick at rank 9, raises the
// generation. Needs the exclusive data lock and the rank from before the change.
void SqliteScoreStore::touchTopLocked(Live& live, const std::string& uid, int64_t rankBefore) {
    const int64_t watched = topWatched_.load(std::memory_order_relaxed);
    const int64_t rankAfter = live.index.rankOf(uid);
    if ((rankBefore > 0 && rankBefore <= watched) || (rankAfter > 0 && rankAfter <= watched)) ++live.generation;
}

void SqliteScoreStore::applyLocked(const Write& w) {
    const PlayerUpdate& u = w.update;
    // Finds or creates the player. The reference stays valid when the map grows, and the trees
    // keep its address.
    PlayerInfo& info = players_[u.uid];
    info.nick = u.nick;
    // A nick change carries 0 as its level, which must not overwrite the real one.
    if (w.kind != Write::Kind::Nick) info.savedLevel = u.savedLevel;
    // The nick and level show in every board the player is on; the place only in the one saved.
    auto placeOn = [&](Live& live, bool moves) {
        // Must be read before put() moves the player, or a change that starts inside the watched
        // rows could not be recognised.
        const int64_t before = live.index.rankOf(u.uid);
        if (moves) live.index.put(u.uid, w.key, &info);
        touchTopLocked(live, u.uid, before);
    };
    placeOn(world_, w.kind == Write::Kind::Best);
    for (auto& [id, live] : tournaments_)
        placeOn(live, w.kind == Write::Kind::Tournament && id == w.tournamentId);
}

// The import path: unlike commitGroup() it changes the tree at once, before the transaction
// commits. A uid that appears twice in the batch therefore meets its own earlier score, but a
// failure obliges the caller to reload.
void SqliteScoreStore::saveBestLocked(const PlayerUpdate& u) {
    const auto existing = world_.index.find(u.uid);
    const bool improved = !existing || u.score > existing->score;
    const RankKey key = improved ? RankKey{u.score, nextSeq_} : *existing;
    {
        Statement st(db_, upsertBest_);
        bindText(upsertBest_, 1, u.uid);
        bindText(upsertBest_, 2, u.nick);
        bindText(upsertBest_, 3, u.appver);
        sqlite3_bind_int(upsertBest_, 4, u.savedLevel);
        sqlite3_bind_int(upsertBest_, 5, key.score);
        sqlite3_bind_int64(upsertBest_, 6, key.seq);
        st.runToEnd();
    }
    // Advances only after the row was written, and only when the number was used.
    if (improved) ++nextSeq_;
    std::unique_lock lock(dataMutex_);
    PlayerInfo& info = players_[u.uid];
    // Assigns in place, so tree rows that already point at this player see the new nick and level.
    info = PlayerInfo{u.nick, u.savedLevel};
    world_.index.put(u.uid, key, &info);
    ++world_.generation;
}

// Blocks until the group holding this save has committed, and throws if that failed or the uid
// belongs to another key.
void SqliteScoreStore::saveBest(const PlayerUpdate& update) {
    Write w{Write::Kind::Best, update};
    submit(w);
}

void SqliteScoreStore::importPlayers(const std::vector<PlayerUpdate>& players) {
    std::lock_guard write(writeMutex_);
    // Outside the try block: if the transaction cannot be opened, memory is still unchanged and
    // there is nothing to undo.
    exec("BEGIN IMMEDIATE");
    try {
        for (const auto& p : players) saveBestLocked(p);
        exec("COMMIT");
    } catch (...) {
        rollbackQuietly();
        // The trees already hold part of the batch; the file is the truth, so read it back.
        loadWorld();
        throw;
    }
}

void SqliteScoreStore::updateNick(const std::string& uid, const std::string& nick) {
    // The empty version and the zeros are fillers; a write of kind Nick uses only the uid and the
    // nick.
    const PlayerUpdate update{uid, nick, "", 0, 0};
    Write w{Write::Kind::Nick, update};
    submit(w);
}

// The caller must hold writeMutex_ and not dataMutex_. The first guards the shared select
// statement and keeps another thread from building the same tree between the two data locks here;
// the second is taken inside.
SqliteScoreStore::Live& SqliteScoreStore::tournamentLocked(int32_t tournamentId) {
    {
        std::shared_lock lock(dataMutex_);
        auto it = tournaments_.find(tournamentId);
        if (it != tournaments_.end()) return it->second;
    }
    // Built under the data lock, since its rows point at the players (once a week or so).
    std::unique_lock lock(dataMutex_);
    RankIndex index;
    {
        Statement st(db_, selectTournament_);
        sqlite3_bind_int(selectTournament_, 1, tournamentId);
        int rc;
        while ((rc = sqlite3_step(selectTournament_)) == SQLITE_ROW) {
            std::string uid = columnText(selectTournament_, 0);
            // Creates an empty entry if a score has no player row, so each row in the tree has
            // something to point at.
            PlayerInfo& info = players_[uid];
            index.put(uid, RankKey{sqlite3_column_int(selectTournament_, 1), sqlite3_column_int64(selectTournament_, 2)},
                      &info);
        }
        if (rc != SQLITE_DONE) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    auto& slot = tournaments_[tournamentId];
    slot.index = std::move(index);
    ++slot.generation;
    // Only the running tournament and the one before it are asked for; older trees are dropped
    // so memory does not grow week after week (they are still in the file).
    const int32_t newest = tournaments_.rbegin()->first;
    // The map is ordered by tournament number. With 41 and 42 loaded, adding 43 makes the limit
    // 42, and 41 is dropped.
    for (auto it = tournaments_.begin(); it != tournaments_.end() && it->first < newest - 1;)
        it = tournaments_.erase(it);
    return tournaments_.at(tournamentId);
}

void SqliteScoreStore::saveTournament(int32_t tournamentId, const PlayerUpdate& u) {
    Write w{Write::Kind::Tournament, u, tournamentId};
    submit(w);
}

// Needs the data lock. The rows copy uid and nick, so the result can be used after the lock is
// gone.
std::vector<BoardRow> SqliteScoreStore::rowsLocked(const RankIndex& index, int64_t first, int64_t last) const {
    std::vector<BoardRow> rows;
    index.forEachInRange(first, last, [&](int64_t rank, const RankKey& key, const std::string& uid, const void* p) {
        const auto* info = static_cast<const PlayerInfo*>(p);
        rows.push_back({static_cast<int32_t>(rank), uid, info ? info->nick : std::string(), key.score,
                        info ? info->savedLevel : 0});
    });
    return rows;
}

void SqliteScoreStore::ensureTournamentLoaded(int32_t boardId) {
    if (boardId == kWorldBoard) return;
    {
        // The usual case is answered under the shared lock, so a read of a loaded board does not
        // wait for writeMutex_, which is held throughout a commit. Callers must not hold
        // dataMutex_, since the slow path takes it after writeMutex_.
        std::shared_lock lock(dataMutex_);
        if (tournaments_.count(boardId) != 0) return;
    }
    std::lock_guard write(writeMutex_);
    tournamentLocked(boardId);
}

const SqliteScoreStore::Live* SqliteScoreStore::liveLocked(int32_t boardId) const {
    if (boardId == kWorldBoard) return &world_;
    auto it = tournaments_.find(boardId);
    return it == tournaments_.end() ? nullptr : &it->second;
}

Board SqliteScoreStore::board(int32_t boardId, const std::string& uid, const BoardShape& shape) {
    ensureTournamentLoaded(boardId);
    std::shared_lock lock(dataMutex_);
    const Live* live = liveLocked(boardId);
    // Possible even after the load above: the lock was free in between, and another thread loading
    // a newer tournament may have dropped this one.
    if (!live) return {};
    const RankIndex& index = live->index;
    Board board;
    board.top = rowsLocked(index, 1, shape.top);
    const int64_t rank = index.rankOf(uid);
    // Ranks are 64-bit in the tree and 32-bit in the answer, so a larger one is capped at
    // INT32_MAX instead of wrapping.
    board.rank = static_cast<int32_t>(std::min<int64_t>(rank, INT32_MAX));
    const RankWindow window = windowAround(rank, static_cast<int64_t>(index.size()), shape.around);
    board.around = rowsLocked(index, window.first, window.last);
    return board;
}

// The top rows as written text, rebuilt only when the board's generation moved. Called under the
// shared data lock, so the board cannot change while they are written.
std::shared_ptr<const std::string> SqliteScoreStore::topLocked(int32_t boardId, const Live& live, int top) {
    // The watched width is shared by all boards and tells touchTopLocked() which ranks matter.
    // Writers need the exclusive data lock, so they cannot move a row while this reader holds the
    // shared one.
    if (top > topWatched_.load(std::memory_order_relaxed)) {
        // A wider top than before: writes from now on watch it, and the cache is rebuilt below.
        topWatched_.store(top, std::memory_order_relaxed);
    }
    // Several readers can be here together under the shared data lock, so the cache needs a mutex
    // of its own.
    std::lock_guard lock(topMutex_);
    TopCache& cache = topCache_[boardId];
    // The width is compared too, because a request for 4 rows must not get a text written for 10,
    // even at the same generation.
    if (cache.json && cache.generation == live.generation && cache.top == top) return cache.json;
    // Builds a new string and leaves the old one untouched, since replies still being written may
    // hold a pointer to it.
    auto json = std::make_shared<std::string>();
    // Reserves 160 bytes a row to save reallocations, 1600 for ten rows; longer rows still fit, as
    // the string grows.
    json->reserve(static_cast<size_t>(top) * 160);
    live.index.forEachInRange(1, top, [&](int64_t rank, const RankKey& key, const std::string& uid, const void* p) {
        const auto* info = static_cast<const PlayerInfo*>(p);
        appendBoardRow(*json, {static_cast<int32_t>(rank), uid, info ? std::string_view(info->nick) : std::string_view(),
                               key.score, info ? info->savedLevel : 0});
    });
    cache.json = std::move(json);
    cache.generation = live.generation;
    cache.top = top;
    return cache.json;
}

// Gives the same board as board(), but as written text: the top rows come from the shared cache,
// while the rows around the player are written anew for each call.
void SqliteScoreStore::boardParts(int32_t boardId, const std::string& uid, const BoardShape& shape, BoardParts& out) {
    ensureTournamentLoaded(boardId);
    std::shared_lock lock(dataMutex_);
    // The caller may pass the same object again, so results of an earlier call are cleared first.
    out.around.clear();
    out.rank = 0;
    const Live* live = liveLocked(boardId);
    if (!live) {
        // An empty string instead of a null pointer, so the caller can read top without a test.
        out.top = std::make_shared<const std::string>();
        return;
    }
    // A negative row count is treated as zero, because topLocked() converts it to an unsigned
    // size.
    out.top = topLocked(boardId, *live, std::max(0, shape.top));
    const RankIndex& index = live->index;
    const int64_t rank = index.rankOf(uid);
    out.rank = static_cast<int32_t>(std::min<int64_t>(rank, INT32_MAX));
    const RankWindow window = windowAround(rank, static_cast<int64_t>(index.size()), shape.around);
    out.around.reserve(static_cast<size_t>(std::max(0, shape.around)) * 160);
    index.forEachInRange(window.first, window.last,
                         [&](int64_t r, const RankKey& key, const std::string& rowUid, const void* p) {
                             const auto* info = static_cast<const PlayerInfo*>(p);
                             appendBoardRow(out.around, {static_cast<int32_t>(r), rowUid,
                                                         info ? std::string_view(info->nick) : std::string_view(),
                                                         key.score, info ? info->savedLevel : 0});
                         });
}

bool SqliteScoreStore::healthy() {
    // Waits for a commit in progress, so a long sync delays the answer.
    std::lock_guard write(writeMutex_);
    sqlite3_stmt* raw = nullptr;
    // A failed prepare leaves the statement null, so returning here leaks nothing.
    if (sqlite3_prepare_v2(db_, "SELECT 1", -1, &raw, nullptr) != SQLITE_OK) return false;
    const bool ok = sqlite3_step(raw) == SQLITE_ROW;
    sqlite3_finalize(raw);
    return ok;
}

} // namespace zumbrel::server
