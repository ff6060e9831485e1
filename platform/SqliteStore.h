#pragma once
// The store on an SQLite database file in WAL mode (a rollback journal in the browser build, see
// SqliteStore.cpp). Every set is committed at once (a batch:
// at its end, all its writes in one transaction), so a killed process loses nothing that was
// already set and never keeps half an operation (only a power cut can drop the last few
// writes, which we accept to keep writes off the disk-sync path during play).
//
// Only proven damage (garbage bytes, a truncated file, a file of another program, a failed
// integrity check) moves a file aside with a ".corrupt" suffix, logged, and a fresh database is
// started: the player loses that save but the game starts. A healthy save is never moved:
// - busy or locked by another process: the open is retried with back-off; if the lock stays,
//   this run keeps its data in memory and the file is left as it is, to be read next time;
// - read-only (file or directory), a full disk, an I/O error or any other failure to open:
//   the save is read as it stands (the newest data in it, journal included) and the run goes
//   on from memory; retry() opens the file again later in the run and writes what was kept
//   back, and the next launch tries again in any case;
// - a damaged write-ahead journal: the save opens at its last good commit and health() says
//   that later progress was lost (a copy of the journal is kept beside it).
// Writes that fail during play (a full disk, another program holding the lock) are kept in
// memory, read back as written and tried again by retry(); health() and healthNotice() say
// what went wrong, so the game can tell the player. Writes wait at most a short busy time-out,
// so a stuck lock never stalls a frame for long.
//
// Keys come from outside (remote values, server replies end up in key names), so every
// statement is prepared once with bound parameters. All calls are serialised by a mutex; a
// batch belongs to the store, not to a thread (only the main thread opens them).

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zumbrel {

class SqliteStore : public Store {
public:
    // ":memory:" gives a private in-memory database (tests).
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    static constexpr const char* kMemory = ":memory:";

    void setInt(const std::string& key, int64_t value) override;
    void setFloat(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;

    std::optional<int64_t> getInt(const std::string& key) const override;
    std::optional<double> getFloat(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    std::optional<StoreValue> get(const std::string& key) const override;

    bool has(const std::string& key) const override;
    void remove(const std::string& key) override;
    void removeAll() override;
    void beginBatch() override;
    void commitBatch() override;

    enum class Health { Ok, MovedAside, Locked, ReadOnly, Unavailable, InMemory };
    // How long an open waits in all for a lock to go, and each write at most.
    static constexpr int kOpenRetryMillis[] = {50, 100, 200, 400, 800};
    static constexpr int kBusyTimeoutMillis = 100;

    // Real seconds between two calls of retry() while something waits to be saved.
    static constexpr double kRetrySeconds = 15.0;

    const std::string& path() const { return path_; }
    Health health() const;
    // "ok", "moved-aside", "locked", "read-only", "unavailable", "memory", "wal-damaged" (the
    // journal lost later commits at start-up), or, while writes wait to be saved again,
    // "failing" (disk full, I/O error) or "busy" (another program holds the save).
    std::string healthText() const;
    // For the player: empty while saving works.
    std::string healthNotice() const;
    int failedWrites() const { return failedWrites_; }
    // Values set but not in the file yet (kept in memory and tried again).
    int unsavedCount() const;
    // Where a damaged database was moved at start-up; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    // Where a copy of a damaged journal was kept; empty when none was.
    const std::string& damagedJournalPath() const { return damagedJournal_; }
    bool inMemory() const;

    // Something is not saved yet and trying again may help.
    bool needsRetry() const;
    // Tries again what did not work: writes kept in memory are written, and a save that could
    // not be opened for writing at start-up is opened again when this run began from its
    // contents (or there was none), and what the run kept is written into it. True when
    // everything is in the file now.
    bool retry();

private:
    enum class OpenResult { Ok, Damaged, Busy, ReadOnly, Failed };
    enum class Failure { None, Busy, NoSpace, ReadOnly, Other };
    struct Op {
        enum Kind { Set, Remove, RemoveAll } kind;
        std::string key;
        StoreValue value;
    };
    OpenResult open(const std::string& path, std::string& error, bool readOnly = false);
    bool openReadOnly(std::string& error);
    void fallBackToReading(Health kind, const std::string& why);
    void close();
    void moveAside(const std::string& reason);
    void checkJournal();
    void save(std::vector<Op> ops);
    bool commit(const std::vector<Op>& ops, std::string& error, int& code);
    bool reattach();
    static void merge(std::vector<Op>& into, Op op);
    static std::optional<std::optional<StoreValue>> find(const std::vector<Op>& ops, const std::string& key);
    std::optional<StoreValue> read(const std::string& key) const;

    std::string path_;
    std::string movedAside_;
    std::string damagedJournal_;
    std::string readCopyDir_;  // a private copy of a save that could only be read with its journal
    bool memoryOnly_ = false;  // the path is ":memory:"
    bool writable_ = false;    // the connection writes into the save
    bool canReattach_ = false; // the run began from the file's contents, or there was no file
    bool startedWithoutFile_ = false;
    bool journalDamaged_ = false;
    Health health_ = Health::Ok;
    Failure lastFailure_ = Failure::None;
    std::atomic<int> failedWrites_{0};
    std::vector<Op> batch_;
    int batchDepth_ = 0;
    std::vector<Op> unsaved_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* setStmt_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* removeStmt_ = nullptr;
    sqlite3_stmt* removeAllStmt_ = nullptr;
    mutable std::mutex mutex_;
};

} // namespace zumbrel
