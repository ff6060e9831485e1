/*
 * Exercises a typed key-value store kept in SQLite: reads and writes, persistence, and how it
 * copes with a file that is corrupt, locked, read-only or impossible to create. Tests of plain key
 * handling use kMemory, while the others work on a path in a temporary directory. Where a test
 * must reopen the file or change its permissions, an inner scope closes the first store
 * beforehand. Opening already decides the store's health and writes the log lines, so a LogCapture
 * has to exist before the store it observes.
 */
#include "platform/SqliteStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace zumbrel {
namespace {

TEST(SqliteStore, KeepsEachTypeAndReadsOtherTypesAsAbsent) {
    SqliteStore store(SqliteStore::kMemory);
    // The value needs more than 32 bits, so a store that narrowed integers to int would fail the
    // read below.
    store.setInt("gold", 1234567890123);
    store.setFloat("currentFuel", 42.5);
    store.setString("nick", "Zümbrel \"one\"");
    store.setString("empty", "");

    EXPECT_EQ(store.getInt("gold"), 1234567890123);
    EXPECT_EQ(store.getFloat("currentFuel"), 42.5);
    EXPECT_EQ(store.getString("nick"), "Zümbrel \"one\"");
    EXPECT_EQ(store.getString("empty"), "");  // present, and different from absent

    // Typed getters do not convert: an integer read as a float gives nullopt, not 1234567890123.0,
    // although the key exists.
    EXPECT_EQ(store.getFloat("gold"), std::nullopt);
    EXPECT_EQ(store.getString("gold"), std::nullopt);
    EXPECT_EQ(store.getInt("currentFuel"), std::nullopt);
    EXPECT_EQ(store.getInt("nick"), std::nullopt);
    EXPECT_TRUE(store.has("nick"));
    EXPECT_EQ(std::get<double>(*store.get("currentFuel")), 42.5);
}

TEST(SqliteStore, MissingKeyReturnsNothing) {
    SqliteStore store(SqliteStore::kMemory);
    EXPECT_FALSE(store.has("gold"));
    EXPECT_EQ(store.getInt("gold"), std::nullopt);
    EXPECT_EQ(store.get("gold"), std::nullopt);
    // A fallback of 1 rather than 0 shows that the caller's default comes back, not a zero value.
    EXPECT_EQ(store.intOr("vibration", 1), 1);
}

TEST(SqliteStore, SetReplacesValueAndType) {
    SqliteStore store(SqliteStore::kMemory);
    store.setInt("k", 1);
    store.setInt("k", 2);
    EXPECT_EQ(store.getInt("k"), 2);
    // A key holds one value of one type, so writing a string also makes the earlier integer
    // unreadable through getInt().
    store.setString("k", "two");
    EXPECT_EQ(store.getInt("k"), std::nullopt);
    EXPECT_EQ(store.getString("k"), "two");
}

TEST(SqliteStore, KeysAreDataNotSql) {
    SqliteStore store(SqliteStore::kMemory);
    // Pasted into SQL text, this key would end the string literal and run a DELETE on the whole
    // table. Both reads below succeed only if it is handled as a plain value.
    const std::string hostile = "x'); DELETE FROM kv; --";
    store.setInt("keep", 1);
    store.setInt(hostile, 7);
    EXPECT_EQ(store.getInt(hostile), 7);
    EXPECT_EQ(store.getInt("keep"), 1);
}

TEST(SqliteStore, RemovesOneOrAll) {
    SqliteStore store(SqliteStore::kMemory);
    store.setInt("a", 1);
    store.setFloat("b", 2);
    store.setString("c", "3");
    store.remove("a");
    // Removing an absent key must do nothing, and "b" has to survive both removals.
    store.remove("never-set");
    EXPECT_FALSE(store.has("a"));
    EXPECT_TRUE(store.has("b"));
    store.removeAll();
    EXPECT_FALSE(store.has("b"));
    EXPECT_FALSE(store.has("c"));
    store.setInt("a", 5);  // still usable after a wipe
    EXPECT_EQ(store.getInt("a"), 5);
}

TEST(SqliteStore, ReopeningKeepsValues) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        SqliteStore store(path);
        store.setInt("savedLevel", 12);
        store.setFloat("currentFuel", 0.25);
        store.setString("uid", "123456");
        // Set and removed before closing, to show that a removal reaches the file just as a write
        // does.
        store.setInt("gone", 1);
        store.remove("gone");
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.getInt("savedLevel"), 12);
    EXPECT_EQ(reopened.getFloat("currentFuel"), 0.25);
    EXPECT_EQ(reopened.getString("uid"), "123456");
    EXPECT_FALSE(reopened.has("gone"));
    EXPECT_TRUE(reopened.movedAsidePath().empty());
}

