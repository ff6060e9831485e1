#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/HandlerRegistry.h"
#include "game/GameFixture.h"
#include "game/level/LevelGenerator.h"
#include "game/online/OnlineFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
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
    ASSERT_TRUE(hub().levelGenerator->levelTournamentStarted) << "the race runs";
    EXPECT_EQ(startsSent(*services), std::vector<std::string>{"tournament_started"});
}
