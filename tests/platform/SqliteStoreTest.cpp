#include "platform/SqliteStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace zumbrel {
namespace {

TEST(SqliteStore, KeepsEachTypeAndReadsOtherTypesAsAbsent) {
    SqliteStore store(SqliteStore::kMemory);
    store.setInt("gold", 1234567890123);
    store.setFloat("currentFuel", 42.5);
    store.setString("nick", "Zümbrel \"one\"");
    store.setString("empty", "");

    EXPECT_EQ(store.getInt("gold"), 1234567890123);
    EXPECT_EQ(store.getFloat("currentFuel"), 42.5);
    EXPECT_EQ(store.getString("nick"), "Zümbrel \"one\"");
    EXPECT_EQ(store.getString("empty"), "");  // present, and different from absent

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
    EXPECT_EQ(store.intOr("vibration", 1), 1);
}

TEST(SqliteStore, SetReplacesValueAndType) {
    SqliteStore store(SqliteStore::kMemory);
    store.setInt("k", 1);
    store.setInt("k", 2);
    EXPECT_EQ(store.getInt("k"), 2);
    store.setString("k", "two");
    EXPECT_EQ(store.getInt("k"), std::nullopt);
    EXPECT_EQ(store.getString("k"), "two");
}

TEST(SqliteStore, KeysAreDataNotSql) {
    SqliteStore store(SqliteStore::kMemory);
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
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.getInt("gold"), 3);
}

TEST(SqliteStore, UncreatableFileFallsBackToMemory) {
    test::TempDir dir;
    LogCapture log;
    SqliteStore store(dir.file("no-such-dir/save.db"));
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(log.contains("in memory"));
    store.setInt("gold", 1);
    EXPECT_EQ(store.getInt("gold"), 1);
}

} // namespace
} // namespace zumbrel
