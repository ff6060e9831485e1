#pragma once
// The embedded backend: one SQLite file in WAL mode. Every save is committed before it is
// acknowledged, so a kill of the process loses nothing that a client was told is saved (with the
// default synchronous=FULL, a power cut neither).
//
// Checkpoints (copying the log back into the database file, with its own sync) run on a thread
// and a connection of their own, so a commit never waits for one.
//
// Group commit: saves that arrive while a commit is on its way to the disk wait together and go
// into the next transaction as one, so one sync serves many saves; each caller returns only
// after the transaction that holds its save has committed (or throws when it failed, and then
// none of that group's saves is in the file or in memory). A player's first save registers
// their key in that same transaction, and a bare claimKey() is a write of the group too.
//
// Boards are read from memory: the world board and the tournaments in use are RankIndex trees
// rebuilt from the file at start (the world) or on first use (a tournament). That makes a board
// read a few tree walks under a shared lock, while writes are serialised through the one
// connection. Because the trees live in this process, one file serves one server process (a
// second one on the same file refuses to start, holding a lock file beside it); several
// processes share a Redis instead.

#include "server/RankIndex.h"
#include "server/ScoreStore.h"

#include <condition_variable>
#include <exception>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace zumbrel::server {

struct SqliteStoreOptions {
    std::string path;          // the database file; ":memory:" for a throwaway store
    bool fullSync = true;      // synchronous=FULL (survives power loss) or NORMAL (survives a crash)
};

class SqliteScoreStore : public ScoreStore {
public:
    explicit SqliteScoreStore(SqliteStoreOptions options);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    const char* backendName() const override { return "sqlite"; }
    void saveBest(const PlayerUpdate& update) override;
    void updateNick(const std::string& uid, const std::string& nick) override;
    void saveTournament(int32_t tournamentId, const PlayerUpdate& update) override;
    Board board(int32_t boardId, const std::string& uid, const BoardShape& shape) override;
    void boardParts(int32_t boardId, const std::string& uid, const BoardShape& shape, BoardParts& out) override;
    bool readsFromMemory() const override { return true; }
    void importPlayers(const std::vector<PlayerUpdate>& players) override;
    bool healthy() override;
    GuardRecord claimKey(const std::string& uid, const std::string& keyHash) override;
    GuardRecord guardRecord(const std::string& uid) override;

    // How many transactions have committed writes, and how many writes they held (the bench
    // reads them to show the groups).
    int64_t commits() const { return commits_.load(); }
    int64_t committedWrites() const { return committedWrites_.load(); }

private:
    class Statement;
    struct Write;
    struct PlayerInfo {
        std::string nick;
        int32_t savedLevel = 0;
    };
    // A board in memory; `generation` moves whenever its top rows may look different.
    struct Live {
        RankIndex index;
        uint64_t generation = 1;
    };
    struct TopCache {
        uint64_t generation = 0;
        int top = -1;
        std::shared_ptr<const std::string> json;
    };

    void submit(Write& write);
    void commitGroup(const std::vector<Write*>& group);
    void applyLocked(const Write& write);
    bool claimLocked(const PlayerUpdate& update, std::unordered_map<std::string, std::string>& claims);
    void touchTopLocked(Live& live, const std::string& uid, int64_t rankBefore);
    std::shared_ptr<const std::string> topLocked(int32_t boardId, const Live& live, int top);
    const Live* liveLocked(int32_t boardId) const;
    void ensureTournamentLoaded(int32_t boardId);

    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void loadWorld();
    void loadGuards();
    void writePace(const Write& write);
    Live& tournamentLocked(int32_t tournamentId);
    void saveBestLocked(const PlayerUpdate& update);
    void rollbackQuietly();
    std::vector<BoardRow> rowsLocked(const RankIndex& index, int64_t first, int64_t last) const;

    static int onWalCommit(void* self, sqlite3*, const char*, int pages);
    void checkpointLoop();

    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool checkpointStop_ = false;
    std::atomic<int> walPages_{0};
    sqlite3_stmt* upsertBest_ = nullptr;
    sqlite3_stmt* upsertInfo_ = nullptr;
    sqlite3_stmt* upsertNick_ = nullptr;
    sqlite3_stmt* upsertTournament_ = nullptr;
    sqlite3_stmt* selectTournament_ = nullptr;
    sqlite3_stmt* claimKey_ = nullptr;
    sqlite3_stmt* worldPace_ = nullptr;
    sqlite3_stmt* tournamentPace_ = nullptr;

    // writeMutex_ serialises writers (the connection, nextSeq_, and changes to the trees);
    // dataMutex_ lets readers walk the trees while no writer is changing them; queueMutex_ holds
    // the saves waiting for the next group; topMutex_ the written top rows.
    std::mutex writeMutex_;
    mutable std::shared_mutex dataMutex_;
    std::mutex queueMutex_;
    std::condition_variable groupDone_;
    std::vector<Write*> queue_;
    bool committing_ = false;
    std::mutex topMutex_;
    std::map<int32_t, TopCache> topCache_;
    std::atomic<int> topWatched_{10}; // the most top rows a reader asked for
    std::atomic<int64_t> commits_{0};
    std::atomic<int64_t> committedWrites_{0};
    int64_t nextSeq_ = 1;
    Live world_;
    std::map<int32_t, Live> tournaments_;
    std::unordered_map<std::string, PlayerInfo> players_;
    // The write guard's records, all in memory as the file holds them; guardMutex_ is taken after
    // writeMutex_ when both are needed.
    std::mutex guardMutex_;
    std::unordered_map<std::string, GuardRecord> guards_;
};

} // namespace zumbrel::server
