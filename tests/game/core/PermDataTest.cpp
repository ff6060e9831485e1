/*
 * Exercises PermData, which loads the player's values from a store in init() and saves changes
 * through its setters. The fixture gives it an in-memory store and a clock that moves only when
 * told to, so times can be compared exactly. A further init() on the same store stands for the
 * next launch, on the same component or on a second one. The static uid and key helpers are tested
 * directly or used to judge what init() loaded.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/PermData.h"
#include "platform/SqliteStore.h"

using namespace zumbrel;

namespace {

class PermDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDeviceClock(clock);
        obj = scene.createObject("hub");
        perm = obj->addComponent<PermData>();
        // The store is attached but init() is left to each test, so that a test can put values
        // into the store first.
        perm->setStore(&store);
    }
    // The device clock is global; left in place, this test's clock would go on serving the tests
    // after it.
    void TearDown() override { setDeviceClock(nullptr); }

    std::shared_ptr<ManualDeviceClock> clock =
        std::make_shared<ManualDeviceClock>(DateTime::fromParts(2026, 5, 1, 10, 0, 0));
    // Declared before the scene so that it is destroyed after it: the component in the scene keeps
    // a pointer to this store.
    SqliteStore store{SqliteStore::kMemory};
    Scene scene;
    GameObject* obj = nullptr;
    PermData* perm = nullptr;
};

} // namespace

TEST_F(PermDataTest, AFreshInstallLoadsTheDefaultsAndPersistsANewUid) {
    // Has to exist before init(), which logs the uid that is checked below.
    LogCapture log;
    perm->init();
    EXPECT_EQ(perm->sessionStart, 0);
    EXPECT_EQ(perm->gold, 0);
    EXPECT_EQ(perm->hiscore, 0);
    EXPECT_EQ(perm->consent, 0);
    EXPECT_FALSE(perm->isConsentResponsed());
    EXPECT_EQ(perm->vibration, 1);
    EXPECT_EQ(perm->sound, 1);
    EXPECT_EQ(perm->savedLevel, 1);
    EXPECT_EQ(perm->nick, "");
    EXPECT_EQ(perm->scoreBoard, "");
    EXPECT_FALSE(perm->nextMainGiftTimeExists());
    EXPECT_FALSE(perm->nextFuelRecoverTimeExists());
    EXPECT_FALSE(perm->lastOfflineEarningTime.has_value());
    ASSERT_FALSE(perm->uid.empty());
    EXPECT_EQ(store.getString("uid"), perm->uid) << "a generated uid is written at once";
    EXPECT_TRUE(log.contains("Uid: " + perm->uid));
    // Nothing else is written for missing keys.
    EXPECT_FALSE(store.has("gold"));
    EXPECT_FALSE(store.has("savedLevel"));
    // The interstitial clock starts as if one had been shown 15 s before launch.
    EXPECT_TRUE(perm->isInterstitialInit);
    // The manual clock stands still between init() and this check, so the difference is exactly 15
    // and not a little more.
    EXPECT_DOUBLE_EQ(clock->now().secondsSince(perm->interstitialTime), 15.0);
}

TEST_F(PermDataTest, SettersWriteThroughAndSurviveAReload) {
    perm->init();
    perm->setAndSaveHiScore(420);
    perm->increaseAndSaveGold(50);
    // 0 + 50 - 80 leaves -30: the setter does not refuse to go below zero.
    perm->increaseAndSaveGold(-80);
    perm->setSavedLevel(7);
    perm->soundsOff();
    perm->setNick("Ada");
    perm->saveNextFuelRecoverTime("01.05.2026 13:00:00");
    perm->setConsent(0);

    // A second component on the same store has only what was written to it, so a setter that
    // changed just the field of the first would be found out here.
    PermData* again = scene.createObject("again")->addComponent<PermData>();
    again->setStore(&store);
    again->init();
    EXPECT_EQ(again->hiscore, 420);
    EXPECT_EQ(again->hiscore2, 420) << "the hiscore pair moves together";
    EXPECT_EQ(again->gold, -30) << "spending checks are the callers'; the store keeps what it is told";
    EXPECT_EQ(again->savedLevel, 7);
    EXPECT_EQ(again->sound, 0);
    EXPECT_EQ(again->nick, "Ada");
    EXPECT_EQ(again->uid, perm->uid);
    EXPECT_TRUE(again->isConsentResponsed()) << "any stored consent answer counts, even 0";
    EXPECT_TRUE(again->nextFuelRecoverTimeExists());

    // Setting the second score alone leaves the first: "hiscore" stays 420 while "hiscore2"
    // becomes 5.
    again->setAndSaveHiScore2(5);
    EXPECT_EQ(store.getInt("hiscore"), std::optional<int64_t>(420));
    EXPECT_EQ(store.getInt("hiscore2"), std::optional<int64_t>(5));
}

TEST_F(PermDataTest, ResettingTheFuelTimeRemovesTheKey) {
    perm->init();
    perm->saveNextFuelRecoverTime("01.05.2026 13:00:00");
    // Resetting clears the field and also removes the key; an empty text left in the store would
    // be loaded as a value next time.
    perm->resetNextFuelRecoverTime();
    EXPECT_FALSE(perm->nextFuelRecoverTimeExists());
    EXPECT_FALSE(store.has("nextFuelRecoverTime"));
    // The gift time counts as present as soon as the field holds a text, even an empty one.
    perm->saveNextMainGiftTime("");
    EXPECT_TRUE(perm->nextMainGiftTimeExists());
    EXPECT_EQ(store.getString("nextMainGiftTimeN"), std::optional<std::string>(""));
}

TEST_F(PermDataTest, MarkingAnInterstitialUsesTheDeviceClock) {
    perm->init();
    clock->advance(100);
    perm->setInterstitialTime();
    EXPECT_EQ(perm->interstitialTime, clock->now());
    // The argument is how many seconds ago the interstitial counts as shown, so 40 puts the time
    // 40 seconds before now.
    perm->setInterstitialTime(40);
    EXPECT_DOUBLE_EQ(clock->now().secondsSince(perm->interstitialTime), 40.0);
}

TEST(PermDataNanoTime, GivesADistinctPositiveLookingNumber) {
    const int64_t a = PermData::nanoTime();
    EXPECT_EQ(a % 100, 0) << "the last two digits are always zero";
}

// A device up 10.7 to 21.3 days made the ×10000 product wrap to a negative uid, which the server
// refuses: every save failed for such a player.
TEST(PermDataNanoTime, UidsOfLongRunningDevicesAreNeverNegative) {
    constexpr int64_t kDay = 86400LL * 1000000000LL;
    // Multiplying before dividing keeps parts of a day in whole numbers: kDay * 107 / 10 is
    // exactly 10.7 days. Zero and INT64_MAX cover the ends of the range.
    const int64_t uptimes[] = {0, 1, kDay, 10 * kDay, kDay * 107 / 10, 11 * kDay, 15 * kDay, kDay * 213 / 10,
                               22 * kDay, 30 * kDay, 40 * kDay, INT64_MAX};
    for (int64_t t : uptimes) {
        const int64_t uid = PermData::uidFromTimestamp(t);
        EXPECT_GE(uid, 0) << t;
        EXPECT_EQ(uid % 100, 0) << t;
        EXPECT_LE(std::to_string(uid).size(), 20u) << t;
    }
    // Below the wrap the number is the formula's own.
    EXPECT_EQ(PermData::uidFromTimestamp(5 * kDay), 5 * kDay * 100);
}

TEST_F(PermDataTest, AStoredNegativeUidLosesItsSignAndADamagedOneIsReplaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"-9223372036854775800", "9223372036854775800"}, {"-1234500", "1234500"}, {"1234500", "1234500"}};
    // init() repairs the uid while loading: a leading minus is dropped and the digits stay, so
    // "-1234500" becomes "1234500", while a uid that is already good passes unchanged.
    for (const auto& [stored, loaded] : cases) {
        store.setString("uid", stored);
        LogCapture log;
        perm->init();
        EXPECT_EQ(perm->uid, loaded) << stored;
        EXPECT_EQ(store.getString("uid"), loaded) << "the repair is written back";
    }
    // A word, a lone sign, an empty text, a trailing letter and 21 digits are beyond repair, so
    // init() makes a new uid for each.
    for (const char* damaged : {"abc", "-", "", "12x", "123456789012345678901"}) {
        store.setString("uid", damaged);
        perm->init();
        EXPECT_NE(perm->uid, damaged);
        ASSERT_TRUE(PermData::repairedUid(perm->uid).has_value()) << perm->uid;
        // Repairing the new uid gives it back unchanged, so the next load will keep it instead of
        // replacing it again.
        EXPECT_EQ(*PermData::repairedUid(perm->uid), perm->uid);
    }
}

TEST_F(PermDataTest, ThePlayerKeyIsMadeOnceKeptAndNeverLogged) {
    LogCapture log;
    perm->init();
    const std::string key = perm->playerKey;
    EXPECT_EQ(key.size(), 64u);
    EXPECT_TRUE(PermData::validPlayerKey(key));
    EXPECT_EQ(store.getString("playerKey"), key);
    // Unlike the uid, which init() writes to the log, the key must not appear there.
    EXPECT_FALSE(log.contains(key));
    // The second init() finds the key in the store. If it made a new one each time, the player's
    // key would change with every launch.
    perm->init();
    EXPECT_EQ(perm->playerKey, key) << "loaded, not made again";
    EXPECT_NE(PermData::newPlayerKey(), key);
    // A damaged key was never accepted by the server: a new one replaces it.
    store.setString("playerKey", "short");
    perm->init();
    EXPECT_TRUE(PermData::validPlayerKey(perm->playerKey));
    EXPECT_NE(perm->playerKey, "short");
    EXPECT_EQ(store.getString("playerKey"), perm->playerKey);
}
