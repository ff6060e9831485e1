// What only the SQLite store does: one process per file, and the boards rebuilt from the file.

#include "TestSupport.h"

#include "server/SqliteScoreStore.h"

#include <gtest/gtest.h>

namespace zumbrel::server::test {
namespace {

TEST(SqliteStoreTest, ASecondStoreOnTheSameFileRefusesToOpen) {
    ScratchDir dir;
    auto first = std::make_unique<SqliteScoreStore>(SqliteStoreOptions{dir.file("s.db"), false});
    EXPECT_THROW(SqliteScoreStore(SqliteStoreOptions{dir.file("s.db"), false}), StoreError);
    first.reset();
    EXPECT_NO_THROW(SqliteScoreStore(SqliteStoreOptions{dir.file("s.db"), false}));
}

TEST(SqliteStoreTest, BoardsAndTieOrderComeBackFromTheFile) {
    ScratchDir dir;
    {
        SqliteScoreStore store({dir.file("s.db"), false});
        store.saveBest({"1", "Ann", "", 50, 1});
        store.saveBest({"2", "Bob", "", 50, 1});
        store.updateNick("3", "Cem"); // known by nick only
        store.saveTournament(9, {"3", "Cem", "", 5, 1});
    }
    SqliteScoreStore store({dir.file("s.db"), false});
    store.saveBest({"4", "Dan", "", 50, 1}); // reaches 50 after both, also after the restart
    const Board world = store.board(kWorldBoard, "4", {});
    ASSERT_EQ(world.top.size(), 3u);
    EXPECT_EQ(world.top[0].uid, "1");
    EXPECT_EQ(world.top[1].uid, "2");
    EXPECT_EQ(world.rank, 3);
    EXPECT_EQ(store.board(kWorldBoard, "3", {}).rank, 0);
    const Board tournament = store.board(9, "3", {});
    EXPECT_EQ(tournament.rank, 1);
    EXPECT_EQ(tournament.top.at(0).nick, "Cem");
}

} // namespace
} // namespace zumbrel::server::test
