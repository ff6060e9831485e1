// The pieces under the HTTP layer: the schedule, the request checks, the rank tree, the window
// around a player and the configuration.

#include "server/BoardJson.h"
#include "server/RankIndex.h"
#include "server/WireRecords.h"
#include "server/ScoreRequest.h"
#include "server/ServerConfig.h"
#include "server/TournamentSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace zumbrel::server {
namespace {

// The anchor is 20807 whole days plus 72000 seconds after the epoch. Day 0 was a Thursday and
// 20807 leaves 3 when divided by 7, which gives the Sunday.
constexpr int64_t kSunday20 = 1797796800; // 20.12.2026 20:00 UTC, a Sunday

// A period includes its first second and excludes its end: kSunday20 - 1 is still in the old
// period, kSunday20 opens the next, and the second exactly seven days earlier already has the old
// period's id.
TEST(TournamentScheduleTest, EndsWeeklyOnSundayAt20AndCountsUp) {
    TournamentSchedule weekly({});
    const auto before = weekly.at(kSunday20 - 1);
    const auto at = weekly.at(kSunday20);
    EXPECT_EQ(before.endSeconds, kSunday20);
    EXPECT_EQ(at.id, before.id + 1);
    EXPECT_EQ(at.endSeconds, kSunday20 + 7 * 86400);
    EXPECT_EQ(weekly.at(kSunday20 - 7 * 86400).id, before.id);
    EXPECT_EQ(formatServerTime(before.endSeconds), "20.12.2026 20:00");
    EXPECT_EQ(formatServerTime(at.endSeconds), "27.12.2026 20:00");
}

TEST(TournamentScheduleTest, FollowsAConfiguredDayAndTime) {
    // Daily at 06:30: the end after Sunday 20:00 is Monday 06:30.
    TournamentSchedule daily({.periodDays = 1, .endWeekday = 1, .endMinuteOfDay = 6 * 60 + 30});
    const auto p = daily.at(kSunday20);
    EXPECT_EQ(formatServerTime(p.endSeconds), "21.12.2026 06:30");
    // Asking again at endSeconds gives the next id, so the periods join without a gap at a
    // configured time too.
    EXPECT_EQ(daily.at(p.endSeconds).id, p.id + 1);
    // Weekday 5 is Friday and minute 0 is the start of that day, so this period ends four days and
    // four hours after kSunday20.
    TournamentSchedule friday({.periodDays = 7, .endWeekday = 5, .endMinuteOfDay = 0});
    EXPECT_EQ(formatServerTime(friday.at(kSunday20).endSeconds), "25.12.2026 00:00");
}

TEST(ScoreRequestTest, NicksAreTrimmedAndCountedInCharacters) {
    struct Case {
        std::string in;
        std::string out; // empty: refused
    };
    // Some literals are split in two because a hex escape takes every hex digit that follows:
    // "\xA0Ann" would read the A as part of the escape. Spaces are dropped at the ends but kept
    // inside, while a control character or malformed UTF-8 refuses the whole nick instead of being
    // stripped.
    const std::vector<Case> cases = {
        {"Ann", "Ann"},
        {"  Ann  ", "Ann"},
        {"\xC2\xA0" "Ann\xE3\x80\x80", "Ann"}, // no-break and ideographic spaces
        {"Ann Lee", "Ann Lee"},
        {"Ünïcødé", "Ünïcødé"},
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(33, 'a'), ""},
        {"", ""},
        {"   ", ""},
        {"a\tb", ""},
        {"a\x7F", ""},
        {"a\xC2\x85", ""},          // NEL, a C1 control
        {"a\xE2\x80\xAE" "b", ""},  // right-to-left override
        {"\xC3", ""},               // cut sequence
        {"\xC0\x80", ""},           // overlong NUL
        {"\xED\xA0\x80", ""},       // surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // An empty `out` can stand for a refusal because a nick with nothing left after trimming
        // is itself refused. The limit of 32 is inclusive: 32 letters pass, 33 throw.
        if (c.out.empty()) EXPECT_THROW(ScoreRequest::cleanNick(c.in, 32), BadRequest);
        else EXPECT_EQ(ScoreRequest::cleanNick(c.in, 32), c.out);
    }
}

TEST(ScoreRequestTest, UidsAreOneToTwentyDigits) {
    // The 20-digit uid is larger than a signed 64-bit integer can hold, so uids have to stay text.
    for (const std::string ok : {"0", "1", "12345678901234567890"}) EXPECT_NO_THROW(ScoreRequest::checkUid(ok)) << ok;
    // Unlike nicks, uids are not trimmed, so "1 " is refused. The full-width digit shows that
    // ASCII digits alone count.
    for (const std::string bad : {"", "123456789012345678901", "-1", "1 ", "１", "1e5", "12/3"})
        EXPECT_THROW(ScoreRequest::checkUid(bad), BadRequest) << bad;
}

