#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/Log.h"

namespace zumbrel {
namespace {

// No declared type on `value`: SQLite then keeps each value with the storage class it was bound
// with, which is what makes the store typed.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// quick_check answers "ok" or a list of problems; a damaged page shows up here rather than in
// the middle of play.
bool quickCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        ok = text && std::string(text) == "ok";
        if (!ok) error = std::string("integrity check: ") + (text ? text : "no answer");
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string error;
    if (open(path_, error)) return;
    if (path_ == kMemory) {
        Log::debug("Store: cannot open an in-memory database: " + error);
        return;
    }
    moveAside(error);
    error.clear();
    if (open(path_, error)) return;
    Log::debug("Store: cannot start a fresh database at " + path_ + " (" + error +
               "); saving in memory for this run only");
    openInMemoryFallback();
}

SqliteStore::~SqliteStore() {
    std::lock_guard<std::mutex> lock(mutex_);
    close();
}

bool SqliteStore::open(const std::string& path, std::string& error) {
    inMemory_ = (path == kMemory);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    const bool ready =
        exec(db_, "PRAGMA journal_mode=WAL", error) &&
        exec(db_, "PRAGMA synchronous=NORMAL", error) && exec(db_, kSchema, error) &&
        quickCheck(db_, error) &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1,
                           &setStmt_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &getStmt_, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &removeStmt_, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM kv", -1, &removeAllStmt_, nullptr) == SQLITE_OK;
    if (!ready) {
        if (error.empty()) error = sqlite3_errmsg(db_);
        close();
    }
    return ready;
}

void SqliteStore::close() {
    for (sqlite3_stmt** stmt : {&setStmt_, &getStmt_, &removeStmt_, &removeAllStmt_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStore::moveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path_ + ".corrupt";
    for (int n = 1; fs::exists(target, ec); ++n) target = path_ + ".corrupt." + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::debug("Store: database " + path_ + " is unreadable (" + reason +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    // A journal left next to the damaged file belongs to it, not to the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    movedAside_ = target;
    Log::debug("Store: database " + path_ + " is unreadable (" + reason + "); moved aside to " +
               target + " and starting a fresh one");
}

void SqliteStore::openInMemoryFallback() {
    std::string error;
    if (!open(kMemory, error)) Log::debug("Store: no database at all: " + error);
}

template <typename Bind>
void SqliteStore::write(const char* what, const std::string& key, Bind bind) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!setStmt_) return;
    sqlite3_bind_text(setStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bind(setStmt_);
    if (sqlite3_step(setStmt_) != SQLITE_DONE)
        Log::debug(std::string("Store: ") + what + " of '" + key + "' failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(setStmt_);
    sqlite3_clear_bindings(setStmt_);
}

void SqliteStore::setInt(const std::string& key, int64_t value) {
    write("setInt", key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void SqliteStore::setFloat(const std::string& key, double value) {
    write("setFloat", key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    write("setString", key, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

std::optional<StoreValue> SqliteStore::read(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!getStmt_) return std::nullopt;
    sqlite3_bind_text(getStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<StoreValue> result;
    const int rc = sqlite3_step(getStmt_);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(getStmt_, 0)) {
        case SQLITE_INTEGER: result = static_cast<int64_t>(sqlite3_column_int64(getStmt_, 0)); break;
        case SQLITE_FLOAT: result = sqlite3_column_double(getStmt_, 0); break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 0));
            result = std::string(text, static_cast<size_t>(sqlite3_column_bytes(getStmt_, 0)));
            break;
        }
        default: // NULL or a blob: nothing this store writes, so treat it as absent.
            break;
        }
    } else if (rc != SQLITE_DONE) {
        Log::debug("Store: reading '" + key + "' failed: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(getStmt_);
    sqlite3_clear_bindings(getStmt_);
    return result;
}

std::optional<int64_t> SqliteStore::getInt(const std::string& key) const {
    auto value = read(key);
    if (value && std::holds_alternative<int64_t>(*value)) return std::get<int64_t>(*value);
    return std::nullopt;
}

std::optional<double> SqliteStore::getFloat(const std::string& key) const {
    auto value = read(key);
    if (value && std::holds_alternative<double>(*value)) return std::get<double>(*value);
    return std::nullopt;
}

std::optional<std::string> SqliteStore::getString(const std::string& key) const {
    auto value = read(key);
    if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
    return std::nullopt;
}

std::optional<StoreValue> SqliteStore::get(const std::string& key) const { return read(key); }

bool SqliteStore::has(const std::string& key) const { return read(key).has_value(); }

void SqliteStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!removeStmt_) return;
    sqlite3_bind_text(removeStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(removeStmt_) != SQLITE_DONE)
        Log::debug("Store: removing '" + key + "' failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(removeStmt_);
    sqlite3_clear_bindings(removeStmt_);
}

void SqliteStore::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!removeAllStmt_) return;
    if (sqlite3_step(removeAllStmt_) != SQLITE_DONE)
        Log::debug(std::string("Store: removing all keys failed: ") + sqlite3_errmsg(db_));
    sqlite3_reset(removeAllStmt_);
}

} // namespace zumbrel
