#pragma once
// The embedded backend: one SQLite file in WAL mode. Every save is committed before it is
// acknowledged, so a kill of the process loses nothing that a client was told is saved (with the
// default synchronous=FULL, a power cut neither).
//
// Boards are read from memory: the world board and the tournaments in use are RankIndex trees
// rebuilt from the file at start (the world) or on first use (a tournament). That makes a board
// read a few tree walks under a shared lock, while writes are serialised through the one
// connection. Because the trees live in this process, one file serves one server process (a
// second one on the same file refuses to start, holding a lock file beside it); several
// processes share a Redis instead.

#include "server/RankIndex.h"
#include "server/ScoreStore.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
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
    void importPlayers(const std::vector<PlayerUpdate>& players) override;
    bool healthy() override;

private:
    class Statement;

    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void loadWorld();
    RankIndex& tournamentIndexLocked(int32_t tournamentId);
    void saveBestLocked(const PlayerUpdate& update);
    void rollbackQuietly();
    std::vector<BoardRow> rowsLocked(const RankIndex& index, int64_t first, int64_t last) const;

    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsertBest_ = nullptr;
    sqlite3_stmt* upsertInfo_ = nullptr;
    sqlite3_stmt* upsertNick_ = nullptr;
    sqlite3_stmt* upsertTournament_ = nullptr;
    sqlite3_stmt* selectTournament_ = nullptr;

    // writeMutex_ serialises writers (the connection, nextSeq_, and changes to the trees);
    // dataMutex_ lets readers walk the trees while no writer is changing them.
    std::mutex writeMutex_;
    mutable std::shared_mutex dataMutex_;
    int64_t nextSeq_ = 1;
    RankIndex world_;
    std::map<int32_t, RankIndex> tournaments_;
    std::unordered_map<std::string, std::string> nicks_;
};

} // namespace zumbrel::server
