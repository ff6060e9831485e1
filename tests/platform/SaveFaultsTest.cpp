// The save under the faults a phone meets — a full disk, an I/O error, a lock taken by another
// program, a read-only folder, a damaged journal, a kill at any write — made with the fault
// layer under the store's files, so they bind a test run as root too.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/PlatformServices.h"
#include "platform/SaveFaults.h"
#include "platform/SqliteStore.h"
#include "support/TempDir.h"

namespace zumbrel {
namespace {

namespace fs = std::filesystem;

// Every test leaves the fault layer passing everything through again.
struct FaultsOff {
    // Clears on entry as well, so a fault left over from elsewhere cannot reach this test.
    FaultsOff() { savefaults::clear(); }
    // Runs even when an ASSERT leaves the test early. Tests declare this object first, so it is
    // destroyed last and their stores close with the fault setting still as the test left it.
    ~FaultsOff() { savefaults::clear(); }
};

// The kept values of a save as a fresh start would read them (from a copy, with its journal).
std::map<std::string, int64_t> savedInts(const std::string& path) {
    // Reading a copy keeps the live save out of it: opening and closing the original could take
    // locks or checkpoint its journal.
    test::TempDir copy;
    const std::string target = copy.file("copy.db");
    // The shared-memory index is not copied, since SQLite rebuilds it from the journal when the
    // copy is opened.
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(path + suffix)) fs::copy_file(path + suffix, target + suffix);
    std::map<std::string, int64_t> out;
    sqlite3* db = nullptr;
    if (sqlite3_open(target.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // Text and floating-point values are filtered out, so tests check those through a reopened
        // store instead.
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE typeof(value) = 'integer'", -1, &stmt, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
        sqlite3_finalize(stmt);
    }
    // sqlite3_open usually hands back a handle even when it fails, so the close stands outside the
    // success branch. The statement is finalized first, because an open one would make the close
    // fail.
    sqlite3_close(db);
    return out;
}

// A save that holds these integers, closed again.
void writeSave(const std::string& path, std::initializer_list<std::pair<const char*, int64_t>> values) {
    SqliteStore store(path);
    // No batch is used here, so each value is saved on its own, and the store closes when the
    // function returns.
    for (const auto& [key, value] : values) store.setInt(key, value);
}

TEST(StoreBatch, HoldsItsWritesBackUntilTheEndAndReadsThemMeanwhile) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    SqliteStore store(path);
    store.setInt("gold", 500);
    store.setString("gone", "x");
    {
        StoreBatch outer(&store);
        store.setInt("gold", 300);
        store.remove("gone");
        {
            // The end of this inner batch must not commit. The check further down that
            // currentCharLevel is missing from the file runs after it has ended and would catch
            // that.
            StoreBatch inner(&store);  // nested: joins the outer one
            store.setInt("currentCharLevel", 2);
        }
        store.setFloat("currentFuel", 100);
        EXPECT_EQ(store.getInt("gold"), 300) << "the batch reads its own writes";
        EXPECT_FALSE(store.has("gone"));
        EXPECT_EQ(store.getFloat("currentFuel"), 100.0);
        // Taken while the outer batch is still open, so it shows what a kill at this moment would
        // leave behind: gold is still 500.
        const auto before = savedInts(path);
        EXPECT_EQ(before.at("gold"), 500) << "nothing reaches the file before the batch ends";
        EXPECT_EQ(before.count("currentCharLevel"), 0u);
    }
    const auto after = savedInts(path);
    EXPECT_EQ(after.at("gold"), 300);
    EXPECT_EQ(after.at("currentCharLevel"), 2);
    // The float and the removed text are checked through a second store, because savedInts returns
    // integers only.
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.getFloat("currentFuel"), 100.0);
    EXPECT_FALSE(reopened.has("gone"));
}

