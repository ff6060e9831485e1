// The game's requests against the real server over HTTP, on both stores.

#include "TestSupport.h"

#include "server/WireRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace zumbrel::server::test {
namespace {

using Json = nlohmann::ordered_json;

// 2026-12-20 was a Sunday; the default tournament ends that day at 20:00 UTC.
constexpr int64_t kSunday20 = 1797796800;

// Each case plays a short story of saves and reads through HTTP and then checks ranks, rows and
// members in the replies. SetUp opens the store for the test's backend and puts a server on top of
// it, with a clock that moves only when a test sets it. post() and get() send the request, check
// the status, keep the raw body in lastBody_ and return it parsed; save() and board() are short
// forms for the world board. Most checks use the parsed reply, while those on member order and
// compact writing need the raw text.
class ProtocolTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_ = openTestStore(GetParam(), dir_);
        // A skip in SetUp also keeps the test body from running, so no test meets the null server_
        // left here.
        if (!store_) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
        server_ = std::make_unique<RunningServer>(testConfig(), *store_, clock_);
    }

    // A wrong status is recorded but the body is still parsed, so replies to expected errors must
    // be JSON too; anything else makes parse throw and fails the test.
    Json post(const std::string& path, const std::string& body, int expect = 200) {
        auto res = server_->client().Post(("/api/basic/zumbrel/" + path).c_str(), body, "application/json");
        EXPECT_TRUE(res) << path;
        // EXPECT_TRUE does not leave the function, so this return is what prevents reading a
        // response that never came.
        if (!res) return {};
        EXPECT_EQ(res->status, expect) << path << " " << res->body;
        lastBody_ = res->body;
        return Json::parse(res->body);
    }
    Json get(const std::string& path, int expect = 200) {
        auto res = server_->client().Get(("/api/basic/zumbrel/" + path).c_str());
        EXPECT_TRUE(res) << path;
        if (!res) return {};
        EXPECT_EQ(res->status, expect) << path << " " << res->body;
        lastBody_ = res->body;
        return Json::parse(res->body);
    }
    Json save(const std::string& uid, const std::string& nick, int64_t score) {
        return post("save", scoreItemBody(uid, nick, score));
    }
    Json board(const std::string& uid) { return get("start/get/" + uid); }

    ScratchDir dir_;
    // One hour before the tournament's end, 19:00 UTC, so saves count for the tournament that ends
    // the same day until a test moves the clock.
    ManualServerClock clock_{kSunday20 - 3600};
    std::unique_ptr<ScoreStore> store_;
    // Declared after the clock and the store it works on, so it is destroyed before them.
    std::unique_ptr<RunningServer> server_;
    std::string lastBody_;
};

// The order of a board's rows by nick: other players' rows carry no uid.
std::vector<std::string> nicks(const Json& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r["nick"].get<std::string>());
    return out;
}

TEST_P(ProtocolTest, SaveThenBoardShowsTheRowWithItsRank) {
    save("11", "Ann", 300);
    save("22", "Bob", 500);
    const Json reply = save("33", "Cem", 400);
    EXPECT_EQ(reply["rank"], 2);

    const Json b = board("33");
    EXPECT_EQ(nicks(b["top10"]), (std::vector<std::string>{"Bob", "Cem", "Ann"}));
    EXPECT_EQ(b["rank"], 2);
    // The board has fewer players than the window of 11 rows, so `rest` is the whole board and
    // Cem's own row is at index 1.
    ASSERT_EQ(b["rest"].size(), 3u);
    EXPECT_EQ(b["rest"][1]["uid"], "33");
    EXPECT_EQ(b["rest"][1]["rank"], 2);
    EXPECT_EQ(b["rest"][1]["nick"], "Cem");
    EXPECT_EQ(b["rest"][1]["score"], 400);
    EXPECT_EQ(b["top10"][0]["rank"], 1);
    // The reply is the game's record, members in its order, compact.
    EXPECT_EQ(lastBody_.rfind("{\"top10\":[{\"rank\":1,\"id\":0,\"uid\":\"\",\"nick\":\"Bob\",\"appver\":", 0), 0u)
        << lastBody_;
    // Reading the body into the record and writing it back must give the same bytes, which catches
    // a member that is renamed, out of order or written in another form.
    const auto result = JsonRecord::read<ScoreResult>(lastBody_);
    EXPECT_EQ(JsonRecord::write(result), lastBody_);
    EXPECT_GT(result.tournamentId, 0);
    EXPECT_EQ(result.tournamentEndDate, "20.12.2026 20:00");
}

