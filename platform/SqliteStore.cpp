#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/SaveFaults.h"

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
    // Only the first row is read: a healthy file answers with a single ok, and one reported
    // problem is enough to reject it.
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

// The write-ahead journal, read the way SQLite reads it at start-up: a header, then frames of
// one page each, whose running checksum must hold and whose salts must match the header's.
// SQLite stops at the first frame that fails and silently drops everything after it. A torn
// last frame (a kill mid-write) drops nothing anyone was promised; but a frame that fails in
// the middle, followed by more commits of the same generation, means saved progress was lost.
// Counts those later commits.
int64_t lostJournalCommits(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return 0;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 32) return 0;
    auto be32 = [&](size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    };
    const uint32_t magic = be32(0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return 0;
    const bool bigEndian = (magic & 1) != 0;
    auto word = [&](size_t at) {
        if (bigEndian) return be32(at);
        return uint32_t(data[at]) | (uint32_t(data[at + 1]) << 8) | (uint32_t(data[at + 2]) << 16) |
               (uint32_t(data[at + 3]) << 24);
    };
    auto checksum = [&](size_t from, size_t n, uint32_t& s0, uint32_t& s1) {
        for (size_t i = from; i + 8 <= from + n; i += 8) {
            s0 += word(i) + s1;
            s1 += word(i + 4) + s0;
        }
    };
    const uint32_t pageSize = be32(8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return 0;
    uint32_t s0 = 0, s1 = 0;
    checksum(0, 24, s0, s1);
    if (s0 != be32(24) || s1 != be32(28)) return 0;  // a torn header: nothing to judge by
    const uint32_t salt1 = be32(16), salt2 = be32(20);
    const size_t frameSize = 24 + size_t(pageSize);
    size_t at = 32;
    for (; at + frameSize <= data.size(); at += frameSize) {
        if (be32(at + 8) != salt1 || be32(at + 12) != salt2) return 0;  // the end of this generation
        checksum(at, 8, s0, s1);
        checksum(at + 24, pageSize, s0, s1);
        if (s0 != be32(at + 16) || s1 != be32(at + 20)) break;
    }
    int64_t lost = 0;
    for (; at + frameSize <= data.size(); at += frameSize)
        if (be32(at + 8) == salt1 && be32(at + 12) == salt2 && be32(at + 4) != 0) lost += 1;
    return lost;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

int primary(int code) { return code & 0xff; }
bool busy(int code) { return primary(code) == SQLITE_BUSY || primary(code) == SQLITE_LOCKED; }
bool damaged(int code) { return primary(code) == SQLITE_CORRUPT || primary(code) == SQLITE_NOTADB; }
bool readOnly(int code) {
    return primary(code) == SQLITE_READONLY || primary(code) == SQLITE_PERM || primary(code) == SQLITE_CANTOPEN;
}

} // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string error;
    if (path_ == kMemory) {
        memoryOnly_ = true;
        if (open(path_, error) != OpenResult::Ok) Log::debug("Store: cannot open an in-memory database: " + error);
        return;
    }
    checkJournal();
    OpenResult result = open(path_, error);
    // Another process holding the file is no damage: wait a little for it to let go.
    for (int wait : kOpenRetryMillis) {
        if (result != OpenResult::Busy) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        error.clear();
        result = open(path_, error);
    }
    switch (result) {
    case OpenResult::Ok:
        // What could be read of a damaged journal goes into the file, and the journal starts
        // afresh: its unreadable rest would otherwise be judged again at every start.
        if (journalDamaged_) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        return;
    case OpenResult::Busy:
        Log::debug("Store: database " + path_ + " is locked by another process (" + error +
                   "); it is left as it is and this run is kept in memory only");
        health_ = Health::Locked;
        return;
    case OpenResult::ReadOnly:
        fallBackToReading(Health::ReadOnly, error);
        return;
    case OpenResult::Failed:
        fallBackToReading(Health::Unavailable, error);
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
    fallBackToReading(Health::Unavailable, error);
}

SqliteStore::~SqliteStore() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!unsaved_.empty())
        Log::debug("Store: " + std::to_string(unsaved_.size()) + " values of this run could not be saved in " + path_);
    close();
}

