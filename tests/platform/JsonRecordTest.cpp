/*
 * Checks how records turn into JSON text and back, using ScoreItem and a local SampleBoard that
 * nests it. A record lists its members in one fields template, and JsonRecord calls that with its
 * own visitor to write or to read. Bad input of any tested kind ends in a JsonRecordError.
 */
#include "platform/JsonRecord.h"
#include "platform/ScoreRecords.h"

#include <gtest/gtest.h>

namespace zumbrel {
namespace {

// The score protocol's row record, and a board-shaped record with a member of every other
// kind the records support.
struct SampleBoard {
    std::vector<ScoreItem> top10;
    std::vector<ScoreItem> rest;
    int32_t rank = 0;
    int32_t tournamentId = 0;
    std::string tournamentEndDate;
    double ratio = 0;
    bool open = false;
    std::vector<int32_t> levels;

    // The visitor gets each member by reference, so the same list serves both directions. A member
    // left out here would be neither written nor read, and the order of the calls is the order in
    // the text.
    template <typename V>
    void fields(V& v) {
        v("top10", top10);
        v("rest", rest);
        v("rank", rank);
        v("tournamentId", tournamentId);
        v("tournamentEndDate", tournamentEndDate);
        v("ratio", ratio);
        v("open", open);
        v("levels", levels);
    }
};

TEST(JsonRecord, WritesAllMembersInDeclaredOrderCompactly) {
    ScoreItem item;
    item.uid = "1234";
    item.nick = "Ünal";
    item.diamond = "0";
    item.score = 77;
    item.savedLevel = 3;
    EXPECT_EQ(JsonRecord::write(item),
              "{\"rank\":0,\"id\":0,\"uid\":\"1234\",\"nick\":\"Ünal\",\"appver\":\"\","
              "\"diamond\":\"0\",\"score\":77,\"lastScore\":0,\"httpStatus\":0,\"resultCode\":0,"
              "\"savedLevel\":3}");
}

// A null list reads as empty, an absent number keeps its initial value, and unknown keys are
// skipped at the top level and inside nested records.
TEST(JsonRecord, ReadsNestedListsIgnoringUnknownAndDefaultingMissing) {
    const auto result = JsonRecord::read<SampleBoard>(
        R"({"unknown":{"deep":[1,2]},"top10":[{"rank":1,"nick":"a","extra":true},{"rank":2}],)"
        R"("rank":42,"tournamentEndDate":"05.03.2024 17:42","rest":null,"levels":[4,5]})");
    ASSERT_EQ(result.top10.size(), 2u);
    EXPECT_EQ(result.top10[0].rank, 1);
    EXPECT_EQ(result.top10[0].nick, "a");
    EXPECT_EQ(result.top10[1].nick, "");
    EXPECT_TRUE(result.rest.empty());
    EXPECT_EQ(result.rank, 42);
    EXPECT_EQ(result.tournamentId, 0);
    EXPECT_EQ(result.tournamentEndDate, "05.03.2024 17:42");
    EXPECT_EQ(result.levels, (std::vector<int32_t>{4, 5}));
}

TEST(JsonRecord, RoundTripsThroughText) {
    SampleBoard board;
    board.top10.resize(2);
    board.top10[1].nick = "two";
    // This is 2^53 + 1, which a double cannot hold. If ids passed through a double, it would come
    // back as 9007199254740992.
    board.top10[1].id = 9007199254740993LL;
    board.ratio = 0.125;
    board.open = true;
    const auto back = JsonRecord::read<SampleBoard>(JsonRecord::write(board));
    EXPECT_EQ(JsonRecord::write(back), JsonRecord::write(board));
    EXPECT_EQ(back.top10[1].id, 9007199254740993LL);
}

// Truncation goes toward zero, so -2.9 gives -2 where rounding down would give -3.
TEST(JsonRecord, FractionalNumberForAnIntegerIsTruncated) {
    EXPECT_EQ(JsonRecord::read<ScoreItem>(R"({"score":2.9})").score, 2);
    EXPECT_EQ(JsonRecord::read<ScoreItem>(R"({"score":-2.9})").score, -2);
}

TEST(JsonRecord, BadTextThrowsARecordError) {
    const char* cases[] = {
        "",
        "{\"rank\":",
        "not json",
        "[1,2]",                      // not an object
        "{\"rank\":\"first\"}",       // text for a number
        "{\"top10\":[{\"nick\":5}]}", // number for a text
        "{\"top10\":{}}",             // object for a list
        "{\"top10\":[3]}",            // number for a record
        "{\"rank\":99999999999}",     // out of 32-bit range
    };
    for (const char* text : cases) {
        // Printing the text on failure tells which case of the table broke.
        EXPECT_THROW(JsonRecord::read<SampleBoard>(text), JsonRecordError) << text;
    }
}

} // namespace
} // namespace zumbrel
