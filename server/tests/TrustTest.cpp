// Players own their rows, on both stores: a board shows no other player's uid, a write needs the
// player's key, a tournament score never goes down, and scores that play cannot reach are
// refused. Everything over real HTTP against a server on loopback.

#include "TestSupport.h"

#include "server/WriteGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace zumbrel::server::test {
namespace {

using Json = nlohmann::ordered_json;

// 2026-12-20 was a Sunday; the default tournament ends that day at 20:00 UTC.
constexpr int64_t kSunday20 = 1797796800;
const std::string kKeyA = "a-players-key-0000000000000000000000000000000";
const std::string kKeyB = "b-strangers-key-111111111111111111111111111111";

class TrustTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_ = openTestStore(GetParam(), dir_);
        if (!store_) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
        server_ = std::make_unique<RunningServer>(testConfig(), *store_, clock_);
    }

    // A write with `key` (none when empty) and optional extra headers; the reply's status and body.
    std::pair<int, std::string> write(const std::string& path, const std::string& body, const std::string& key,
                                      httplib::Headers extra = {}) {
        httplib::Client c("127.0.0.1", server_->port());
        httplib::Headers headers = std::move(extra);
        if (!key.empty()) headers.emplace(kPlayerKeyHeader, key);
        auto res = c.Post(("/api/basic/zumbrel/" + path).c_str(), headers, body, "application/json");
        EXPECT_TRUE(res) << path;
        return res ? std::make_pair(res->status, res->body) : std::make_pair(0, std::string());
    }
    Json read(const std::string& path) {
        httplib::Client c("127.0.0.1", server_->port());
        auto res = c.Get(("/api/basic/zumbrel/" + path).c_str());
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? Json::parse(res->body) : Json();
    }
    std::string rawRead(const std::string& path) {
        httplib::Client c("127.0.0.1", server_->port());
        auto res = c.Get(("/api/basic/zumbrel/" + path).c_str());
        return res ? res->body : std::string();
    }

    ScratchDir dir_;
    ManualServerClock clock_{kSunday20 - 3600};
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<RunningServer> server_;
};

// Every non-empty uid in a board reply.
std::set<std::string> uidsShown(const Json& board) {
    std::set<std::string> out;
    for (const char* part : {"top10", "rest"})
        for (const auto& row : board[part])
            if (!row["uid"].get<std::string>().empty()) out.insert(row["uid"].get<std::string>());
    return out;
}

TEST_P(TrustTest, AStrangersBoardReadCarriesNoOtherUid) {
    for (const auto& [uid, nick, score] : {std::tuple{"11", "Ann", 300}, {"22", "Bob", 500}, {"33", "Cem", 400}}) {
        ASSERT_EQ(write("save", scoreItemBody(uid, nick, score), kKeyA).first, 200);
        ASSERT_EQ(write("savetrnmnt", scoreItemBody(uid, nick, score), kKeyA).first, 200);
    }
    for (const char* path : {"start/get/", "start/gettrnmnt/"}) {
        const Json stranger = read(std::string(path) + "999");
        EXPECT_EQ(stranger["top10"].size(), 3u) << path;
        EXPECT_TRUE(uidsShown(stranger).empty()) << stranger.dump();
        // A player sees the own row, marked with the own uid, and nobody else's.
        const Json own = read(std::string(path) + "33");
        EXPECT_EQ(uidsShown(own), std::set<std::string>{"33"}) << own.dump();
        EXPECT_EQ(own["top10"][1]["uid"], "33");
        EXPECT_EQ(own["rest"][1]["uid"], "33");
        EXPECT_EQ(own["top10"][0]["uid"], "");
        EXPECT_EQ(own["top10"][0]["nick"], "Bob");
    }
    // Save replies too.
    const Json reply = Json::parse(write("save", scoreItemBody("11", "Ann", 301), kKeyA).second);
    EXPECT_EQ(uidsShown(reply), std::set<std::string>{"11"});
}