SqliteStore::OpenResult SqliteStore::open(const std::string& path, std::string& error, bool readOnlyOpen) {
    const int flags = readOnlyOpen ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI)
                                   : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    // Files go through the fault layer (a pass-through unless a test arms it).
    const char* vfs = path == kMemory ? nullptr : savefaults::vfsName();
    int code = sqlite3_open_v2(path.c_str(), &db_, flags, vfs);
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
        if (!ok) code = sqlite3_extended_errcode(db_);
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
            code = sqlite3_extended_errcode(db_);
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
    if (ready) {
        writable_ = !readOnlyOpen;
        return OpenResult::Ok;
    }
    if (error.empty()) error = sqlite3_errmsg(db_);
    close();
    if (integrityFailed || damaged(code)) return OpenResult::Damaged;
    if (busy(code)) return OpenResult::Busy;
    if (readOnly(code)) return OpenResult::ReadOnly;
    // Anything else (a full disk, an I/O error, no memory) says nothing about the file: it is
    // left as it is and tried again.
    return OpenResult::Failed;
}

bool SqliteStore::openReadOnly(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (open(path_, error, true) == OpenResult::Ok) return true;
    // A write-ahead save in a folder where its shared-memory index cannot be made: without its
    // journal it would show older progress. A private copy of both opens with the journal.
    // (An empty journal holds nothing: the file as it stands is the whole save then.)
    if (fs::exists(path_ + "-wal", ec) && fs::file_size(path_ + "-wal", ec) > 0 && !ec) {
        fs::path dir = fs::temp_directory_path(ec) /
                       ("zumbrel-save-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dir, ec);
        const fs::path copy = dir / fs::path(path_).filename();
        if (!ec && copyFile(path_, copy) && copyFile(path_ + "-wal", copy.string() + "-wal")) {
            readCopyDir_ = dir.string();
            error.clear();
            if (open(copy.string(), error, true) == OpenResult::Ok) return true;
        }
        fs::remove_all(dir, ec);
        readCopyDir_.clear();
        return false;
    }
    // No journal: the file as it stands is the whole save.
    error.clear();
    return open("file:" + path_ + "?immutable=1", error, true) == OpenResult::Ok;
}

void SqliteStore::fallBackToReading(Health kind, const std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    writable_ = false;
    if (!fs::exists(path_, ec)) {
        // Nothing to read: a new game from memory, written into a new file once one can be made.
        startedWithoutFile_ = true;
        canReattach_ = true;
        health_ = Health::InMemory;
        Log::debug("Store: cannot make the database " + path_ + " (" + why +
                   "); this run is kept in memory and saving is tried again later");
        return;
    }
    std::string error;
    if (openReadOnly(error)) {
        canReattach_ = true;
        health_ = kind;
        if (kind == Health::ReadOnly)
            Log::debug("Store: database " + path_ + " can only be read; the progress shows and this run is kept in memory");
        else
            Log::debug("Store: cannot write to the database " + path_ + " (" + why +
                       "); it is left in place, the progress shows, this run is kept in memory and "
                       "saving is tried again later");
        return;
    }
    health_ = Health::InMemory;
    Log::debug("Store: database " + path_ + " can be neither written nor read (" + why + "; " + error +
               "); it is left in place for the next start and this run is kept in memory only");
}

void SqliteStore::checkJournal() {
    namespace fs = std::filesystem;
    const std::string wal = path_ + "-wal";
    const int64_t lost = lostJournalCommits(wal);
    if (lost == 0) return;
    journalDamaged_ = true;
    std::error_code ec;
    std::string copy = wal + ".damaged";
    for (int n = 1; fs::exists(copy, ec); ++n) copy = wal + ".damaged." + std::to_string(n);
    if (copyFile(wal, copy)) damagedJournal_ = copy;
    Log::debug("Store: the journal " + wal + " is damaged: " + std::to_string(lost) +
               " later saves in it cannot be read and the game goes on from the last good one" +
               (damagedJournal_.empty() ? "" : " (a copy of the journal is kept at " + damagedJournal_ + ")"));
}

SqliteStore::Health SqliteStore::health() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return health_;
}

bool SqliteStore::inMemory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return memoryOnly_ || !writable_;
}

int SqliteStore::unsavedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(unsaved_.size());
}

std::string SqliteStore::healthText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (health_) {
    case Health::Ok: break;
    case Health::MovedAside: return "moved-aside";
    case Health::Locked: return "locked";
    case Health::ReadOnly: return "read-only";
    case Health::Unavailable: return "unavailable";
    case Health::InMemory: return "memory";
    }
    if (!unsaved_.empty()) return lastFailure_ == Failure::Busy ? "busy" : "failing";
    if (journalDamaged_) return "wal-damaged";
    return "ok";
}

