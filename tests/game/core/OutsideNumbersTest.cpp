// Numbers from outside — remote values and the save — are bounded where they are used: in-range
// values pass as they are, out-of-range ones take the nearest sane bound; nothing overflows.

#include <climits>
#include <cstdint>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/GameFixture.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/flow/AutoPlayer.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/BuildingManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/online/TournamentManager.h"
#include "game/gameplay/ScoreManager.h"
#include "platform/RemoteConfig.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
// Tests here start with a running hub. One that calls relaunch() gets a newly built scene and has
// to run frames again itself before it reads the managers.
class OutsideNumbersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(0.5); // the hub's managers are in place
    }
};
} // namespace

// Each key has bounds of its own: playerlife is held to 0 to 10, enemyhealthadd to at most 100,
// and fuelPriceVal to 1 to 10,000,000, while hardOnePeriod is at least 1. A value inside its
// bounds, such as 90 for the price, comes back unchanged.
TEST_F(OutsideNumbersTest, RemoteNumbersTakeTheNearestSaneBound) {
    struct Case {
        const char* key;
        double value;
        int expected;
    };
    const Case cases[] = {
        {"fuelPriceVal", -1, 1},          {"fuelPriceVal", 90, 90},           {"fuelPriceVal", INT_MAX, 10'000'000},
        {"playerlife", -1, 0},            {"playerlife", INT_MAX, 10},        {"playerlife", 2, 2},
        {"intfreq", INT_MIN, 0},          {"intfreq", 30, 30},                {"enemyhealthadd", INT_MAX, 100},
        {"armorlvl5", -5, 0},             {"hardOnePeriod", 0, 1},            {"harderbigbosses", 7, 7},
    };
    for (const Case& c : cases) {
        services->remoteConfig->setFetchedAndActivated(c.key, RemoteValue(c.value));
        EXPECT_EQ(RemoteDataManager::getData(c.key), c.expected) << c.key << " = " << c.value;
    }
    // A replaced value also leaves a log line with the key, what arrived and what is used instead.
    EXPECT_TRUE(log.contains("Remote value fuelPriceVal = -1 is out of range; using 1"));
}