// The board shows the level each player last saved (it used to show 0 for everyone).
TEST_P(ProtocolTest, BoardRowsCarryTheSavedLevel) {
    post("save", scoreItemBody("11", "Ann", 300, 3));
    post("save", scoreItemBody("22", "Bob", 200, 7));
    Json b = board("22");
    EXPECT_EQ(b["top10"][0]["savedLevel"], 3);
    EXPECT_EQ(b["top10"][1]["savedLevel"], 7);
    EXPECT_EQ(b["rest"][1]["savedLevel"], 7);
    // A lower score is no new best, but the level is still taken.
    post("save", scoreItemBody("11", "Ann", 100, 4));
    EXPECT_EQ(board("11")["top10"][0]["savedLevel"], 4);
    // The level belongs to the player and not to one board: a level sent with a tournament save
    // shows on the world board too, where Bob's score stays 200.
    const Json t = post("savetrnmnt", scoreItemBody("22", "Bob", 50, 8));
    EXPECT_EQ(t["top10"][0]["savedLevel"], 8);
    EXPECT_EQ(board("22")["rest"][1]["savedLevel"], 8);
}

TEST_P(ProtocolTest, AnUnknownPlayerHasRankZeroAndNoRestRows) {
    save("11", "Ann", 300);
    const Json b = board("99");
    // Rank 0 stands for "not on this board", since real ranks start at 1; the top rows are sent
    // all the same.
    EXPECT_EQ(b["rank"], 0);
    EXPECT_TRUE(b["rest"].empty());
    EXPECT_EQ(b["top10"].size(), 1u);
}

TEST_P(ProtocolTest, ALowerScoreKeepsTheBestButTakesTheNick) {
    save("11", "Ann", 300);
    save("22", "Bob", 200);
    const Json reply = save("11", "Anna", 100);
    EXPECT_EQ(reply["rank"], 1);
    EXPECT_EQ(reply["top10"][0]["score"], 300);
    EXPECT_EQ(reply["top10"][0]["nick"], "Anna");
    // One point more than Ann's kept 300 is enough to pass her. Had her 100 replaced the best, Bob
    // would have led already with 200.
    save("22", "Bob", 301);
    EXPECT_EQ(board("11")["rank"], 2);
}

TEST_P(ProtocolTest, EqualScoresAreRankedByWhoReachedThemFirst) {
    save("11", "Ann", 100);
    save("22", "Bob", 100);
    save("33", "Cem", 50);
    save("33", "Cem", 100); // reaches 100 last
    save("11", "Ann", 100); // the same score again keeps Ann's place
    EXPECT_EQ(nicks(board("11")["top10"]), (std::vector<std::string>{"Ann", "Bob", "Cem"}));
    const Json b = board("33");
    EXPECT_EQ(b["rank"], 3);
    // A higher score goes above the whole group of equals and leaves the order within it as it
    // was.
    save("44", "Dan", 101);
    EXPECT_EQ(nicks(board("11")["top10"]), (std::vector<std::string>{"Dan", "Ann", "Bob", "Cem"}));
}

TEST_P(ProtocolTest, TheNickUpdateChangesTheNickOnly) {
    save("11", "Ann", 300);
    // The spaces around the nick are cut off and the one inside stays. The 0 in `score` must not
    // touch the stored 300.
    const Json reply = post("nickupdate", scoreItemBody("11", "  Queen Ann  ", 0));
    EXPECT_EQ(reply["rank"], 1);
    EXPECT_EQ(reply["top10"][0]["nick"], "Queen Ann");
    EXPECT_EQ(reply["top10"][0]["score"], 300);
    // A number in `score` is not a save.
    post("nickupdate", scoreItemBody("11", "Ann", 999));
    EXPECT_EQ(board("11")["top10"][0]["score"], 300);
    // A player the board does not know gets a nick but no row.
    const Json unknown = post("nickupdate", scoreItemBody("77", "Newbie", 0));
    EXPECT_EQ(unknown["rank"], 0);
    EXPECT_EQ(unknown["top10"].size(), 1u);
    // The first real save creates the row: 5 points rank below Ann's 300, hence index 1.
    EXPECT_EQ(save("77", "Newbie", 5)["rest"][1]["nick"], "Newbie");
}