std::string SqliteStore::healthNotice() const {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (health_) {
    case Health::Ok:
        break;
    case Health::MovedAside:
        return "Your saved game was damaged and has been set aside. A new game begins.";
    case Health::Locked:
        return "Another copy of the game is using your save. Progress in this one will not be kept.";
    case Health::ReadOnly:
        return "Your save can only be read here. Progress from now on will not be kept.";
    case Health::Unavailable:
        return "Your progress cannot be saved right now. Check the free disk space; the game keeps trying.";
    case Health::InMemory:
        return "Your progress cannot be saved on this device. It will be lost when you quit.";
    }
    if (!unsaved_.empty()) {
        switch (lastFailure_) {
        case Failure::Busy:
            return "Your progress could not be saved: another program is using the save. The game keeps trying.";
        case Failure::NoSpace:
            return "Your progress could not be saved. Check the free disk space.";
        default:
            return "Your progress could not be saved. The game keeps trying.";
        }
    }
    if (journalDamaged_)
        return "Part of your latest progress was damaged and could not be read. The game goes on from the last good save.";
    return "";
}

void SqliteStore::close() {
    for (sqlite3_stmt** stmt : {&setStmt_, &getStmt_, &removeStmt_, &removeAllStmt_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
    if (!readCopyDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(readCopyDir_, ec);
        readCopyDir_.clear();
    }
}

void SqliteStore::moveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path_ + ".corrupt";
    // Finds a free name so that a save set aside earlier is not overwritten: for save.db it tries
    // save.db.corrupt, then save.db.corrupt.1, then save.db.corrupt.2.
    for (int n = 1; fs::exists(target, ec); ++n) target = path_ + ".corrupt." + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::debug("Store: database " + path_ + " is unreadable (" + reason +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    // A journal left next to the damaged file belongs to it, not to the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The suffix follows the new name, as in save.db.corrupt-wal, which is where SQLite looks
        // for it when the set-aside file is opened.
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    movedAside_ = target;
    Log::debug("Store: database " + path_ + " is unreadable (" + reason + "); moved aside to " +
               target + " and starting a fresh one");
}

// --- writing ---

void SqliteStore::merge(std::vector<Op>& into, Op op) {
    // Only the last word on a key counts, so what waits stays as small as the set of keys.
    if (op.kind == Op::RemoveAll) {
        into.clear();
    } else {
        std::erase_if(into, [&](const Op& o) { return o.kind != Op::RemoveAll && o.key == op.key; });
    }
    into.push_back(std::move(op));
}

std::optional<std::optional<StoreValue>> SqliteStore::find(const std::vector<Op>& ops, const std::string& key) {
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        if (it->kind == Op::RemoveAll) return std::optional<StoreValue>{};
        if (it->key != key) continue;
        if (it->kind == Op::Remove) return std::optional<StoreValue>{};
        return std::optional<StoreValue>{it->value};
    }
    return std::nullopt;
}

bool SqliteStore::commit(const std::vector<Op>& ops, std::string& error, int& code) {
    if (ops.empty()) return true;
    auto fail = [&](sqlite3_stmt* stmt) {
        code = sqlite3_extended_errcode(db_);
        error = sqlite3_errmsg(db_);
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        // Some failures end the transaction themselves; whatever is left of it is undone.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(nullptr);
    for (const Op& op : ops) {
        sqlite3_stmt* stmt = op.kind == Op::Set ? setStmt_ : op.kind == Op::Remove ? removeStmt_ : removeAllStmt_;
        if (op.kind != Op::RemoveAll)
            sqlite3_bind_text(stmt, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
        if (op.kind == Op::Set) {
            if (const auto* i = std::get_if<int64_t>(&op.value)) {
                sqlite3_bind_int64(stmt, 2, *i);
            } else if (const auto* d = std::get_if<double>(&op.value)) {
                sqlite3_bind_double(stmt, 2, *d);
            } else {
                const auto& t = std::get<std::string>(op.value);
                sqlite3_bind_text(stmt, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(nullptr);
    return true;
}

void SqliteStore::save(std::vector<Op> ops) {
    // Under the lock. What failed before goes first, so the file never sees newer values under
    // older ones; the whole lot is one transaction.
    const int count = static_cast<int>(ops.size());
    std::vector<Op> all = unsaved_;
    for (Op& op : ops) merge(all, std::move(op));
    if (!writable_) {
        // Read-only, unavailable, locked or nowhere to write: the run goes on from memory.
        unsaved_ = std::move(all);
        failedWrites_ += count;
        return;
    }
    std::string error;
    int code = SQLITE_OK;
    if (commit(all, error, code)) {
        if (!unsaved_.empty())
            Log::debug("Store: " + std::to_string(unsaved_.size()) + " values that could not be saved before are saved now");
        unsaved_.clear();
        return;
    }
    unsaved_ = std::move(all);
    failedWrites_ += count;
    lastFailure_ = busy(code)                                                      ? Failure::Busy
                   : primary(code) == SQLITE_FULL                                  ? Failure::NoSpace
                   : primary(code) == SQLITE_READONLY || primary(code) == SQLITE_PERM ? Failure::ReadOnly
                                                                                   : Failure::Other;
    Log::debug("Store: saving " + std::to_string(count) + (count == 1 ? " value" : " values") + " (" +
               (unsaved_.back().key.empty() ? std::string("all keys") : "'" + unsaved_.back().key + "'") + ") failed: " + error +
               "; kept in memory and tried again");
}

bool SqliteStore::reattach() {
    // Under the lock. The file is opened for writing again; if that works, what the run kept
    // goes into it, else everything stays as it was.
    close();
    std::string error;
    if (open(path_, error) != OpenResult::Ok) {
        close();
        std::string ignored;
        if (!startedWithoutFile_) openReadOnly(ignored);
        return false;
    }
    if (startedWithoutFile_) {
        // The run began as a new game; a save someone else made in the meantime is theirs.
        sqlite3_stmt* stmt = nullptr;
        bool empty = true;
        if (sqlite3_prepare_v2(db_, "SELECT 1 FROM kv LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK)
            empty = sqlite3_step(stmt) != SQLITE_ROW;
        sqlite3_finalize(stmt);
        if (!empty) {
            Log::debug("Store: a save appeared at " + path_ + " during this run; it is left for the next start");
            close();
            canReattach_ = false;
            return false;
        }
    }
    const Health was = health_;
    health_ = Health::Ok;
    Log::debug("Store: database " + path_ + " can be written again (it was " +
               (was == Health::ReadOnly ? "read-only" : was == Health::Unavailable ? "unavailable" : "not there") + ")");
    return true;
}

bool SqliteStore::needsRetry() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (memoryOnly_) return false;
    if (health_ == Health::Ok || health_ == Health::MovedAside) return !unsaved_.empty();
    return canReattach_;
}

bool SqliteStore::retry() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (memoryOnly_ || batchDepth_ > 0) return unsaved_.empty();
    if (!writable_) {
        if (!canReattach_ || health_ == Health::Locked) return false;
        if (!reattach()) return false;
    }
    save({});
    return unsaved_.empty();
}

void SqliteStore::beginBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    batchDepth_ += 1;
}

void SqliteStore::commitBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ == 0) return;
    batchDepth_ -= 1;
    if (batchDepth_ > 0 || batch_.empty()) return;
    std::vector<Op> ops = std::move(batch_);
    batch_.clear();
    save(std::move(ops));
}

void SqliteStore::setInt(const std::string& key, int64_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) return merge(batch_, {Op::Set, key, value});
    save({{Op::Set, key, value}});
}

void SqliteStore::setFloat(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) return merge(batch_, {Op::Set, key, value});
    save({{Op::Set, key, value}});
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) return merge(batch_, {Op::Set, key, value});
    save({{Op::Set, key, value}});
}

void SqliteStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) return merge(batch_, {Op::Remove, key, int64_t{0}});
    save({{Op::Remove, key, int64_t{0}}});
}

void SqliteStore::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) return merge(batch_, {Op::RemoveAll, {}, int64_t{0}});
    save({{Op::RemoveAll, {}, int64_t{0}}});
}

// --- reading ---

std::optional<StoreValue> SqliteStore::read(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Newest first: the open batch, then what waits to be saved, then the file.
    if (auto held = find(batch_, key)) return *held;
    if (auto held = find(unsaved_, key)) return *held;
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

} // namespace zumbrel
