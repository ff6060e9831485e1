#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Log.h"

namespace zumbrel {
namespace {
#ifdef __EMSCRIPTEN__
// In a page the database lives in memory and the page copies whole files to IndexedDB after
// each write: one file that is complete after every commit copies smaller and safer than a
// write-ahead log growing beside it.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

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
    OpenResult result = open(path_, error);
    if (result == OpenResult::Ok) return;
    if (path_ == kMemory) {
        Log::debug("Store: cannot open an in-memory database: " + error);
        return;
    }
    // Another process holding the file is no damage: wait a little for it to let go.
    for (int wait : kOpenRetryMillis) {
        if (result != OpenResult::Busy) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        error.clear();
        result = open(path_, error);
    }
    switch (result) {
    case OpenResult::Ok:
        return;
    case OpenResult::Busy:
        Log::debug("Store: database " + path_ + " is locked by another process (" + error +
                   "); it is left as it is and this run is kept in memory only");
        openInMemoryFallback();
        health_ = Health::Locked;
        return;
    case OpenResult::ReadOnly:
        error.clear();
        if (openReadOnly(error)) {
            Log::debug("Store: database " + path_ + " can only be read; the progress shows but nothing new is saved");
            health_ = Health::ReadOnly;
            return;
        }
        Log::debug("Store: database " + path_ + " can be neither written nor read (" + error +
                   "); this run is kept in memory only");
        openInMemoryFallback();
        health_ = Health::InMemory;
        return;
    case OpenResult::Failed:
        Log::debug("Store: cannot open the database " + path_ + " (" + error + "); this run is kept in memory only");
        openInMemoryFallback();
        health_ = Health::InMemory;
        return;
    case OpenResult::Damaged:
        break;
    }
    moveAside(error);
    error.clear();
    if (open(path_, error) == OpenResult::Ok) {
        health_ = movedAside_.empty() ? Health::Ok : Health::MovedAside;
        return;
    }
    Log::debug("Store: cannot start a fresh database at " + path_ + " (" + error +
               "); saving in memory for this run only");
    openInMemoryFallback();
    health_ = Health::InMemory;
}

SqliteStore::~SqliteStore() {
    std::lock_guard<std::mutex> lock(mutex_);
    close();
}

namespace {
bool busy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
bool damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}
bool readOnly(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN;
}
} // namespace

SqliteStore::OpenResult SqliteStore::open(const std::string& path, std::string& error, bool readOnlyOpen) {
    inMemory_ = (path == kMemory);
    const int flags = readOnlyOpen ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI)
                                   : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        namespace fs = std::filesystem;
        std::error_code ec;
        // A file that is there but may not be opened for writing, or a directory where no new
        // file may be made, is read-only rather than broken.
        if (readOnly(code) && (fs::exists(path, ec) || readOnlyOpen)) return OpenResult::ReadOnly;
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMillis);
    auto step = [&](bool ok) {
        if (!ok && error.empty()) error = sqlite3_errmsg(db_);
        if (!ok) code = sqlite3_errcode(db_);
        return ok;
    };
    bool ready = true;
    if (!readOnlyOpen)
        ready = step(exec(db_, kJournalMode, error)) &&
                step(exec(db_, "PRAGMA synchronous=NORMAL", error)) && step(exec(db_, kSchema, error));
    bool integrityFailed = false;
    if (ready) {
        ready = quickCheck(db_, error);
        if (!ready) {
            code = sqlite3_errcode(db_);
            // quick_check answered, and its answer was a damaged file.
            integrityFailed = code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE;
        }
    }
    ready = ready &&
        step(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &setStmt_,
                                nullptr) == SQLITE_OK || readOnlyOpen) &&
        step(sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &getStmt_, nullptr) == SQLITE_OK) &&
        step(sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &removeStmt_, nullptr) == SQLITE_OK ||
             readOnlyOpen) &&
        step(sqlite3_prepare_v2(db_, "DELETE FROM kv", -1, &removeAllStmt_, nullptr) == SQLITE_OK || readOnlyOpen);
    if (ready) return OpenResult::Ok;
    if (error.empty()) error = sqlite3_errmsg(db_);
    close();
    if (integrityFailed || damaged(code)) return OpenResult::Damaged;
    if (busy(code)) return OpenResult::Busy;
    if (readOnly(code)) return OpenResult::ReadOnly;
    // Anything else that a healthy file does not do when opened counts as damage, as before,
    // but only for a file that is there; a missing one is simply not creatable.
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? OpenResult::Damaged : OpenResult::Failed;
}

bool SqliteStore::openReadOnly(std::string& error) {
    // A write-ahead database in a read-only directory cannot make its shared-memory file:
    // opened as immutable, it is read as it stands.
    if (open(path_, error, true) == OpenResult::Ok) return true;
    error.clear();
    return open("file:" + path_ + "?immutable=1", error, true) == OpenResult::Ok;
}

std::string SqliteStore::healthText() const {
    if (failedWrites_ > 0 && health_ == Health::Ok) return "failing";
    switch (health_) {
    case Health::Ok: return "ok";
    case Health::MovedAside: return "moved-aside";
    case Health::Locked: return "locked";
    case Health::ReadOnly: return "read-only";
    case Health::InMemory: return "memory";
    }
    return "ok";
}

std::string SqliteStore::healthNotice() const {
    switch (health_) {
    case Health::Ok:
        return failedWrites_ > 0 ? "Your progress could not be saved. Check the free disk space." : "";
    case Health::MovedAside:
        return "Your saved game was damaged and has been set aside. A new game begins.";
    case Health::Locked:
        return "Another copy of the game is using your save. Progress in this one will not be kept.";
    case Health::ReadOnly:
        return "Your save can only be read here. Progress from now on will not be kept.";
    case Health::InMemory:
        return "Your progress cannot be saved on this device. It will be lost when you quit.";
    }
    return "";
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
    if (open(kMemory, error) != OpenResult::Ok) Log::debug("Store: no database at all: " + error);
}

template <typename Bind>
void SqliteStore::write(const char* what, const std::string& key, Bind bind) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!setStmt_) {
        // A read-only save: the write is lost, and counted once per write.
        if (db_) failedWrites_ += 1;
        return;
    }
    sqlite3_bind_text(setStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bind(setStmt_);
    if (sqlite3_step(setStmt_) != SQLITE_DONE) {
        failedWrites_ += 1;
        Log::debug(std::string("Store: ") + what + " of '" + key + "' failed: " + sqlite3_errmsg(db_));
    }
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
