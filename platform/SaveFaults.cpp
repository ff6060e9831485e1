/*
 * Adds a SQLite VFS on top of the platform's default one, so that a database can meet a full disk,
 * failing writes, a folder that refuses writes, or the end of the process at a chosen write. A
 * database opened under the name from vfsName() gets a ShimFile, whose methods look at the
 * process-wide mode and then pass the call to the real file. The public functions at the end
 * switch that mode, and most faults take effect on files already open. The read-only folder is
 * tied to a file when it is opened.
 */
#include "platform/SaveFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace zumbrel::savefaults {
namespace {

enum Mode : int { Off, DiskFull, Failing, KillAtWrite, ReadOnlyFolder };

// Atomic because the mode may be switched on one thread while SQLite writes on another.
std::atomic<int> g_mode{Off};
std::atomic<int> g_failCode{SQLITE_FULL};
std::atomic<int64_t> g_killAt{0};
std::atomic<int64_t> g_writes{0};
std::mutex g_folderMutex;
std::string g_folder;  // the read-only folder, with a trailing slash

// Matches by leading text, so the trailing slash keeps "/data/save" from covering
// "/data/save2/x.db". An empty g_folder matches every named path.
bool inReadOnlyFolder(const char* path) {
    if (g_mode.load() != ReadOnlyFolder || !path) return false;
    std::lock_guard<std::mutex> lock(g_folderMutex);
    return std::string(path).rfind(g_folder, 0) == 0;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Null until registerOnce() has run; the VFS methods below rely on it.
sqlite3_vfs* g_real = nullptr;  // the VFS underneath (the platform's default)
sqlite3_vfs g_vfs{};
constexpr const char* kName = "zumbrel-save";

// Our file record; the real VFS's record follows it in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite passes sqlite3_file pointers around, and the casts back
    // to ShimFile need both to share one address.
    sqlite3_file base;
    sqlite3_file* real;
    // Tells a region that exists from a new one when the disk is full.
    int shmRegions;  // regions of the shared-memory index mapped so far
    // Set at open and kept until the file is closed, whatever the mode becomes.
    bool readOnlyFolder;
    char path[512];  // the file's name, for the shared-memory index beside it
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// The write that is about to happen: passes, fails with a code, or ends the process.
int beforeWrite() {
    switch (g_mode.load()) {
    case DiskFull: return SQLITE_FULL;
    case Failing: return g_failCode.load();
    case KillAtWrite:
        // The signal comes before the write is passed on: with g_killAt at 3, two writes reach the
        // real file and the third ends the process. SIGKILL cannot be caught, so no cleanup runs.
        if (g_writes.load() + 1 >= g_killAt.load()) std::raise(SIGKILL);
        break;
    default: break;
    }
    // Refused writes return above and are not counted.
    g_writes += 1;
    return SQLITE_OK;
}

int xClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    r->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // Tested before beforeWrite(), so this refusal leaves the write count alone.
    if (reinterpret_cast<ShimFile*>(f)->readOnlyFolder) return SQLITE_READONLY;
    if (const int rc = beforeWrite(); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    // Shrinking frees space and works on a full disk; growing does not.
    if (g_mode.load() == DiskFull || g_mode.load() == Failing) {
        // With a file of 8192 bytes, a cut to 4096 goes through and a growth to 12288 is refused.
        sqlite3_int64 now = 0;
        if (real(f)->pMethods->xFileSize(real(f), &now) == SQLITE_OK && size > now) return SQLITE_FULL;
    }
    return real(f)->pMethods->xTruncate(real(f), size);
}
// Syncs, sizes, locks and the other calls down to xDeviceCharacteristics pass straight through in
// every mode.
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // In a read-only folder an index that is not there cannot be made.
    if (shim->readOnlyFolder && !exists(std::string(shim->path) + "-shm")) return SQLITE_CANTOPEN;
    // A full disk cannot give the index a new region (the real one fails the same way when it
    // reserves the pages).
    if (extend && region >= shim->shmRegions && g_mode.load() == DiskFull) {
        // Asking with extend 0 maps a region that is already there, perhaps made by another
        // connection, without creating one. For an absent region the real method may answer
        // SQLITE_OK with a null pointer, which has to become an error here.
        const int rc = real(f)->pMethods->xShmMap(real(f), region, size, 0, out);
        if (rc != SQLITE_OK || !*out) return SQLITE_IOERR_SHMSIZE;
        shim->shmRegions = region + 1;
        return rc;
    }
    const int rc = real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    // A null pointer with SQLITE_OK means the region does not exist yet, so it is not counted.
    if (rc == SQLITE_OK && *out && region >= shim->shmRegions) shim->shmRegions = region + 1;
    return rc;
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) {
    // Nothing is mapped any more, so the next mapping must be checked from region 0 again.
    reinterpret_cast<ShimFile*>(f)->shmRegions = 0;
    return real(f)->pMethods->xShmUnmap(real(f), del);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) {
    return real(f)->pMethods->xFetch(real(f), off, n, pp);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return real(f)->pMethods->xUnfetch(real(f), off, p); }

// One table per version of the real file's methods, so SQLite never calls what is not there.
sqlite3_io_methods makeMethods(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = xShmMap;
        m.xShmLock = xShmLock;
        m.xShmBarrier = xShmBarrier;
        m.xShmUnmap = xShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = xFetch;
        m.xUnfetch = xUnfetch;
    }
    return m;
}
// SQLite keeps a pointer to the table for as long as a file is open, hence static storage. Version
// v sits at index v - 1.
sqlite3_io_methods g_methods[3] = {makeMethods(1), makeMethods(2), makeMethods(3)};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // The real record starts right after the shim, in the room that szOsFile reserves in
    // registerOnce().
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared first so that the check after the real xOpen can tell whether it filled the methods
    // in.
    shim->real->pMethods = nullptr;
    shim->shmRegions = 0;
    shim->readOnlyFolder = inReadOnlyFolder(name);
    shim->path[0] = '\0';
    if (name) std::snprintf(shim->path, sizeof shim->path, "%s", name);
    if (shim->readOnlyFolder && (flags & SQLITE_OPEN_READWRITE)) {
        // As the real one does when the folder refuses: a new file fails, an old one opens to read.
        if (!exists(name)) {
            // Null methods tell SQLite that there is nothing to close.
            f->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // Decided by the methods, not by rc: SQLite calls xClose even after a failed open when they
    // are set, and the real file then needs that close.
    if (!shim->real->pMethods) {
        f->pMethods = nullptr;
        return rc;
    }
    int version = shim->real->pMethods->iVersion;
    // A version 4 file gets the version 3 table.
    version = version < 1 ? 1 : (version > 3 ? 3 : version);
    f->pMethods = &g_methods[version - 1];
    return rc;
}
int vDelete(sqlite3_vfs*, const char* name, int sync) {
    if (inReadOnlyFolder(name)) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, sync);
}
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = g_real->xAccess(g_real, name, flags, out);
    // Only the question about write access is changed; whether a file exists is still answered
    // truthfully.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && inReadOnlyFolder(name)) *out = 0;
    return rc;
}
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
// The real methods receive g_real, not the shim's pointer, because they may read their own VFS
// record.
void* vDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void vDlError(sqlite3_vfs*, int n, char* msg) { g_real->xDlError(g_real, n, msg); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int vSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int vCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int vGetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    if (g_real->iVersion >= 2 && g_real->xCurrentTimeInt64) return g_real->xCurrentTimeInt64(g_real, out);
    // Turns days into milliseconds: 2.5 days give 216000000.
    double days = 0;
    const int rc = g_real->xCurrentTime(g_real, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, enough for both records.
        g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = kName;
        g_vfs.xOpen = vOpen;
        g_vfs.xDelete = vDelete;
        g_vfs.xAccess = vAccess;
        g_vfs.xFullPathname = vFullPathname;
        g_vfs.xDlOpen = vDlOpen;
        g_vfs.xDlError = vDlError;
        g_vfs.xDlSym = vDlSym;
        g_vfs.xDlClose = vDlClose;
        g_vfs.xRandomness = vRandomness;
        g_vfs.xSleep = vSleep;
        g_vfs.xCurrentTime = vCurrentTime;
        g_vfs.xGetLastError = vGetLastError;
        g_vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
        // The 0 keeps the platform's VFS as the default, so only databases that name this one are
        // affected.
        sqlite3_vfs_register(&g_vfs, 0);
    });
}