TEST(ScoreRequestTest, TheGamesOwnBodyIsRead) {
    // Unknown keys such as "extra" are passed over, whatever their type, so a body with more
    // fields than the server reads is still accepted.
    const auto u = ScoreRequest::parse(
        R"({"rank":0,"id":0,"uid":"42","nick":"Zed","appver":"1.2","diamond":"0","score":77,"lastScore":0,"httpStatus":0,"resultCode":0,"savedLevel":9,"extra":[1]})",
        ScoreRequest::Kind::ScoreSave);
    EXPECT_EQ(u.uid, "42");
    EXPECT_EQ(u.nick, "Zed");
    EXPECT_EQ(u.appver, "1.2");
    EXPECT_EQ(u.score, 77);
    EXPECT_EQ(u.savedLevel, 9);
    // The largest 32-bit score must survive unchanged, and appver and savedLevel may be left out.
    EXPECT_EQ(ScoreRequest::parse(R"({"uid":"1","nick":"a","score":2147483647})", ScoreRequest::Kind::ScoreSave).score,
              2147483647);
    // Whether a score is required depends on the kind: the same body is refused as a tournament
    // save and accepted as a nick update.
    EXPECT_THROW(ScoreRequest::parse(R"({"uid":"1","nick":"a"})", ScoreRequest::Kind::TournamentSave), BadRequest);
    EXPECT_NO_THROW(ScoreRequest::parse(R"({"uid":"1","nick":"a"})", ScoreRequest::Kind::NickUpdate));
}

// The tree against a plain sort, on a seeded random stream of moves.
TEST(RankIndexTest, RanksAndRangesMatchASortedList) {
    // The standard fixes the output of mt19937 for a given seed, and the plain remainders below
    // keep it that way, so a failure repeats on every platform.
    std::mt19937 random(7);
    RankIndex index;
    std::map<std::string, RankKey> truth;
    // With 3000 puts spread over at most 400 uids, most of them move a player already in the tree,
    // which exercises removal as well as insertion.
    for (int64_t seq = 1; seq <= 3000; ++seq) {
        const std::string uid = std::to_string(random() % 400);
        // Fifty possible scores force many ties. The sequence number is unique, so it settles each
        // tie and the expected order has no ambiguity.
        const RankKey key{static_cast<int32_t>(random() % 50), seq};
        index.put(uid, key);
        truth[uid] = key;
    }
    // The key comes first in the pair, so the sort follows RankKey's own ordering; keys never
    // repeat, so the uid never decides.
    std::vector<std::pair<RankKey, std::string>> sorted;
    for (const auto& [uid, key] : truth) sorted.push_back({key, uid});
    std::sort(sorted.begin(), sorted.end());
    // Equal sizes show that a repeated put replaced the old entry instead of adding a second one.
    ASSERT_EQ(index.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(index.rankOf(sorted[i].second), static_cast<int64_t>(i + 1));
    // Ranks start at 1 and both ends are included, so 100 to 110 gives 11 rows and the first of
    // them is sorted[99].
    const auto rows = index.range(100, 110);
    ASSERT_EQ(rows.size(), 11u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rank, static_cast<int64_t>(100 + i));
        EXPECT_EQ(*rows[i].uid, sorted[99 + i].second);
    }
    // Rank 0 means the player is not on the board.
    EXPECT_EQ(index.rankOf("nobody"), 0);
    EXPECT_TRUE(index.range(static_cast<int64_t>(sorted.size()) + 1, sorted.size() + 5).empty());
}

TEST(WindowTest, StaysOnTheBoardAndHoldsThePlayer) {
    struct Case {
        int64_t rank, count;
        int size;
        int64_t first, last;
    };
    // A window near an edge slides instead of shrinking: rank 1 of 1000 gets 1 to 11. It shrinks
    // when the board is smaller than the window, as with 3 rows for a size of 11. An even size
    // puts the extra row above the player: rank 5 with size 4 gives 3 to 6.
    for (const auto& c : std::vector<Case>{{501, 1000, 11, 496, 506},
                                           {1, 1000, 11, 1, 11},
                                           {1000, 1000, 11, 990, 1000},
                                           {2, 3, 11, 1, 3},
                                           {5, 10, 4, 3, 6},
                                           {1, 1, 4, 1, 1}}) {
        const auto w = windowAround(c.rank, c.count, c.size);
        EXPECT_EQ(w.first, c.first) << c.rank << "/" << c.count;
        EXPECT_EQ(w.last, c.last) << c.rank << "/" << c.count;
    }
    // For rank 0, a player without a place, first lies beyond last, which reads as an empty range.
    EXPECT_GT(windowAround(0, 10, 11).first, windowAround(0, 10, 11).last);
}