TEST_P(ProtocolTest, StartDataCarriesTheServerClockAndConfiguredValues) {
    clock_.set(kSunday20 + 61);
    auto res = server_->client().Get("/api/basic/zumbrel/starter/data/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const auto data = JsonRecord::read<RemoteData>(res->body);
    // 61 seconds after 20:00 is 20:01:01; the text carries minutes only.
    EXPECT_EQ(data.systemTime, "20.12.2026 20:01");
    EXPECT_EQ(data.version, 1);
    EXPECT_EQ(data.adFreqInSec, 60);
    EXPECT_EQ(data.startAdLevel, 3);
    // With position 0, rfind can match only at the very start, so this is a prefix test on the
    // order of the members.
    EXPECT_EQ(res->body.rfind("{\"isPrivateAdsActive\":0,\"isCountDownActive\":0,\"systemTime\":", 0), 0u);

    auto health = server_->client().Get("/api/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(Json::parse(health->body)["status"], "ok");
}

TEST_P(ProtocolTest, TheTournamentIdGrowsAtTheEndAndTheNewBoardStartsEmpty) {
    const Json first = post("savetrnmnt", scoreItemBody("11", "Ann", 900));
    EXPECT_EQ(first["rank"], 1);
    post("savetrnmnt", scoreItemBody("22", "Bob", 700));
    // A tournament score never goes down within its tournament: a lower one changes nothing.
    const Json lower = post("savetrnmnt", scoreItemBody("11", "Ann", 600));
    EXPECT_EQ(nicks(lower["top10"]), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(lower["top10"][0]["score"], 900);
    // Only the step from this id to the next one is checked, so the test does not depend on where
    // the numbering starts.
    const int id = first["tournamentId"];
    EXPECT_EQ(first["tournamentEndDate"], "20.12.2026 20:00");
    // Tournament scores are not world scores.
    EXPECT_EQ(board("11")["rank"], 0);

    clock_.set(kSunday20); // a save at the end belongs to the next tournament
    const Json next = get("start/gettrnmnt/11");
    EXPECT_EQ(next["tournamentId"], id + 1);
    // The next end is exactly seven days later at the same hour.
    EXPECT_EQ(next["tournamentEndDate"], "27.12.2026 20:00");
    EXPECT_TRUE(next["top10"].empty());
    EXPECT_EQ(next["rank"], 0);

    // A score of 0 is still an entry: Bob gets a row and rank 1, and his 700 from the ended
    // tournament does not come along.
    const Json joined = post("savetrnmnt", scoreItemBody("22", "Bob", 0));
    EXPECT_EQ(joined["tournamentId"], id + 1);
    EXPECT_EQ(nicks(joined["top10"]), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(joined["rank"], 1);
}

TEST_P(ProtocolTest, RestHoldsTheRowsAroundAPlayerInTheMiddleOfAThousand) {
    std::vector<PlayerUpdate> players;
    for (int i = 1; i <= 1000; ++i) {
        std::string nick = "p";
        nick += std::to_string(i);
        // Scores run from 10 to 10000 without ties, so a player's rank is 1001 minus the uid.
        players.push_back({std::to_string(i), nick, "", i * 10, 1});
    }
    // Written straight to the store, which spares a thousand HTTP requests.
    store_->importPlayers(players);

    // uid 500 has score 5000: 500 players have more.
    Json b = board("500");
    EXPECT_EQ(b["rank"], 501);
    ASSERT_EQ(b["rest"].size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        // Five rows above the player, the own row and five below: ranks 496 to 506. Row i belongs
        // to uid 505 - i, so row 0 has 5050 points, row 5 has 5000 and row 10 has 4950.
        EXPECT_EQ(b["rest"][i]["rank"], 496 + static_cast<int>(i));
        EXPECT_EQ(b["rest"][i]["score"], (505 - static_cast<int>(i)) * 10);
    }
    EXPECT_EQ(b["rest"][5]["uid"], "500");
    ASSERT_EQ(b["top10"].size(), 10u);
    EXPECT_EQ(b["top10"][0]["nick"], "p1000");
    EXPECT_EQ(b["top10"][9]["rank"], 10);

    // At either end the window stays on the board and keeps its size.
    b = board("1000");
    // Nobody is above rank 1, so the window slides down to ranks 1 to 11; for the last player it
    // slides up to 990 to 1000.
    EXPECT_EQ(b["rest"].front()["rank"], 1);
    EXPECT_EQ(b["rest"].size(), 11u);
    b = board("1");
    EXPECT_EQ(b["rank"], 1000);
    EXPECT_EQ(b["rest"].back()["rank"], 1000);
    EXPECT_EQ(b["rest"].size(), 11u);
}

TEST_P(ProtocolTest, NicksAreStoredAsSentNotInterpreted) {
    // The quote would end an SQL string literal if the nick were pasted into a statement; the
    // double quote in the second nick would do the same in a quoted command and must also be
    // escaped in the JSON reply.
    const std::string nick = "'); DROP TABLE players;--";
    save("11", nick, 10);
    const std::string redisLike = "x\" EVAL 0 FLUSHALL";
    save("22", redisLike, 5);
    const Json b = board("11");
    EXPECT_EQ(b["top10"][0]["nick"], nick);
    EXPECT_EQ(b["top10"][1]["nick"], redisLike);
    // Letters of two bytes and an emoji of four in UTF-8 must come back unchanged. One point is
    // the lowest score, so the row is the third.
    save("33", "Ünïcødé 🎮", 1);
    EXPECT_EQ(board("33")["rest"][2]["nick"], "Ünïcødé 🎮");
}

// Every TEST_P above runs once per backend. The name function's result becomes part of the test
// name, so it must differ between backends and hold only characters that gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Stores, ProtocolTest, ::testing::Values(Backend::Sqlite, Backend::Redis),
                         [](const auto& param) { return std::string(backendName(param.param)); });

} // namespace
} // namespace zumbrel::server::test