void arm(int mode) {
    // The count restarts before the mode changes, so killAtWrite() counts from its own call.
    g_writes = 0;
    g_mode = mode;
}

} // namespace

// Call this before opening a database with the name, since it also registers the VFS.
const char* vfsName() {
    registerOnce();
    return kName;
}

void diskFull() { arm(DiskFull); }

void failWrites(int sqliteCode) {
    // Stored before the mode, so a write that sees Failing also finds its code.
    g_failCode = sqliteCode;
    arm(Failing);
}

void killAtWrite(int n) {
    // Anything below 1 means the very next write.
    g_killAt = n < 1 ? 1 : n;
    arm(KillAtWrite);
}

void readOnlyFolder(const std::string& dir) {
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        g_folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    }
    arm(ReadOnlyFolder);
}

// Files opened while their folder was read-only go on refusing writes until they are reopened.
void clear() { arm(Off); }

// Writes let through since the mode was last set, by clear() as well.
int64_t writesSeen() { return g_writes.load(); }

const char* modeText() {
    switch (g_mode.load()) {
    case DiskFull: return "disk-full";
    case Failing: return "failing";
    case KillAtWrite: return "kill-at-write";
    case ReadOnlyFolder: return "read-only-folder";
    default: return "off";
    }
}

} // namespace zumbrel::savefaults
