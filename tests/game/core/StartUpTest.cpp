/*
 * Launches the game through the shared fixture, advances it with the runner and then compares the
 * hub's fields, the current screen, the store and the log with what a start should leave behind.
 * relaunch() starts the game again with the saved data kept, which is how the tests tell a first
 * launch from a later one. Most tests first run past the loading wait, because the screen and the
 * settings are settled by then. Others call the hub or RemoteDataManager directly, with values
 * they set themselves.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/menu/UpgradeManager.h"
#include "platform/SqliteStore.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

using StartUpTest = GameFixture;

// The two checks bracket the wait: after 3.8 s the loading screen is still up, and 0.4 s later, at
// about 4.2 s, the tutorial has replaced it. With no nick in the store, the start also saves the
// default one.
TEST_F(StartUpTest, FirstLaunchStartsTheTutorialAfterTheLoadingWait) {
    runner->step(2);
    EXPECT_EQ(currentScreen(*scene), "loading");
    EXPECT_EQ(hub().permData->sessionStart, 1);
    // The loading overlay stays for at least 4 s of wall-clock time after consent.
    runner->runSeconds(3.8);
    EXPECT_EQ(currentScreen(*scene), "loading");
    runner->runSeconds(0.4);
    EXPECT_EQ(currentScreen(*scene), "tutorial");
    EXPECT_TRUE(hub().tutorialManager->started);
    EXPECT_TRUE(shown("player"));
    EXPECT_FALSE(shown("preparing"));
    EXPECT_TRUE(log.contains("***Nick Yok. Player olarak isleniyor.."));
    EXPECT_EQ(services->store->getString("nick"), std::optional<std::string>("Player"));
}

TEST_F(StartUpTest, ALaterLaunchGoesToTheMenuWithTheSameUid) {
    runner->runSeconds(5);
    // A copy, so the later comparison uses the first launch's uid and not whatever the hub holds
    // after relaunch(). It must not be empty, since two empty uids would compare equal and prove
    // nothing.
    const std::string uid = hub().permData->uid;
    ASSERT_FALSE(uid.empty());
    relaunch();
    runner->runSeconds(5);
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_EQ(hub().permData->sessionStart, 2);
    EXPECT_EQ(hub().permData->uid, uid);
    EXPECT_TRUE(log.contains("***Nick player durumda. Degistirilebilir"));
    const auto state = gameState(*scene);
    EXPECT_EQ(state["sessionStart"], 2);
    EXPECT_EQ(state["savedLevel"], 1);
}

// The newcomer gives way and the first instance stays registered. The step after adding it lets
// the removal happen; then the whole object is gone from the scene, not just its component.
TEST_F(StartUpTest, ASecondHubDestroysItself) {
    runner->step();
    GlobalVariables* first = &hub();
    GameObject* extra = scene->createObject("hub2");
    extra->addComponent<GlobalVariables>();
    runner->step();
    EXPECT_EQ(GlobalVariables::instance, first);
    EXPECT_EQ(scene->find("hub2"), nullptr);
}

TEST_F(StartUpTest, RemoteDefaultsApplyWithoutANetwork) {
    runner->runSeconds(5);
    EXPECT_EQ(hub().permData->adFreqInSec, 30);
    EXPECT_EQ(hub().permData->startAdLevel, 2);
    EXPECT_EQ(hub().wheelLevelFreqVal, 5);
    EXPECT_EQ(hub().upgradeManager->fuelPrice, 90) << "fuelPriceVal overrides halffuel's price";
    EXPECT_EQ(hub().easylevels, "[1][2]");
    EXPECT_EQ(hub().playerLife, 2);
    EXPECT_TRUE(hub().startbuttonbarOn);
    EXPECT_TRUE(hub().comboOn);
    EXPECT_TRUE(hub().noArmorScreen) << "newmenu and newmenu2 default on";
    EXPECT_FALSE(hub().reviveOn);
    // Both references lead to the same object, so code that opens retryPanel gets the second
    // panel.
    EXPECT_EQ(hub().retryPanel.get(), hub().retryPanel2.get()) << "failbooster defaults on";
}

TEST_F(StartUpTest, GetDataTruncatesAndTurnsFailuresIntoZero) {
    struct Case {
        const char* value;
        int expected;
    };
    // Truncation goes toward zero: -2.9 gives -2, where rounding down would give -3. 1e12 is
    // beyond a 32-bit int (at most 2147483647) and gives 0, as do text and the empty string. A
    // caller therefore cannot tell a real 0 from a value that failed to convert.
    const Case cases[] = {{"2.9", 2}, {"-2.9", -2}, {"word", 0}, {"", 0}, {"7", 7}, {"1e12", 0}};
    for (const Case& c : cases) {
        services->remoteConfig->setFetchedAndActivated("probe", c.value);
        EXPECT_EQ(RemoteDataManager::getData("probe"), c.expected) << c.value;
    }
    EXPECT_EQ(RemoteDataManager::getData("never-registered"), 0);
}

class NoEntranceTest : public GameFixture {
protected:
    // Set in the hook that runs before the scene, so the value is already there when start-up
    // reads its settings.
    void beforeScene() override { services->remoteConfig->setFetchedAndActivated("noEnterance", 1); }
};

TEST_F(NoEntranceTest, SkipsTheMenuThroughTheConnectionCheckingStart) {
    runner->runSeconds(5);
    relaunch(); // a later launch: the first one goes to the tutorial
    runner->runSeconds(5);
    EXPECT_FALSE(shown("startMenu"));
    EXPECT_TRUE(log.contains("***startWithInternetCheck"));
}

TEST_F(StartUpTest, StatuesFollowTheLevelWithThreeAndNineSwapped) {
    runner->step();
    struct Case {
        int level;
        int shownIndex;
    };
    // The index is the level minus one, capped at 13: level 13 gives 12, while 14 and 40 both give
    // 13. Levels 3 and 9 trade places, so 3 shows index 8 and 9 shows index 2.
    for (const Case c : {Case{1, 0}, Case{3, 8}, Case{9, 2}, Case{13, 12}, Case{14, 13}, Case{40, 13}}) {
        hub().statueActivator(LevelMode::Normal, c.level);
        // Checks all 16 statues, so one left on from the previous row fails as well as one that is
        // missing.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(hub().statues[static_cast<size_t>(i)]->activeSelf(), i == c.shownIndex)
                << "level " << c.level << " statue " << i;
    }
    // The last two indexes belong to the special modes, whatever the level. Each call must also
    // switch off the statue shown before it.
    hub().statueActivator(LevelMode::GoldenPath, 0);
    EXPECT_TRUE(hub().statues[14]->activeSelf());
    EXPECT_FALSE(hub().statues[13]->activeSelf());
    hub().statueActivator(LevelMode::TournamentRace, 0);
    EXPECT_TRUE(hub().statues[15]->activeSelf());
    EXPECT_FALSE(hub().statues[14]->activeSelf());
}

TEST_F(StartUpTest, TheLastLevelLeadsToLevelOneKeepingTheSavedLevel) {
    runner->runSeconds(5);
    hub().permData->setSavedLevel(9999);
    hub().level = 9999;
    // 9999 lies past the last level, so play wraps to level 1 and the saved level is left alone.
    // The next call moves from 1 to 2 and does save, replacing 9999 in memory and in the store.
    hub().nextLevel();
    EXPECT_EQ(hub().level, 1);
    EXPECT_EQ(hub().permData->savedLevel, 9999);
    hub().nextLevel();
    EXPECT_EQ(hub().permData->savedLevel, 2);
    EXPECT_EQ(services->store->getInt("savedLevel"), std::optional<int64_t>(2));
}

TEST_F(StartUpTest, TheNickCheckMarksOnlyAPlayersOwnNick) {
    struct Case {
        const char* nick;
        const char* saved;
        int entered;
        const char* line;
    };
    // A nick of blanks counts as none and is replaced. One with Player anywhere inside, as in
    // xPlayerx, still counts as the default kind; just Ada is marked as entered.
    const Case cases[] = {
        {"   ", "Player", 0, "***Nick Yok. Player olarak isleniyor.."},
        {"Player42", "Player42", 0, "***Nick player durumda. Degistirilebilir"},
        {"xPlayerx", "xPlayerx", 0, "***Nick player durumda. Degistirilebilir"},
        {"Ada", "Ada", 1, "***Nick VAR ve Player icermiyor. Nick girildi olarak isaretleniyor"},
    };
    for (const Case& c : cases) {
        // Empties the store first, so that nothing saved by the previous row, such as its entered
        // mark, is loaded by this one.
        services->store->removeAll();
        services->store->setString("nick", c.nick);
        relaunch();
        runner->runSeconds(5);
        EXPECT_EQ(hub().permData->nick, c.saved) << c.nick;
        EXPECT_EQ(hub().permData->nickEntered, c.entered) << c.nick;
        EXPECT_TRUE(log.contains(c.line)) << c.nick;
        // Two rows expect the same line, so the log must be emptied or the earlier row's line
        // would satisfy the later check.
        log.clear();
    }
}