TEST_P(TrustTest, ARequestKnowingOnlyAnotherPlayersUidChangesNothingOfTheirs) {
    ASSERT_EQ(write("save", scoreItemBody("11", "Ann", 5000), kKeyA).first, 200);
    ASSERT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 5000), kKeyA).first, 200);
    const std::string worldBefore = rawRead("start/get/11");
    const std::string tournamentBefore = rawRead("start/gettrnmnt/11");

    struct Case {
        const char* path;
        std::string body;
    };
    const Case attacks[] = {{"nickupdate", scoreItemBody("11", "rude name", 0)},
                            {"savetrnmnt", scoreItemBody("11", "Ann", 0)},
                            {"save", scoreItemBody("11", "Ann", 2147483647)},
                            {"save", scoreItemBody("11", "rude name", 6000)}};
    for (const Case& a : attacks) {
        EXPECT_EQ(write(a.path, a.body, kKeyB).first, 403) << a.path << " with another key";
        const auto none = write(a.path, a.body, "");
        EXPECT_EQ(none.first, 401) << a.path << " without a key";
        EXPECT_EQ(Json::parse(none.second)["status"], 401);
        EXPECT_EQ(write(a.path, a.body, "short").first, 400) << a.path << " with a malformed key";
    }
    EXPECT_EQ(rawRead("start/get/11"), worldBefore);
    EXPECT_EQ(rawRead("start/gettrnmnt/11"), tournamentBefore);
    // The owner still can.
    EXPECT_EQ(write("nickupdate", scoreItemBody("11", "Anna", 0), kKeyA).first, 200);
    EXPECT_EQ(read("start/get/11")["top10"][0]["nick"], "Anna");
}

TEST_P(TrustTest, AnOldPlayerWithoutAKeyClaimsTheUidOnFirstUse) {
    store_->importPlayers({{"42", "Old", "", 700, 3}});
    EXPECT_EQ(write("save", scoreItemBody("42", "Old", 800), kKeyA).first, 200);
    EXPECT_EQ(write("save", scoreItemBody("42", "Old", 900), kKeyB).first, 403);
    EXPECT_EQ(read("start/get/42")["top10"][0]["score"], 800);
}

// Two first saves with different keys at once: exactly one key wins, for every caller.
TEST_P(TrustTest, AClaimIsDecidedOnce) {
    std::vector<std::thread> threads;
    std::vector<GuardRecord> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = store_->claimKey("77", hashPlayerKey("key-" + std::to_string(i))); });
    for (auto& t : threads) t.join();
    std::set<std::string> hashes;
    for (const auto& g : seen) hashes.insert(g.keyHash);
    EXPECT_EQ(hashes.size(), 1u);
    EXPECT_EQ(store_->claimKey("77", hashPlayerKey("other")).keyHash, *hashes.begin());
}

// A player's first save registers the key in the save's own commit: of saves racing for one
// new uid with different keys exactly one is stored and owns the uid, every other one changes
// nothing; saves with the same key all go in. Straight at the store, so that several of them
// land in one group commit.
TEST_P(TrustTest, RacingFirstSavesLeaveExactlyOneOwner) {
    constexpr int kRacers = 8;
    for (const bool sameKey : {false, true}) {
        const std::string uid = sameKey ? "78" : "77";
        std::vector<std::thread> threads;
        std::vector<int> outcome(kRacers, -1); // 1 stored, 0 KeyTaken
        std::atomic<bool> go{false};
        for (int i = 0; i < kRacers; ++i)
            threads.emplace_back([&, i] {
                PlayerUpdate u{uid, "Racer", "", 1000 + i, 1};
                u.claimKeyHash = hashPlayerKey(sameKey ? std::string("key-0") : "key-" + std::to_string(i));
                while (!go) std::this_thread::yield();
                try {
                    store_->saveBest(u);
                    outcome[i] = 1;
                } catch (const KeyTaken&) {
                    outcome[i] = 0;
                }
            });
        go = true;
        for (auto& t : threads) t.join();
        const int stored = static_cast<int>(std::count(outcome.begin(), outcome.end(), 1));
        EXPECT_EQ(std::count(outcome.begin(), outcome.end(), 0) + stored, kRacers);
        const Board board = store_->board(kWorldBoard, uid, {});
        ASSERT_GT(board.rank, 0) << uid;
        int32_t score = -1;
        for (const BoardRow& row : board.around)
            if (row.uid == uid) score = row.score;
        if (sameKey) {
            EXPECT_EQ(stored, kRacers);
            EXPECT_EQ(score, 1000 + kRacers - 1);
            EXPECT_EQ(store_->guardRecord(uid).keyHash, hashPlayerKey("key-0"));
            continue;
        }
        ASSERT_EQ(stored, 1);
        const int winner = static_cast<int>(std::find(outcome.begin(), outcome.end(), 1) - outcome.begin());
        EXPECT_EQ(score, 1000 + winner) << "only the owner's save is on the board";
        EXPECT_EQ(store_->guardRecord(uid).keyHash, hashPlayerKey("key-" + std::to_string(winner)));
        // And it stays theirs.
        EXPECT_EQ(store_->claimKey(uid, hashPlayerKey("late")).keyHash, hashPlayerKey("key-" + std::to_string(winner)));
    }
}