TEST_F(OutsideNumbersTest, SavedNumbersOutOfRangeLoadSane) {
    struct Case {
        const char* key;
        int64_t stored;
        // A pointer to member lets one table cover several fields of PermData; it is applied below
        // to the raw pointer from get().
        int PermData::*field;
        int expected;
    };
    const Case cases[] = {
        {"savedLevel", INT_MIN, &PermData::savedLevel, 1}, {"savedLevel", 0, &PermData::savedLevel, 1},
        {"savedLevel", -1, &PermData::savedLevel, 1},      {"savedLevel", 123456, &PermData::savedLevel, 9999},
        {"savedLevel", 12, &PermData::savedLevel, 12},     {"gold", int64_t{1} << 40, &PermData::gold, INT_MAX},
        {"hiscore", -3, &PermData::hiscore, 0},            {"sound", 5, &PermData::sound, 1},
    };
    for (const Case& c : cases) {
        services->store->setInt(c.key, c.stored);
        // init() reads the store into the existing component, so no relaunch is needed. The stored
        // gold of 2^40 does not fit an int and loads as INT_MAX, not as its low 32 bits.
        hub().permData->init();
        EXPECT_EQ(hub().permData.get()->*c.field, c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(OutsideNumbersTest, GoldArithmeticNeverWraps) {
    // Brings gold to exactly INT_MAX whatever it was, as long as it was not negative; below zero
    // this subtraction would itself overflow.
    hub().permData->increaseAndSaveGold(INT_MAX - hub().permData->gold);
    hub().permData->increaseAndSaveGold(INT_MAX);
    EXPECT_EQ(hub().permData->gold, INT_MAX);
    // -INT_MIN does not fit an int, so negating the amount to turn taking into giving would
    // overflow. Gold is already at the top and has to stay there.
    hub().goldManager->decreaseGold(INT_MIN);
    EXPECT_EQ(hub().permData->gold, INT_MAX) << "taking INT_MIN gives, it cannot overflow";
    // The first call gives INT_MAX + INT_MIN = -1, which still fits. The second would go below
    // INT_MIN and is held there.
    hub().permData->increaseAndSaveGold(INT_MIN);
    hub().permData->increaseAndSaveGold(INT_MIN);
    EXPECT_EQ(hub().permData->gold, INT_MIN);
}

namespace {
// A game started with one remote value at an extreme, then played a few seconds by the auto
// player: the sanitizer build reports any overflow on the way.
class ExtremeRemoteTest : public GameFixture {
protected:
    void beforeScene() override {
        // The key is empty during the fixture's own first launch, which therefore gets no value
        // from here; relaunch() applies the pair the test has set by then.
        if (!key_.empty()) services->remoteConfig->setFetchedAndActivated(key_, RemoteValue(value_));
    }
    std::string key_;
    double value_ = 0;
};
} // namespace

TEST_F(ExtremeRemoteTest, ExtremeRemoteValuesPlaySanely) {
    runner->runSeconds(5); // past the first launch's tutorial
    // Six keys with three values each make 18 relaunches, each with one extreme value passed
    // through this fixture; the trace names the pair when a check fails.
    for (const char* key : {"playerlife", "enemyhealthadd", "fuelPriceVal", "intfreq", "hardOnePeriod", "earnedGoldUnit"})
        for (double value : {double(INT_MIN), -1.0, double(INT_MAX)}) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
            key_ = key;
            value_ = value;
            relaunch();
            runner->runSeconds(6);
            // Starts play through the registry, by the name a bound button uses. It has to
            // succeed, since the checks below would prove little about a game still in its menu.
            ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
            // The auto player is switched on for a given scene, so this is repeated after every
            // relaunch.
            AutoPlayer::setEnabled(*scene, true);
            runner->runSeconds(4);
            const int life = hub().playerControl()->life;
            EXPECT_GE(life, 0);
            EXPECT_LE(life, 12);
            EXPECT_GE(hub().upgradeManager->fuelPrice, 0);
        }
}

TEST_F(OutsideNumbersTest, HostileSavedValuesLoadWithinTheirRangesAndStayStoredUntilAValidWrite) {
    // What a damaged or hand-edited save may hold where an integer or a real belongs: wild
    // numbers, reals, texts. Each loads as the nearest sensible value; the stored one stays.
    struct Case {
        const char* key;
        StoreValue stored;
        double expected;
        bool keptAfterStart;
    };
    // Reals lose their fraction (410.9 loads as 410), texts are read as numbers if they can be
    // ("410" gives 410, "lots" gives 0), and then the field's range applies: "-7" for the fuel
    // becomes 0. Gold may be negative, but only down to -1,000,000.
    const Case cases[] = {
        {"gold", int64_t{INT64_MIN}, -1'000'000, true},
        {"gold", 410.0, 410, true},
        {"gold", 410.9, 410, true},
        {"gold", std::string("410"), 410, true},
        {"gold", std::string("lots"), 0, true},
        {"hiscore", int64_t{INT64_MAX}, INT_MAX, true},
        {"hiscore", -1e300, 0, true},
        {"currentCharLevel", int64_t{INT_MAX}, UpgradeManager::kMaxCharLevel, true},
        {"currentCharLevel", 3.0, 3, true},
        {"currentFuel", 1e308, UpgradeManager::kMaxFuel, false},
        {"currentFuel", int64_t{55}, 55, false},
        {"currentFuel", std::string("-7"), 0, false},
        {"bidon", int64_t{INT64_MAX}, UpgradeManager::kMaxFuelCans, true},
        {"collectedFlags", int64_t{-4}, 0, true},
        {"tournamentScore", 1e300, INT_MAX, true},
    };
    // Asks hub() anew on each call, because relaunch() replaces the objects. A double holds every
    // int exactly, so INT_MAX compares without loss. Any key not named here reads the tournament
    // score, so a new key in the table needs its own line.
    auto loaded = [&](const std::string& key) -> double {
        GlobalVariables& h = hub();
        if (key == "gold") return h.permData->gold;
        if (key == "hiscore") return h.permData->hiscore;
        if (key == "currentCharLevel") return h.upgradeManager->currentCharLevel;
        if (key == "currentFuel") return h.upgradeManager->currentFuel;
        if (key == "bidon") return h.upgradeManager->fuelCans;
        if (key == "collectedFlags") return h.buildingManager->collectedFlags;
        return h.tournamentManager->progress.tournamentScore;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears what the previous row and its run left behind. The new value has to be stored
        // before relaunch(), as the start is what loads it.
        services->store->removeAll();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Uses the setter that matches the type held, so the store gets an integer, a real
                // or a text as the row says and the loading code has to cope with that type.
                if constexpr (std::is_same_v<T, int64_t>) services->store->setInt(c.key, v);
                else if constexpr (std::is_same_v<T, double>) services->store->setFloat(c.key, v);
                else services->store->setString(c.key, v);
            },
            c.stored);
        relaunch();
        runner->runSeconds(1.0);
        EXPECT_EQ(loaded(c.key), c.expected);
        if (c.keptAfterStart) {
            // Variants are equal only if they hold the same type as well as the same value, so
            // writing the integer 410 over the text "410" would fail here too.
            EXPECT_EQ(services->store->get(c.key), c.stored) << "not overwritten unasked";
        }
    }
}

