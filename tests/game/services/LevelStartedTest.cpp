#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/online/TournamentRace.h"
#include "game/level/LevelGenerator.h"
#include "game/online/OnlineFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/online/TournamentManager.h"
#include "platform/LocalAdNetwork.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// The "level" of every "Level Started" sent since the last call.
std::vector<std::string> startsSent(PlatformServices& services) {
    std::vector<std::string> out;
    for (const std::string& line : services.events->readNew()) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || j.value("name", "") != "Level Started") continue;
        out.push_back(j.contains("params") ? j["params"].value("level", "?") : "?");
    }
    return out;
}

// The analytics funnel counts "Level Started" against "Level Complete": one start per level a
// player starts, whichever way in, and none for a level laid out behind the menu.
class LevelStartedTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        laterLaunch();
        runner->step();
        ASSERT_EQ(currentScreen(*scene), "menu");
    }
    std::vector<std::string> starts() { return startsSent(*services); }
    bool invoke(const char* component, const char* op) { return HandlerRegistry::invoke(component, op); }
};

using Starts = std::vector<std::string>;

} // namespace

TEST_F(LevelStartedTest, StartUpAndTheWayBackToTheMenuStartNothing) {
    // The launch laid level 1 out behind the menu.
    starts();
    relaunch();
    runner->runSeconds(6);
    EXPECT_EQ(starts(), Starts{}) << "the start-up";
    ASSERT_TRUE(invoke("GameButtonManager", "backToMenu"));
    runner->step();
    EXPECT_EQ(starts(), Starts{}) << "the way back to the menu";
}

TEST_F(LevelStartedTest, EachWayIntoALevelLogsOneStart) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Starts expected;
    };
    const Case cases[] = {
        {"PLAY", [&] { invoke("GameButtonManager", "startWithInternetCheck"); }, {"1"}},
        {"the quit dialog's restart", [&] { invoke("GameButtonManager", "quitEnter"); }, {"1"}},
        {"a retry", [&] { hub().retry(); }, {"1"}},
        {"the next level", [&] { hub().nextLevel(); }, {"2"}},
        {"back to the menu", [&] { invoke("GameButtonManager", "backToMenu"); }, {}},
    };
    starts();
    for (const Case& c : cases) {
        c.act();
        runner->runSeconds(1);
        EXPECT_EQ(starts(), c.expected) << c.what;
    }
}

namespace {
// Online, so the race's connectivity probe lets it run.
class RaceStartTest : public zumbrel::test::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        toMenu();
        services->ads->closeShown();
        runner->step();
    }
};
} // namespace

TEST_F(RaceStartTest, ARaceFromTheMenuLogsItsOwnStartAndNoLevelStart) {
    ASSERT_EQ(currentScreen(*scene), "menu");
    services->remoteConfig->setFetchedAndActivated("racebuttonticket", 0);  // a free race
    startsSent(*services);
    ASSERT_TRUE(HandlerRegistry::invoke("TournamentManager", "raceButtonAction"));
    settle();
    runner->runSeconds(1);
    settle();
    ASSERT_EQ(hub().levelMode, LevelMode::TournamentRace) << "the race runs";
    EXPECT_EQ(startsSent(*services), std::vector<std::string>{"tournament_started"});
}

namespace {
std::string textOf(const Ref<GameObject>& o) { return o->getComponent<Text>()->text; }
// The one statue shown (-1: none, -2: more than one).
int shownStatue(GlobalVariables& hub) {
    int shown = -1;
    for (size_t i = 0; i < hub.statues.size(); ++i)
        if (hub.statues[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
}
} // namespace

// The three kinds of level start through one door, prepare(mode): each sets the mode, lays out
// its own builder and shows its own caption, statue, start log and ball effect, and only a
// normal level takes a number.
TEST_F(LevelStartedTest, EachKindOfLevelStartsThroughPrepare) {
    struct Case {
        LevelMode mode;
        const char* builder;
        int level;  // the hub's level afterwards (asked for 7, from level 3)
        const char* caption;
        bool levelTextShown;
        int statue;
        const char* startLog;
        bool bottomClosed;
        size_t areas;
        bool goldEffect;
    };
    const Case cases[] = {
        {LevelMode::Normal, "level7", 7, "LEVEL 7", true, 6, "7", false, 7, false},
        {LevelMode::GoldenPath, "levelGolden", 3, "GOLDEN PATH", false, 14, "goldenpath", false, 7, true},
        {LevelMode::TournamentRace, "levelTournament", 3, "TOURNAMENT", false, 15, "tournament_started", true, 13, false},
    };
    LevelGenerator& gen = *hub().levelGenerator;
    for (const Case& c : cases) {
        hub().prepare(LevelMode::Normal, 3, GlobalVariables::LevelEntry::BehindMenu);
        hub().currentState = GlobalVariables::STATE_LEVEL_FINISHED;
        starts();
        hub().prepare(c.mode, 7);
        const std::string what = c.builder;
        EXPECT_EQ(hub().levelMode, c.mode) << what;
        EXPECT_EQ(gen.lastBuilder, c.builder);
        EXPECT_EQ(hub().level, c.level) << what;
        EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING) << what;
        EXPECT_EQ(textOf(hub().progressBarText), c.caption) << what;
        EXPECT_EQ(hub().levelText->activeSelf(), c.levelTextShown) << what;
        EXPECT_EQ(shownStatue(hub()), c.statue) << what;
        EXPECT_EQ(starts(), std::vector<std::string>{c.startLog}) << what;
        EXPECT_EQ(hub().tournamentRace->bottomCollider->activeSelf(), c.bottomClosed) << what;
        EXPECT_EQ(gen.areas.size(), c.areas) << what;
        PlayerControl& ball = *hub().playerControl();
        EXPECT_EQ(ball.destroyEffect == ball.destroyGoldEffect, c.goldEffect) << what;
        EXPECT_FALSE(hub().camlock) << what;
    }
}

TEST_F(LevelStartedTest, TheGoldenPathsWinEndsItsMode) {
    // Into a level first: a level end over the menu is none.
    ASSERT_TRUE(invoke("GameButtonManager", "startWithInternetCheck"));
    runner->runSeconds(1);
    ASSERT_NE(currentScreen(*scene), "menu");
    hub().prepare(LevelMode::GoldenPath);
    ASSERT_EQ(hub().levelMode, LevelMode::GoldenPath);
    hub().showLevelEndPanel();
    runner->runSeconds(3);
    EXPECT_EQ(hub().levelMode, LevelMode::Normal) << "the level-end gives the golden path back";
    hub().prepare(LevelMode::TournamentRace);
    hub().prepare(LevelMode::Normal, 4);
    EXPECT_EQ(hub().levelMode, LevelMode::Normal) << "a normal level ends a race's mode";
}
