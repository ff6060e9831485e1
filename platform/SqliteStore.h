#pragma once
// The store on an SQLite database file. Every set is its own committed transaction in WAL mode,
// so a killed process loses nothing that was already set (only a power cut can drop the last
// few writes, which we accept to keep writes off the disk-sync path during play).
//
// A database that cannot be opened or read (garbage bytes, a truncated file, a file of another
// program) is moved aside with a ".corrupt" suffix, logged, and a fresh database is started:
// the player loses the save but the game starts. If even a fresh file cannot be created, the
// store keeps running in memory for this run.
//
// Keys come from outside (remote values, server replies end up in key names), so every
// statement is prepared once with bound parameters. All calls are serialised by a mutex.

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

    const std::string& path() const { return path_; }
    // Where a damaged database was moved at start-up; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    bool inMemory() const { return inMemory_; }

private:
    bool open(const std::string& path, std::string& error);
    void close();
    void moveAside(const std::string& reason);
    void openInMemoryFallback();
    template <typename Bind>
    void write(const char* what, const std::string& key, Bind bind);
    std::optional<StoreValue> read(const std::string& key) const;

    std::string path_;
    std::string movedAside_;
    bool inMemory_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* setStmt_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* removeStmt_ = nullptr;
    sqlite3_stmt* removeAllStmt_ = nullptr;
    mutable std::mutex mutex_;
};

} // namespace zumbrel