// The same race over HTTP: two first saves for one uid with different keys at once get one 200
// and one 403, and the 200's key owns the uid afterwards.
TEST_P(TrustTest, TwoFirstSavesAtOnceGetOne200AndOne403) {
    for (int round = 0; round < 10; ++round) {
        const std::string uid = std::to_string(500 + round);
        std::atomic<bool> go{false};
        int status[2] = {0, 0};
        std::thread racers[2];
        for (int i = 0; i < 2; ++i)
            racers[i] = std::thread([&, i] {
                httplib::Client c("127.0.0.1", server_->port());
                httplib::Headers headers{{kPlayerKeyHeader, i == 0 ? kKeyA : kKeyB}};
                while (!go) std::this_thread::yield();
                auto res = c.Post("/api/basic/zumbrel/save", headers, scoreItemBody(uid, "Racer", 100 + i),
                                  "application/json");
                status[i] = res ? res->status : 0;
            });
        go = true;
        for (auto& t : racers) t.join();
        ASSERT_TRUE((status[0] == 200 && status[1] == 403) || (status[0] == 403 && status[1] == 200))
            << "round " << round << ": " << status[0] << " and " << status[1];
        const int winner = status[0] == 200 ? 0 : 1;
        int shown = -1;
        const Json board = read("start/get/" + uid);
        for (const auto& row : board["rest"])
            if (row["uid"] == uid) shown = row["score"];
        EXPECT_EQ(shown, 100 + winner) << "only the owner's save is on the board";
        EXPECT_EQ(write("save", scoreItemBody(uid, "Racer", 300), winner == 0 ? kKeyB : kKeyA).first, 403);
        EXPECT_EQ(write("save", scoreItemBody(uid, "Racer", 300), winner == 0 ? kKeyA : kKeyB).first, 200);
    }
}

TEST_P(TrustTest, ATournamentScoreNeverGoesDownWithinItsTournament) {
    ASSERT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 5000), kKeyA).first, 200);
    const Json after = Json::parse(write("savetrnmnt", scoreItemBody("11", "Ann", 0), kKeyA).second);
    EXPECT_EQ(after["top10"][0]["score"], 5000);
    EXPECT_EQ(after["rank"], 1);
    EXPECT_EQ(read("start/gettrnmnt/11")["top10"][0]["score"], 5000);
    // The next tournament starts from nothing.
    clock_.set(kSunday20 + 60);
    const Json next = Json::parse(write("savetrnmnt", scoreItemBody("11", "Ann", 0), kKeyA).second);
    EXPECT_EQ(next["top10"][0]["score"], 0);
}

// A race finished before the end whose save comes after it: named by its tournament's number,
// it is filed there for an hour after the end; later, or for an older tournament, 409.
TEST_P(TrustTest, ALateSaveGoesToTheTournamentItNamesForAnHour) {
    const Json first = Json::parse(write("savetrnmnt", scoreItemBody("11", "Ann", 1000), kKeyA).second);
    const int id = first["tournamentId"];
    clock_.set(kSunday20 + 600);
    const httplib::Headers old{{kTournamentHeader, std::to_string(id)}};
    const auto late = write("savetrnmnt", scoreItemBody("11", "Ann", 1800), kKeyA, old);
    ASSERT_EQ(late.first, 200) << late.second;
    const Json lateBoard = Json::parse(late.second);
    EXPECT_EQ(lateBoard["tournamentId"], id);
    EXPECT_EQ(lateBoard["tournamentEndDate"], "20.12.2026 20:00");
    EXPECT_EQ(lateBoard["top10"][0]["score"], 1800);
    // The running tournament has none of it.
    EXPECT_TRUE(read("start/gettrnmnt/11")["top10"].empty());
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 0), kKeyA,
                    {{kTournamentHeader, std::to_string(id + 1)}}).first,
              200);

    clock_.set(kSunday20 + 3600);
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 2400), kKeyA, old).first, 409);
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 2400), kKeyA,
                    {{kTournamentHeader, std::to_string(id - 1)}}).first,
              409);
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 2400), kKeyA,
                    {{kTournamentHeader, std::to_string(id + 5)}}).first,
              409);
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 2400), kKeyA, {{kTournamentHeader, "x1"}}).first, 400);
}