TEST(ServerConfigTest, FileThenFlagsAndMistakesAreNamed) {
    ServerConfig c;
    // Friendly forms are converted while reading: "monday" becomes 1, "06:30" becomes minute 390,
    // and the redis address is split at the colon into host and port.
    applyConfigJson(R"({"port": 7000, "tournament": {"periodDays": 1, "endWeekday": "monday", "endTime": "06:30"},
                        "startData": {"version": 4, "adFreqInSec": 90, "startAdLevel": 2},
                        "limits": {"maxBodyBytes": 2048, "ratePerSecond": 5, "rateBurst": 10},
                        "boards": {"tournamentAround": 5}, "redis": "redis.internal:6380"})",
                    c);
    EXPECT_EQ(c.port, 7000);
    EXPECT_EQ(c.tournament.periodDays, 1);
    EXPECT_EQ(c.tournament.endWeekday, 1);
    EXPECT_EQ(c.tournament.endMinuteOfDay, 6 * 60 + 30);
    EXPECT_EQ(c.startData.adFreqInSec, 90);
    EXPECT_EQ(c.maxBodyBytes, 2048u);
    EXPECT_EQ(c.rateLimit.burst, 10);
    EXPECT_EQ(c.tournamentBoard.around, 5);
    EXPECT_EQ(c.redisHost, "redis.internal");
    EXPECT_EQ(c.redisPort, 6380);

    // Each entry breaks one rule: an unknown key, a wrong type, a port above 65535, an impossible
    // hour, a shortened weekday, an address without a port, a body limit that is too small, a top
    // level that is no object, and cut-off JSON.
    for (const char* bad : {R"({"prot": 1})", R"({"port": "6088"})", R"({"port": 70000})",
                            R"({"tournament": {"endTime": "25:00"}})", R"({"tournament": {"endWeekday": "Sun"}})",
                            R"({"redis": "nohost"})", R"({"limits": {"maxBodyBytes": 1}})", "[]", "{"}) {
        ServerConfig d;
        EXPECT_THROW(applyConfigJson(bad, d), ConfigError) << bad;
    }

    // The count passed below includes the program name, which is not read as a flag. Port 0 is a
    // valid setting, while 0 threads is refused.
    const char* argv[] = {"zumbrel-server", "--port", "0", "--bind", "0.0.0.0", "--threads", "8", "--db", "x.db"};
    const auto cli = parseCommandLine(9, argv);
    EXPECT_EQ(cli.config.port, 0);
    EXPECT_EQ(cli.config.bind, "0.0.0.0");
    EXPECT_EQ(cli.config.threads, 8);
    EXPECT_EQ(cli.config.dbPath, "x.db");
    const char* wrong[] = {"zumbrel-server", "--threads", "0"};
    EXPECT_THROW(parseCommandLine(3, wrong), ConfigError);
}

// The board reply is written by hand for speed; it must stay byte for byte what the game's own
// record writer gives for the same values, tricky nicks included.
TEST(BoardJsonTest, TheReplyIsTheGamesRecordByteForByte) {
    // The values sit at the edges of the format: characters that JSON must escape, multi-byte
    // text, control bytes, and numbers at 0 and the 32-bit maximum.
    const std::vector<BoardRowView> rows = {
        {1, "22", "Bob", 500, 3},
        {2, "33", "quote\" back\\slash /", 400, 0},
        {3, "44", "Ünïcødé 🎮", 2147483647, 2147483647},
        {4, "55", std::string_view("ctl\x01\x1f", 5), 0, 1},
    };
    BoardParts parts;
    auto top = std::make_shared<std::string>();
    ScoreResult expected;
    for (const auto& r : rows) {
        // The row is added without saying who will read it. Hiding the other uids is left to
        // writeBoardReply, which gets the reader's uid, so one top text can serve several readers.
        appendBoardRow(*top, r);
        ScoreItem item;
        item.rank = r.rank;
        // Only the reader's own row (rank 3 here) names its uid.
        item.uid = r.rank == 3 ? std::string(r.uid) : std::string();
        item.nick = r.nick;
        item.score = r.score;
        item.savedLevel = r.savedLevel;
        expected.top10.push_back(item);
    }
    parts.top = top;
    // The reader's row stands in both lists, so its uid has to appear in each of them.
    appendBoardRow(parts.around, rows[2]);
    expected.rest.push_back(expected.top10[2]);
    parts.rank = 3;
    expected.rank = 3;
    expected.httpStatus = 200;
    const TournamentPeriod period{2974, kSunday20};
    expected.tournamentId = period.id;
    expected.tournamentEndDate = formatServerTime(period.endSeconds);
    std::string out;
    writeBoardReply(out, parts, period, "44");
    EXPECT_EQ(out, JsonRecord::write(expected));
    // A reader not on the board sees no uid at all.
    std::string stranger;
    writeBoardReply(stranger, BoardParts{parts.top, "", 0}, period, "99");
    // The search includes the first digit of a uid because the key may still be written with an
    // empty value. The digits 4 and 2 cover rows "44" and "22".
    EXPECT_EQ(stranger.find("\"uid\":\"4"), std::string::npos) << stranger;
    EXPECT_EQ(stranger.find("\"uid\":\"2"), std::string::npos) << stranger;

    // Empty boards too.
    BoardParts empty;
    std::string none;
    // Neither rows nor a reader are given here, yet the period's id and end date must still be
    // written.
    writeBoardReply(none, empty, period);
    ScoreResult nothing;
    nothing.httpStatus = 200;
    nothing.tournamentId = period.id;
    nothing.tournamentEndDate = expected.tournamentEndDate;
    EXPECT_EQ(none, JsonRecord::write(nothing));
}

} // namespace
} // namespace zumbrel::server