TEST(StoreBatch, AKillAtAnyWriteOfItsCommitKeepsAllOrNothing) {
    // A purchase of three values, killed at its first write, its second, ... until it gets
    // through: after every kill the save holds either the old three or the new three.
    test::TempDir dir;
    // Stays 0 until a child gets through its commit; it then holds the n that was too high to hit
    // a write, which ends the loop.
    int completedAt = 0;
    for (int n = 1; n <= 64 && completedAt == 0; ++n) {
        // Each attempt has its own file, so what an earlier kill left behind cannot affect the
        // next one.
        const std::string path = dir.file("save" + std::to_string(n) + ".db");
        writeSave(path, {{"gold", 500}, {"currentCharLevel", 1}, {"fuel", 0}});
        // The kill has to end a whole process without any cleanup, so the purchase runs in a child
        // and the parent inspects the file afterwards.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SqliteStore store(path);
            {
                StoreBatch purchase(&store);
                store.setInt("gold", 200);
                store.setInt("currentCharLevel", 2);
                // Armed after the store has opened and two values are set. As the batch holds its
                // values back, the counted writes are those of the commit and not those of opening
                // the save.
                savefaults::killAtWrite(n);
                store.setInt("fuel", 100);
            }
            // _exit runs no destructors, so the store is never closed properly and the file and
            // journal stay as the commit left them. It also keeps the child from running the rest
            // of the test program.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Only SIGKILL counts as the planned kill. A crash by another signal or a non-zero exit
        // fails the assertion below instead of passing for a completed purchase.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            completedAt = n;
        }
        const auto saved = savedInts(path);
        // A mixture such as gold 200 with level 1 matches neither `none` nor `all`, and that is
        // the half-made purchase this test rules out.
        const bool none = saved.at("gold") == 500 && saved.at("currentCharLevel") == 1 && saved.at("fuel") == 0;
        const bool all = saved.at("gold") == 200 && saved.at("currentCharLevel") == 2 && saved.at("fuel") == 100;
        EXPECT_TRUE(none || all) << "killed at write " << n << ": gold " << saved.at("gold") << ", level "
                                 << saved.at("currentCharLevel") << ", fuel " << saved.at("fuel");
        if (!killed) {
            EXPECT_TRUE(all) << "the batch that got through is saved";
        }
    }
    // A value of 1 would mean that no write was ever hit, and 0 that none of the 64 attempts got
    // through; both fail here.
    EXPECT_GT(completedAt, 1) << "the commit makes at least one write to kill at";
}

TEST(SaveFaults, AFailedCommitKeepsTheValuesInMemoryAndSavesThemOnceItWorksAgain) {
    FaultsOff faults;
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    LogCapture log;
    SqliteStore store(path);
    store.setInt("gold", 500);
    // Switched on only after the 500 is saved, so the file holds a known older value to compare
    // with.
    savefaults::failWrites(SQLITE_IOERR_WRITE);
    {
        StoreBatch purchase(&store);
        store.setInt("gold", 200);
        store.setInt("currentCharLevel", 2);
    }
    // Values are counted, not commits: the one failed batch held two of them.
    EXPECT_EQ(store.failedWrites(), 2);
    EXPECT_EQ(store.healthText(), "failing");
    EXPECT_EQ(store.healthNotice().rfind("Your progress could not be saved", 0), 0u) << store.healthNotice();
    EXPECT_TRUE(log.contains("kept in memory and tried again"));
    EXPECT_EQ(store.getInt("gold"), 200) << "the game reads back what it set";
    EXPECT_EQ(savedInts(path).at("gold"), 500) << "nothing of the failed batch is in the file";
    EXPECT_EQ(savedInts(path).count("currentCharLevel"), 0u);
    EXPECT_TRUE(store.needsRetry());
    // A retry that fails must leave the values pending, because the successful retry below still
    // has to write both.
    EXPECT_FALSE(store.retry()) << "still failing";

    savefaults::clear();
    // The values are not set again; retry() writes what the store kept in memory, and the file
    // then shows 200 and level 2 together.
    EXPECT_TRUE(store.retry());
    EXPECT_EQ(store.healthText(), "ok");
    EXPECT_EQ(savedInts(path).at("gold"), 200);
    EXPECT_EQ(savedInts(path).at("currentCharLevel"), 2);
}

