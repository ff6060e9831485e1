#pragma once
// A thin layer between the save's SQLite files and the file system, which can make the file
// system misbehave on demand: a disk that is full, or a process that dies at its n-th write.
// Unarmed it passes every call straight through, so the store always opens its files through
// it (the cost is one call per file operation).
//
// It exists because the failures a phone meets cannot be made with file permissions in a test
// run as root (CI is): a full disk binds root, and so does this. The unit tests arm it directly;
// the headless driver's `savefault` command arms it in the real game for the fault harness
// (tools/harness/faults.py), which kills an operation at each of its writes in turn.

#include <cstdint>
#include <string>

namespace zumbrel::savefaults {

// The SQLite VFS name the store opens its files with; registered on the first call.
const char* vfsName();

// From the next write on, every write fails as on a full disk (SQLITE_FULL), and so does
// growing a file or the shared-memory index. Reads still work.
void diskFull();
// From the next write on, every write fails with this SQLite result code.
void failWrites(int sqliteCode);
// The n-th write from now (1 = the very next) ends the process with SIGKILL instead of
// reaching the file, as a phone that kills the game at that moment would.
void killAtWrite(int n);
// Files in this folder behave as in a folder the process may only read: they open read-only,
// new files (a journal, a shared-memory index) cannot be made there.
void readOnlyFolder(const std::string& dir);
// Back to passing everything through.
void clear();

// Writes that reached the file system since the last arm (or clear), for the harness to learn
// how many writes an operation makes.
int64_t writesSeen();
// "off", "disk-full", "failing", "kill-at-write" or "read-only-folder".
const char* modeText();

} // namespace zumbrel::savefaults