TEST_F(OutsideNumbersTest, ALevelWonAtTheTopScoreKeepsTheScoreAtTheTop) {
    // Both counters go into the store before relaunch(), so they arrive by the normal load.
    // Counting this launch would then take sessionStart one past INT_MAX, and winning with 5000
    // points would do the same to the score.
    services->store->setInt("hiscore", INT_MAX);
    services->store->setInt("sessionStart", INT_MAX);
    relaunch();
    runner->runSeconds(6);  // through the start-up, which counts the launch
    EXPECT_EQ(hub().permData->sessionStart, INT_MAX);
    ASSERT_EQ(hub().permData->hiscore, INT_MAX);
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
    runner->runSeconds(1);
    hub().permData->score = 5000;
    hub().runLevelEndAction();  // the level is won
    EXPECT_EQ(hub().permData->hiscore, INT_MAX);
    // The stored values are checked besides the field: a sum that wrapped only on its way to the
    // store would show up at the next start.
    EXPECT_EQ(services->store->getInt("hiscore"), INT_MAX);
    EXPECT_EQ(services->store->getInt("hiscore2"), INT_MAX);
}

// The counters are put at or near their top in memory and then raised once more. The tournament
// score has room for 1 and is given INT_MAX, so it must stop at INT_MAX; the fuel cans stop at
// their own lower limit, kMaxFuelCans.
TEST_F(OutsideNumbersTest, CountersAtTheirTopStayThere) {
    runner->runSeconds(1.0);
    UpgradeManager& up = *hub().upgradeManager;
    up.fuelCans = UpgradeManager::kMaxFuelCans;
    up.currentFuel = 50;
    up.addFuelCan(INT_MAX);
    EXPECT_EQ(up.fuelCans, UpgradeManager::kMaxFuelCans);
    hub().buildingManager->collectedFlags = INT_MAX;
    hub().buildingManager->increaseFlag();
    EXPECT_EQ(hub().buildingManager->collectedFlags, INT_MAX);
    hub().tournamentManager->progress.tournamentScore = INT_MAX - 1;
    hub().tournamentManager->progress.increaseScore(INT_MAX);
    EXPECT_EQ(hub().tournamentManager->progress.tournamentScore, INT_MAX);
    hub().permData->score = INT_MAX;
    hub().scoreManager->addAndupdateHiScore(INT_MAX);
    EXPECT_EQ(hub().permData->hiscore, INT_MAX);
}