TEST(SaveFaults, AFullDiskAtStartLeavesTheSaveInPlaceAndItIsWrittenOnceThereIsRoom) {
    FaultsOff faults;
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    writeSave(path, {{"gold", 410}, {"savedLevel", 5}});
    // The disk fills up before the store opens, so this covers the opening itself and not a later
    // write.
    savefaults::diskFull();
    LogCapture log;
    {
        SqliteStore store(path);
        // Unavailable means here that the save cannot be written, yet its values still show and
        // the run goes on from memory.
        EXPECT_EQ(store.health(), SqliteStore::Health::Unavailable) << store.healthText();
        EXPECT_FALSE(fs::exists(path + ".corrupt")) << "a full disk is no damage";
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_FALSE(log.contains("moved aside"));
        EXPECT_EQ(store.getInt("gold"), 410) << "the progress shows";
        EXPECT_EQ(store.getInt("savedLevel"), 5);
        EXPECT_NE(store.healthNotice().find("disk space"), std::string::npos) << store.healthNotice();
        store.setInt("gold", 420);  // played on from memory
        EXPECT_EQ(store.getInt("gold"), 420);
        EXPECT_FALSE(store.retry()) << "the disk is still full";
        EXPECT_EQ(store.health(), SqliteStore::Health::Unavailable);

        savefaults::clear();  // room again, later in the same run
        // The same store object recovers without being reopened, and the 420 set while the disk
        // was full goes to the file with it.
        EXPECT_TRUE(store.retry());
        EXPECT_EQ(store.health(), SqliteStore::Health::Ok);
        EXPECT_EQ(store.getInt("gold"), 420);
        // Set after the recovery, so the 6 read at the next start shows that ordinary writes reach
        // the file again.
        store.setInt("savedLevel", 6);
    }
    SqliteStore next(path);
    EXPECT_EQ(next.health(), SqliteStore::Health::Ok);
    EXPECT_EQ(next.getInt("gold"), 420);
    EXPECT_EQ(next.getInt("savedLevel"), 6);
}

TEST(SaveFaults, AFullDiskForTheWholeRunLeavesTheSaveForTheNextLaunch) {
    FaultsOff faults;
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    writeSave(path, {{"gold", 410}});
    savefaults::diskFull();
    {
        SqliteStore store(path);
        // This value lives in memory only and is lost when the store closes with the disk still
        // full. The next launch therefore reads 410, the last value that was saved.
        store.setInt("gold", 1);
    }
    savefaults::clear();
    SqliteStore next(path);
    EXPECT_EQ(next.health(), SqliteStore::Health::Ok);
    EXPECT_EQ(next.getInt("gold"), 410) << "the save is there at the next launch, not a first launch";
}

TEST(SaveFaults, OnlyProvenDamageMovesASaveAside) {
    FaultsOff faults;
    test::TempDir dir;
    struct Case {
        // Pairs a short name, used for the file and the failure message, with the SQLite result
        // code that writes will return.
        const char* name;
        int code;
    };
    // Write errors while the save opens: none of them says the file is damaged.
    for (const Case& c : {Case{"io", SQLITE_IOERR_WRITE}, Case{"full", SQLITE_FULL}, Case{"cantopen", SQLITE_CANTOPEN},
                          Case{"nomem", SQLITE_NOMEM}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".db");
        writeSave(path, {{"gold", 8}});
        // The order matters: the save is written first, then writes start to fail, and only then
        // does the store under test open it.
        savefaults::failWrites(c.code);
        SqliteStore store(path);
        EXPECT_FALSE(fs::exists(path + ".corrupt"));
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_EQ(store.getInt("gold"), 8);
        // Needed inside the loop, because the next case begins by writing a save of its own.
        savefaults::clear();
    }
}