TEST_P(TrustTest, AScorePlayCannotReachIsRefusedAndChangesNothing) {
    const WriteGuardSettings limits;
    // Above the ceiling, even as a first save.
    const auto high = write("save", scoreItemBody("42", "Cheat", limits.maxScore + 1), kKeyA);
    EXPECT_EQ(high.first, 422);
    EXPECT_NE(Json::parse(high.second)["error"].get<std::string>().find("cannot reach"), std::string::npos);
    EXPECT_EQ(read("start/get/42")["rank"], 0);

    // Faster than play allows between two saves: 10 s after 100 points, at most
    // 100 + burst + 10 × rate.
    ASSERT_EQ(write("save", scoreItemBody("11", "Ann", 100), kKeyA).first, 200);
    clock_.advance(10);
    const int32_t most = 100 + limits.scoreBurst + static_cast<int32_t>(10 * limits.scorePerSecond);
    EXPECT_EQ(write("save", scoreItemBody("11", "Ann", most + 1), kKeyA).first, 422);
    EXPECT_EQ(read("start/get/11")["top10"][0]["score"], 100);
    EXPECT_EQ(write("save", scoreItemBody("11", "Ann", most), kKeyA).first, 200);
    // A save that does not grow is never refused for its pace.
    EXPECT_EQ(write("save", scoreItemBody("11", "Ann", 50), kKeyA).first, 200);

    // Tournament points count from the tournament's start for a first save, then from the last.
    const auto tooMany = write("savetrnmnt", scoreItemBody("11", "Ann", limits.maxTournamentScore + 1), kKeyA);
    EXPECT_EQ(tooMany.first, 422);
    ASSERT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", 10000), kKeyA).first, 200);
    clock_.advance(5);
    const int32_t race = 10000 + limits.tournamentBurst + static_cast<int32_t>(5 * limits.tournamentPerSecond);
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", race + 1), kKeyA).first, 422);
    EXPECT_EQ(write("savetrnmnt", scoreItemBody("11", "Ann", race), kKeyA).first, 200);
}

TEST_P(TrustTest, TheKeyIsNeverLoggedNorStoredInClear) {
    ASSERT_EQ(write("save", scoreItemBody("11", "Ann", 100), kKeyA).first, 200);
    ASSERT_EQ(write("save", scoreItemBody("11", "Ann", 100), kKeyB).first, 403);
    const std::string log = server_->log(2);
    EXPECT_EQ(log.find(kKeyA), std::string::npos);
    EXPECT_EQ(log.find(kKeyB), std::string::npos);
    EXPECT_EQ(store_->claimKey("11", "").keyHash, hashPlayerKey(kKeyA));
    EXPECT_EQ(hashPlayerKey(kKeyA).find(kKeyA), std::string::npos);
    if (GetParam() == Backend::Sqlite) {
        std::string all;
        for (const char* f : {"scores.db", "scores.db-wal"}) {
            std::ifstream in(dir_.file(f), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        EXPECT_FALSE(all.empty());
        EXPECT_EQ(all.find(kKeyA), std::string::npos);
        EXPECT_NE(all.find(hashPlayerKey(kKeyA)), std::string::npos) << "the hash is what is kept";
    }
}

TEST(WriteGuardUnits, HashesAreComparedWhole) {
    EXPECT_EQ(hashPlayerKey("abc").size(), 64u);
    EXPECT_NE(hashPlayerKey("abc"), hashPlayerKey("abd"));
    EXPECT_TRUE(sameHash(hashPlayerKey("abc"), hashPlayerKey("abc")));
    EXPECT_FALSE(sameHash(hashPlayerKey("abc"), hashPlayerKey("abd")));
    EXPECT_FALSE(sameHash("", ""));
    EXPECT_FALSE(sameHash(hashPlayerKey("abc"), hashPlayerKey("abc").substr(0, 63)));
}

INSTANTIATE_TEST_SUITE_P(Stores, TrustTest, ::testing::Values(Backend::Sqlite, Backend::Redis),
                         [](const auto& param) { return std::string(backendName(param.param)); });

} // namespace
} // namespace zumbrel::server::test
