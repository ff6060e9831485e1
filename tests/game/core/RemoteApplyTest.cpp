#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/gameplay/ArmorManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/TreasureManager.h"
#include "game/online/TournamentManager.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// Remote values set before the scene is built, as if an earlier run had activated them.
class RemoteApplyTest : public GameFixture {
protected:
    void beforeScene() override {
        for (const auto& [key, value] : values) services->remoteConfig->setFetchedAndActivated(key, value);
    }
    std::vector<std::pair<std::string, RemoteValue>> values;
};

class HalfFuelTest : public RemoteApplyTest {
protected:
    void beforeScene() override {
        // The list must be filled before the base beforeScene runs, since that is what copies it
        // into the remote config.
        values = {{"halffuel", 1}, {"fuelPriceVal", 90}, {"revive", 1}, {"failbooster", 0}};
        RemoteApplyTest::beforeScene();
    }
};

} // namespace

TEST_F(HalfFuelTest, FuelPriceValStillWinsAndFlagsFollowTheirKeys) {
    runner->runSeconds(5);
    EXPECT_EQ(hub().upgradeManager->fuelPrice, 90);
    EXPECT_TRUE(hub().reviveOn);
    // With failbooster at 0 the two retry panels stay different objects; with its default they are
    // the same one.
    EXPECT_NE(hub().retryPanel.get(), hub().retryPanel2.get());
}

TEST_F(RemoteApplyTest, AFailingGuardedStepSkipsOnlyItsOwnRest) {
    runner->runSeconds(0.5);
    // Armor prices: make the manager refuse the fifth one; the rest of the sequence still runs.
    hub().armorManager->armorPrices.resize(4);
    services->remoteConfig->setFetchedAndActivated("carklevelfreq", 9);
    hub().afterWaitProcesses();
    EXPECT_EQ(hub().armorManager->armorPrices[3], 600);
    EXPECT_EQ(hub().wheelLevelFreqVal, 9) << "the step after the guarded one ran";
    EXPECT_TRUE(log.contains("armor index 4"));
}

TEST_F(RemoteApplyTest, AMissingManagerCostsOnlyItsOwnValues) {
    runner->runSeconds(0.5);
    services->remoteConfig->setFetchedAndActivated("carklevelfreq", 9);
    services->remoteConfig->setFetchedAndActivated("offlineearningsminutes", 77);
    services->remoteConfig->setFetchedAndActivated("tournamentlevel", 31);
    // Without the treasure manager its step fails; the steps before and after it still apply
    // their values (each manager takes its own under a guard of its own).
    hub().treasureManager = nullptr;
    hub().playerLife = 123;
    hub().afterWaitProcesses();
    EXPECT_EQ(hub().wheelLevelFreqVal, 9);
    EXPECT_NE(hub().playerLife, 123);
    EXPECT_EQ(hub().tournamentManager->lockedText->getComponent<Text>()->getText(), "UNLOCK \nLVL 31")
        << "a manager after the failing one took its values";
    EXPECT_EQ(hub().offlineearningsminutes, 77) << "the offline-earnings step ran too";
    EXPECT_TRUE(log.contains("remote values: treasure"));
    EXPECT_TRUE(log.contains("offlineearningsminutes-> 77"));
}

TEST_F(RemoteApplyTest, RemoteInitAfterASuccessfulFetchStartsNothing) {
    runner->step();
    hub().remoteConfigStartup->fetchedOK = true;
    hub().remoteConfigStartup->remoteInit();
    EXPECT_TRUE(log.contains("***ALREADY FETCHED!"));
}

TEST_F(RemoteApplyTest, MenuFitsTheScreenShape) {
    struct Case {
        int w, h;
        bool eggsShown;
        float eggScale, tournamentScale;
    };
    // 0.62, 0.58 and 0.56 each belong to the branch they open.
    const Case cases[] = {{620, 1000, false, 1.0f, 0.82f},
                          {580, 1000, true, 0.8f, 0.85f},
                          {560, 1000, true, 0.85f, 0.96f},
                          {500, 1000, true, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        relaunch();
        // The size has to be in place before the half second in which the new scene fits its menu.
        Input::setScreenSize(c.w, c.h);
        runner->runSeconds(0.5);
        GameObject* eggs = scene->find("mainEggArea");
        EXPECT_EQ(eggs->activeSelf(), c.eggsShown) << c.w;
        EXPECT_FLOAT_EQ(eggs->localScale().x, c.eggScale) << c.w;
        EXPECT_FLOAT_EQ(scene->find("tournamentPanel")->localScale().x, c.tournamentScale) << c.w;
    }
    // The screen size is global input state, so the usual 540 by 960 is put back for the tests
    // that follow.
    Input::setScreenSize(540, 960);
}

namespace {

// The remote source is a file that only gets its values after start-up has read the keys, as a
// slow first fetch brings them.
class LateRemoteTest : public GameFixture {
protected:
    BuildSettings settings() override {
        BuildSettings s = offlineSettings();
        s.remoteConfigSource = (data.path() / "remote.json").string();
        return s;
    }
    void writeSource(const std::string& json) {
        std::ofstream out(data.path() / "remote.json");
        out << json;
    }
    // Fetches and runs frames until the fetch and its activation have been handled.
    void fetchNow() {
        RemoteConfigStartup& fb = *hub().remoteConfigStartup;
        fb.fetchCompleted = false;
        fb.fetchIt();
        for (int i = 0; i < 500 && !fb.fetchCompleted; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runner->step();
        }
        ASSERT_TRUE(fb.fetchCompleted);
        runner->step(3);
    }
};

} // namespace

TEST_F(LateRemoteTest, MissionsSwitchedByALateFetchChangeInTheSameSession) {
    runner->runSeconds(6);
    // Whatever start-up read (the shipped values or the code's default), the fetch flips it.
    const bool before = hub().missionsOn;
    ASSERT_EQ(hub().missionManager->missionButton->activeSelf(), before);
    writeSource(before ? R"({"missionsOn":0})" : R"({"missionsOn":1})");
    fetchNow();
    EXPECT_EQ(hub().missionsOn, !before);
    EXPECT_EQ(hub().missionManager->missionButton->activeSelf(), !before);
    EXPECT_TRUE(log.contains("missionsOn arrived"));
}
