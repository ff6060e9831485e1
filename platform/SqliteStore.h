#pragma once
// The store on an SQLite database file. Every set is its own committed transaction in WAL mode
// (a rollback journal in the browser build, see SqliteStore.cpp),
// so a killed process loses nothing that was already set (only a power cut can drop the last
// few writes, which we accept to keep writes off the disk-sync path during play).
//
// Only a damaged database (garbage bytes, a truncated file, a file of another program, a failed
// integrity check) is moved aside with a ".corrupt" suffix, logged, and a fresh database is
// started: the player loses that save but the game starts. A healthy save is never moved:
// - busy or locked by another process: the open is retried with back-off; if the lock stays,
//   this run keeps its data in memory and the file is left as it is, to be read next time;
// - read-only (file or directory): the save is opened read-only so the progress shows, and
//   nothing new is saved;
// - any other failure to open (no such directory, I/O error): in memory for this run.
// health() says which, so the game can tell the player that saving is not working; writes
// that fail during play are counted. Writes wait at most a short busy time-out, so a stuck
// lock never stalls a frame for long.
//
// Keys come from outside (remote values, server replies end up in key names), so every
// statement is prepared once with bound parameters. All calls are serialised by a mutex.

#include <atomic>
#include <mutex>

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

    enum class Health { Ok, MovedAside, Locked, ReadOnly, InMemory };
    // How long an open waits in all for a lock to go, and each write at most.
    static constexpr int kOpenRetryMillis[] = {50, 100, 200, 400, 800};
    static constexpr int kBusyTimeoutMillis = 100;

    const std::string& path() const { return path_; }
    Health health() const { return health_; }
    // "ok", "moved-aside", "locked", "read-only", "memory", or "failing" once a write failed.
    std::string healthText() const;
    // For the player: empty while saving works.
    std::string healthNotice() const;
    int failedWrites() const { return failedWrites_; }
    // Where a damaged database was moved at start-up; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    bool inMemory() const { return inMemory_; }

private:
    enum class OpenResult { Ok, Damaged, Busy, ReadOnly, Failed };
    OpenResult open(const std::string& path, std::string& error, bool readOnly = false);
    bool openReadOnly(std::string& error);
    void close();
    void moveAside(const std::string& reason);
    void openInMemoryFallback();
    template <typename Bind>
    void write(const char* what, const std::string& key, Bind bind);
    std::optional<StoreValue> read(const std::string& key) const;

    std::string path_;
    std::string movedAside_;
    bool inMemory_ = false;
    Health health_ = Health::Ok;
    std::atomic<int> failedWrites_{0};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* setStmt_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* removeStmt_ = nullptr;
    sqlite3_stmt* removeAllStmt_ = nullptr;
    mutable std::mutex mutex_;
};

} // namespace zumbrel