TEST(SqliteStore, WritesAreVisibleToASecondConnectionAtOnce) {
    // Every set is committed by itself: another reader sees it without any close or flush.
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    SqliteStore writer(path);
    writer.setInt("gold", 99);
    SqliteStore reader(path);
    EXPECT_EQ(reader.getInt("gold"), 99);
}

TEST(SqliteStore, CorruptFileIsMovedAsideAndAFreshOneStarted) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        std::ofstream garbage(path, std::ios::binary);
        // The bytes run 0, 37, 74, 111 and so on, wrapping at 256 (i = 7 gives 259, stored as 3).
        // They are the same on every run and do not begin with the SQLite file header, so opening
        // must treat the file as damaged.
        for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>((i * 37) & 0xff));
    }
    LogCapture log;
    SqliteStore store(path);

    EXPECT_TRUE(log.contains("unreadable")) << "a log line names the damage";
    EXPECT_EQ(store.movedAsidePath(), path + ".corrupt");
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_FALSE(store.inMemory());
    EXPECT_FALSE(store.has("gold"));
    store.setInt("gold", 3);
    // A second store reading the value proves that the replacement is a real file at the original
    // path, not a store in memory.
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.getInt("gold"), 3);
}

TEST(SqliteStore, UncreatableFileFallsBackToMemory) {
    test::TempDir dir;
    LogCapture log;
    // SQLite creates a missing database file but not a missing parent directory, so this open must
    // fail.
    SqliteStore store(dir.file("no-such-dir/save.db"));
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(log.contains("in memory"));
    store.setInt("gold", 1);
    EXPECT_EQ(store.getInt("gold"), 1);
}

TEST(SqliteStore, ALockedSaveIsLeftAsItIsAndReadOnceTheLockIsGone) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        SqliteStore first(path);
        first.setInt("gold", 5);
    }
    // Another process holds the file exclusively while the game starts.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // The INSERT needs the kv table, which the first store created. BEGIN EXCLUSIVE alone still
    // lets readers in when the database uses write-ahead logging; the exclusive locking mode shuts
    // them out there too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "INSERT OR REPLACE INTO kv (key, value) VALUES ('other', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        SqliteStore store(path);
        EXPECT_EQ(store.health(), SqliteStore::Health::Locked);
        EXPECT_EQ(store.healthText(), "locked");
        EXPECT_FALSE(store.healthNotice().empty()) << "the player is told";
        EXPECT_TRUE(log.contains("locked by another process"));
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt")) << "a locked save is no damaged save";
        store.setInt("gold", 1); // kept for this run only
        EXPECT_EQ(store.getInt("gold"), 1);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode a connection keeps its file lock after the transaction ends, so
    // the rollback is not enough: closing the connection is what frees the save.
    sqlite3_close(holder);
    SqliteStore later(path);
    EXPECT_EQ(later.health(), SqliteStore::Health::Ok);
    // Reading 5 and not 1 also shows that the value set during the lock never reached the file.
    EXPECT_EQ(later.getInt("gold"), 5) << "the save is read once the lock is gone";
}

TEST(SqliteStore, AReadOnlySaveShowsItsProgressAndSaysNothingNewIsSaved) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    test::TempDir dir;
    const std::string sub = dir.file("data");
    std::filesystem::create_directories(sub);
    const std::string path = sub + "/save.db";
    {
        SqliteStore first(path);
        first.setInt("gold", 7);
    }
    // The directory loses write permission as well, because SQLite creates its journal files
    // beside the database. Mode 0555 keeps the directory searchable, so the save can still be
    // opened and read.
    chmod(path.c_str(), 0444);
    chmod(sub.c_str(), 0555);
    {
        SqliteStore store(path);
        EXPECT_EQ(store.health(), SqliteStore::Health::ReadOnly);
        EXPECT_EQ(store.getInt("gold"), 7);
        store.setInt("gold", 8);
        // The refused write must be counted, while the 7 read above shows that existing progress
        // stays available.
        EXPECT_GT(store.failedWrites(), 0);
        EXPECT_FALSE(store.healthNotice().empty());
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
    }
    // Deleting a file takes write permission on its directory, so this has to be restored before
    // the temporary files can be removed.
    chmod(sub.c_str(), 0755);
    chmod(path.c_str(), 0644);
}

TEST(SqliteStore, HealthTexts) {
    SqliteStore memory(SqliteStore::kMemory);
    // Memory that was asked for counts as healthy; the same storage used because a file could not
    // be opened reports "memory" and carries a notice.
    EXPECT_EQ(memory.healthText(), "ok");
    EXPECT_TRUE(memory.healthNotice().empty());
    test::TempDir dir;
    SqliteStore nowhere(dir.file("no-such-dir/save.db"));
    EXPECT_EQ(nowhere.healthText(), "memory");
    EXPECT_FALSE(nowhere.healthNotice().empty());
}

} // namespace
} // namespace zumbrel
