// The saved records write and read exactly the keys and types the game saved before they
// existed: saves on players' phones hold these, so a renamed key or a changed type is lost data.

#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "game/core/GameServices.h"
#include "game/core/SavedRecords.h"
#include "platform/SqliteStore.h"

using namespace zumbrel;

namespace {

// Points the game's global store at an in-memory database owned by the fixture. GoogleTest builds
// a new fixture object for each test, so records written by one test are not there for the next.
// TearDown() runs before the member store is destroyed, so the globals are cleared while the store
// still exists.
class SavedRecordsTest : public testing::Test {
protected:
    void SetUp() override { GameServices::store = &store; }
    void TearDown() override { GameServices::clear(); }
    SqliteStore store{SqliteStore::kMemory};
};

} // namespace

TEST_F(SavedRecordsTest, EachIntegerRecordWritesItsOldKeyAsAnInteger) {
    struct Case {
        // A reference, so each row exercises the game's own record object and not a copy of it.
        const SavedInt& record;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {saved::interstitialsShown, "intcomp", 3},
        {saved::rewardsEarned, "rewardedcomp", 4},
        {saved::collectedFlags, "collectedFlags", 2},
        {saved::fuelCans, "bidon", 7},
        {saved::charLevel, "currentCharLevel", 12},
        {saved::noMoreBoosterShown, "nomoreboosterShown", 1},
        {saved::missionIndex, "currentMission", 5},
        {saved::missionRandomIndex, "currentMissionRandomIndex", 6},
        {saved::tournamentScore, "tournamentScore", 420},
        {saved::tournamentId, "tournamentId", 17},
        {saved::tournamentCarry, "tournamentCarry", 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.record.key(), c.key);
        c.record.write(c.value);
        const auto stored = store.get(c.key);
        // The two ASSERTs guard the lines after them: dereferencing an empty optional is
        // undefined, and std::get throws when the variant holds another type. A failure here ends
        // the whole test, so the remaining rows do not run.
        ASSERT_TRUE(stored.has_value());
        ASSERT_TRUE(std::holds_alternative<int64_t>(*stored)) << "saved as an integer";
        EXPECT_EQ(std::get<int64_t>(*stored), c.value);
        EXPECT_EQ(c.record.read(), c.value);
        EXPECT_EQ(c.record.stored(), c.value);
    }
    // The counters the policy clears at every start go with their keys.
    saved::interstitialsShown.remove();
    // remove() takes the key out instead of writing 0 under it; the 0 read afterwards is the
    // record's fallback.
    EXPECT_FALSE(store.has("intcomp"));
    EXPECT_EQ(saved::interstitialsShown.read(), 0);
}

TEST_F(SavedRecordsTest, TheFuelIsARealAndTheMissionAndEndDateAreTexts) {
    EXPECT_EQ(saved::currentFuel.key(), "currentFuel");
    // 62.5 is exact in binary, as float and as double, so plain equality works here without a
    // tolerance.
    saved::currentFuel.write(62.5);
    ASSERT_TRUE(store.getFloat("currentFuel").has_value()) << "saved as a real";
    EXPECT_EQ(*store.getFloat("currentFuel"), 62.5);
    EXPECT_EQ(saved::currentFuel.read(), 62.5f);

    EXPECT_EQ(saved::missionJson.key(), "currentMissionJson");
    // The fallback is the four-letter text null, which is valid JSON, and not an empty string.
    EXPECT_EQ(saved::missionJson.read(), "null") << "no mission saved yet";
    saved::missionJson.write(R"({"type":1})");
    EXPECT_EQ(store.getString("currentMissionJson"), R"({"type":1})");

    EXPECT_EQ(saved::tournamentEndDate.key(), "tournamentEndDate");
    EXPECT_EQ(saved::tournamentEndDate.read(), "15.12.2025 14:30");
    saved::tournamentEndDate.write("20.01.2027 18:00");
    EXPECT_EQ(store.getString("tournamentEndDate"), "20.01.2027 18:00");
}

TEST_F(SavedRecordsTest, ReadsKeepTheirOldRules) {
    struct Case {
        const char* what;
        // The type of each initializer picks the variant's alternative, which is why the integers
        // are spelled int64_t{...}.
        StoreValue stored;
        int expected;
    };
    // The character level is read within 1..1000 with 1 for nothing, leniently as before.
    const Case cases[] = {{"in range", int64_t{40}, 40},
                          {"below", int64_t{-3}, 1},
                          {"above", int64_t{5000}, 1000},
                          {"a real from an older build", 7.9, 7},
                          {"a number as text", std::string("12"), 12},
                          {"text that is no number", std::string("x"), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the raw value with the setter for its own type, going round the record's write(),
        // so the read meets values that the record itself would not have saved. Each row
        // overwrites the same key. The real 7.9 reads as 7, so it is truncated, not rounded; -3
        // and 5000 are pulled to the ends of the range.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int64_t>) store.setInt("currentCharLevel", v);
                else if constexpr (std::is_same_v<T, double>) store.setFloat("currentCharLevel", v);
                else store.setString("currentCharLevel", v);
            },
            c.stored);
        EXPECT_EQ(saved::charLevel.read(), c.expected);
    }
    // stored() is the strict read: an integer or nothing.
    store.setFloat("tournamentCarry", 3.0);
    // 3.0 is a whole number but was saved as a real, so the strict read gives nothing.
    EXPECT_FALSE(saved::tournamentCarry.stored().has_value());
}

TEST_F(SavedRecordsTest, WithoutAStoreReadsGiveTheFallbackAndWritesNothing) {
    // The member store lives on while the global pointer is null, so it can be asked afterwards
    // whether the write of 9 reached it.
    GameServices::store = nullptr;
    saved::charLevel.write(9);
    EXPECT_EQ(saved::charLevel.read(), 1);
    EXPECT_FALSE(saved::charLevel.stored().has_value());
    EXPECT_EQ(saved::missionJson.read(), "null");
    GameServices::store = &store;
    EXPECT_FALSE(store.has("currentCharLevel"));
}

// A record made at run time (a booster's, a skin's key) is the same kind of record.
TEST_F(SavedRecordsTest, ARecordWithABuiltKeyWritesThatKey) {
    // The key given to the constructor is used as it stands, with nothing added, so the store
    // finds the value under exactly that text.
    const SavedInt paid("paid-musta", 0, 0, 1000);
    paid.write(3);
    EXPECT_EQ(store.getInt("paid-musta"), 3);
    EXPECT_EQ(paid.read(), 3);
}