TEST(SaveFaults, ALockTakenDuringPlayIsNotBlamedOnDiskSpace) {
    FaultsOff faults;
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    SqliteStore store(path);
    store.setInt("gold", 5);
    sqlite3* other = nullptr;
    // A second connection plays the other program. SQLite locks work between connections, so one
    // process is enough.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the COMMIT below, so the
    // store's next write finds the save busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES('other', 1)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    store.setInt("gold", 6);
    EXPECT_EQ(store.healthText(), "busy");
    const std::string notice = store.healthNotice();
    EXPECT_EQ(notice.rfind("Your progress could not be saved", 0), 0u) << notice;
    EXPECT_NE(notice.find("another program"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("disk space"), std::string::npos) << notice;
    // Ends the lock. The other program's row has its own key and does not touch gold, so the retry
    // can be checked by gold alone.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.retry());
    EXPECT_EQ(store.healthText(), "ok");
    EXPECT_EQ(savedInts(path).at("gold"), 6);
}

TEST(SaveFaults, AReadOnlyFolderWithAJournalButNoIndexShowsTheNewestProgress) {
    FaultsOff faults;
    test::TempDir dir;
    const std::string sub = dir.file("data");
    fs::create_directories(sub);
    const std::string path = sub + "/save.db";
    {
        // Older progress checkpointed into the file, newer progress only in the journal, and the
        // shared-memory index gone (as after a copy or a reboot).
        SqliteStore first(path);
        first.setInt("gold", 300);
        first.setInt("savedLevel", 4);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The truncating checkpoint moves the first values into the main file and empties the
        // journal. From here on the file says 300 and level 4, and what follows is found in the
        // journal alone.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        first.setInt("gold", 410);
        first.setInt("savedLevel", 5);
        // The save as it stands now, file and journal, kept past the close (which checkpoints).
        fs::copy_file(path, path + ".copy");
        // Both copies are made while the connections are open, because closing the last one would
        // merge the journal into the file and remove it.
        fs::copy_file(path + "-wal", path + ".copy-wal");
        sqlite3_close(db);
    }
    // Puts the copies in place of the properly closed save, so the next store finds an old file
    // with a newer journal beside it.
    fs::rename(path + ".copy", path);
    fs::rename(path + ".copy-wal", path + "-wal");
    fs::remove(path + "-shm");
    // These two checks guard the setup: with an empty journal or an index still present, the test
    // would not exercise the case in its name.
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    ASSERT_FALSE(fs::exists(path + "-shm"));

    // The fault layer refuses the writes, not file permissions, so this also holds for root, whom
    // permissions would not stop.
    savefaults::readOnlyFolder(sub);
    {
        SqliteStore store(path);
        EXPECT_EQ(store.health(), SqliteStore::Health::ReadOnly) << store.healthText();
        // The main file alone would give 300; 410 shows that the journal is read even though no
        // index can be created beside it.
        EXPECT_EQ(store.getInt("gold"), 410) << "the journal's newer progress shows";
        EXPECT_EQ(store.getInt("savedLevel"), 5);
        store.setInt("gold", 420);
        EXPECT_EQ(store.getInt("gold"), 420) << "the run goes on from memory";
        EXPECT_GT(store.failedWrites(), 0);
        EXPECT_FALSE(store.healthNotice().empty());
    }
    savefaults::clear();
    EXPECT_TRUE(fs::exists(path + "-wal")) << "the journal is left as it was";
    SqliteStore later(path);
    // The 420 was never written, so a later start in a writable folder finds 410 again.
    EXPECT_EQ(later.getInt("gold"), 410);
}

TEST(SaveFaults, ADamagedJournalSaysThatLaterProgressWasLost) {
    test::TempDir dir;
    const std::string live = dir.file("live.db");
    const std::string path = dir.file("save.db");
    SqliteStore writer(live);
    sqlite3* db = nullptr;
    sqlite3_open(live.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    writer.setInt("gold", 100);
    // Marks where the first commit ends in the journal, and so where the frame of the second one
    // begins.
    const auto walAfterFirst = fs::file_size(live + "-wal");
    writer.setInt("gold", 200);
    writer.setInt("gold", 300);
    // The save as a phone would leave it, with a flipped byte in the middle of the journal:
    // the page of the second commit.
    fs::copy_file(live, path);
    fs::copy_file(live + "-wal", path + "-wal");
    sqlite3_close(db);
    {
        std::fstream wal(path + "-wal", std::ios::in | std::ios::out | std::ios::binary);
        // A journal frame is a 24-byte header followed by the page, so this lands 100 bytes into
        // the page of the second commit, and its checksum no longer matches.
        wal.seekp(static_cast<std::streamoff>(walAfterFirst + 24 + 100));
        wal.put('\x5a');
    }
    LogCapture log;
    SqliteStore store(path);
    EXPECT_EQ(store.healthText(), "wal-damaged");
    EXPECT_NE(store.healthNotice().find("could not be read"), std::string::npos) << store.healthNotice();
    EXPECT_TRUE(log.contains("is damaged"));
    // SQLite stops at the first frame whose checksum fails, and later checksums build on earlier
    // ones. So 200 is unreadable and the intact 300 behind it is lost too, which leaves 100.
    EXPECT_EQ(store.getInt("gold"), 100) << "the newest data that can be read";
    EXPECT_FALSE(store.damagedJournalPath().empty());
    EXPECT_TRUE(fs::exists(store.damagedJournalPath())) << "a copy of the damaged journal is kept";
    EXPECT_FALSE(fs::exists(path + ".corrupt")) << "the file itself is fine";
    store.setInt("gold", 150);
    // Opened while the first store is still alive, so the 150 must already be on disk and the
    // damaged journal already dealt with.
    SqliteStore next(path);
    EXPECT_EQ(next.healthText(), "ok") << "told once: the next start finds a sound journal";
    EXPECT_EQ(next.getInt("gold"), 150);
}

TEST(SaveFaults, AHealthyJournalIsNotCalledDamaged) {
    test::TempDir dir;
    const std::string live = dir.file("live.db");
    const std::string path = dir.file("save.db");
    SqliteStore writer(live);
    // Twenty separate commits give the journal many sound frames ahead of the one that is cut.
    for (int i = 0; i < 20; ++i) writer.setInt("gold", i);
    fs::copy_file(live, path);
    fs::copy_file(live + "-wal", path + "-wal");
    {
        // A last frame torn by a kill drops nothing anyone was promised.
        const auto size = fs::file_size(path + "-wal");
        // A frame is longer than 100 bytes, since SQLite pages have at least 512, so the cut
        // reaches only the last one. No whole frame follows the break, unlike in the damaged
        // journal of the test before.
        fs::resize_file(path + "-wal", size - 100);
    }
    SqliteStore store(path);
    EXPECT_EQ(store.healthText(), "ok");
    EXPECT_TRUE(store.damagedJournalPath().empty());
}

TEST(SaveFaults, AFailedSaveIsToldToThePlayerEvenAsRoot) {
    FaultsOff faults;
    test::TempDir dir;
    PlatformServices services(BuildSettings{}, dir.file("data"), true);
    ASSERT_EQ(services.store->healthText(), "ok");
    services.tick(1.0);
    // Checked before the fault is set, so the notice expected later must come from the failed save
    // and not from the start.
    EXPECT_FALSE(services.notifications->notice().shown());
    savefaults::diskFull();
    services.store->setInt("gold", 5);
    // The failed write alone is not expected to show anything; the services notice the store's
    // state on their next tick.
    services.tick(1.0);
    ASSERT_TRUE(services.notifications->notice().shown()) << "the player is told";
    EXPECT_EQ(services.notifications->notice().title(), PlatformServices::kSaveNoticeTitle);
    EXPECT_EQ(services.notifications->notice().text().rfind("Your progress could not be saved", 0), 0u)
        << services.notifications->notice().text();
    // The first notice is put away so that the one seen after the recovery has to be new.
    services.notifications->notice().dismiss();

    savefaults::clear();
    // A single tick of the full retry interval is enough to make the services try the save again,
    // with no direct call to retry().
    services.tick(SqliteStore::kRetrySeconds);
    EXPECT_EQ(services.store->healthText(), "ok");
    ASSERT_TRUE(services.notifications->notice().shown());
    EXPECT_EQ(services.notifications->notice().text(), PlatformServices::kSavedAgainNotice);
}

} // namespace
} // namespace zumbrel
