/*
 * Checks which analytics and attribution events the event controller sends, in what order, and how
 * often. Each test discards the events logged so far, triggers one or more actions, then reads the
 * log again, so its assertions see only what those actions caused. One-time events depend on marks
 * kept in the store, which the tests read, plant or carry across a relaunch. The play-time tests
 * drive the runner's clock instead of calling the controller's tracking methods.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/levelend/LevelEndFixture.h"
#include "game/services/EventController.h"
#include "game/ads/AdPolicy.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {

class EventControllerTest : public LevelEndFixture {
protected:
    // Looked up through the hub on each call, so it can be used after relaunch() without holding a
    // reference from the earlier launch.
    EventController& events() { return *hub().eventController; }
    // "service:name" of every event sent since the last call.
    std::vector<std::string> sent() {
        // Reading consumes the new lines, so a bare sent() call clears the backlog before the step
        // under test.
        std::vector<std::string> out;
        for (const std::string& line : services->events->readNew()) {
            // With exceptions off, a malformed line parses to a discarded value, which is_object()
            // then skips.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) out.push_back(j.value("service", "") + ":" + j.value("name", ""));
        }
        return out;
    }
    int count(const std::vector<std::string>& lines, const std::string& entry) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), entry));
    }
    Store& store() { return *services->store; }
};

} // namespace

TEST_F(EventControllerTest, AMilestoneIsSentOnceEvenAfterTheLevelsWrapAndAcrossLaunches) {
    sent();
    events().trackLevel(5);
    events().trackLevel(5);  // the level counter wrapped and came back to 5
    auto first = sent();
    EXPECT_EQ(count(first, "attribution:lvlrch"), 2) << "the level token goes every time";
    EXPECT_EQ(count(first, "attribution:lvl005"), 1);
    EXPECT_EQ(store().getInt("ADJUSTEVENT_lvl005"), 1);
    relaunch();
    runner->runSeconds(6);
    // Drops whatever the start-up logged, so the counts below belong to the next trackLevel call
    // alone.
    sent();
    events().trackLevel(5);
    auto later = sent();
    EXPECT_EQ(count(later, "attribution:lvlrch"), 1);
    EXPECT_EQ(count(later, "attribution:lvl005"), 0) << "the mark outlives the launch";
}

TEST_F(EventControllerTest, EachMilestoneHasItsOwnTokenAndOtherLevelsNone) {
    const std::pair<int, const char*> cases[] = {{10, "lvl010"}, {20, "lvl020"}, {50, "lvl050"}, {100, "lvl100"},
                                                 {6, nullptr},   {99, nullptr}};
    for (const auto& [level, token] : cases) {
        SCOPED_TRACE(level);
        sent();
        events().trackLevel(level);
        auto lines = sent();
        // Level 10 gives two lines, the general level token plus lvl010; level 6 gives only the
        // general one. The size covers every service, so a stray event fails here too.
        EXPECT_EQ(lines.size(), token ? 2u : 1u);
        if (token) {
            EXPECT_EQ(count(lines, std::string("attribution:") + token), 1);
        }
    }
}

TEST_F(EventControllerTest, AMarkOfZeroStillBlocksAndAFailedSendLeavesNoMark) {
    // The mark blocks by being present, not by its value: even a stored 0 stops the send.
    store().setInt("ADJUSTEVENT_tutdon", 0);
    sent();
    events().trackTutorialCompleted();
    EXPECT_EQ(count(sent(), "attribution:tutdon"), 0);

    events().eventCall("");  // the service refuses an empty token
    // The key is the prefix plus the token, so an empty token would leave its mark under the bare
    // prefix.
    EXPECT_FALSE(store().has("ADJUSTEVENT_")) << "no mark without a successful send";
    EXPECT_TRUE(log.contains("***Attribution event err"));

    events().trackAllEggsCollected();
    events().trackAllEggsCollected();
    EXPECT_EQ(count(sent(), "attribution:eggall"), 1);
}

TEST_F(EventControllerTest, CountedAdEventsCarryTheirCounts) {
    store().setInt("intcomp", 5);
    store().setInt("rewardedcomp", 5);
    sent();
    events().firebaseInterstitial();
    events().firebaseRewarded();
    // The stored 5 appears unchanged in both names, and only the rewarded one has an underscore
    // before the number. Comparing whole vectors also fixes the order and rules out extra events.
    EXPECT_EQ(sent(), (std::vector<std::string>{"analytics:int_cnt5", "analytics:rwd_cnt_5"}));
}

TEST_F(EventControllerTest, TheLaunchEventCarriesTheLaunchCount) {
    // The fixture's second launch applied the remote values once, on its way to the menu.
    const int launches = hub().permData->sessionStart;
    relaunch();
    runner->runSeconds(6);
    const auto all = services->events->all();
    // Searches the whole log, since the launch event comes during start-up. The closing quote in
    // the pattern keeps a count of 1 from matching app_start_10.
    int found = 0;
    for (const std::string& line : all)
        found += line.find("\"app_start_" + std::to_string(launches + 1) + "\"") != std::string::npos;
    EXPECT_EQ(found, 1);
}

TEST_F(EventControllerTest, AnEarnedRewardSendsTheCountedAndAttributionEventsBeforeItsOwn) {
    boot({}, true);
    sent();
    hub().adPolicy->showRewarded(RewardedPlacement::skinMenuGold, [] {});
    runner->step();
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    // Impression events are left out, so their position among the reward events doesn't matter.
    std::vector<std::string> order;
    for (const std::string& e : sent())
        if (e != "analytics:ad_impression") order.push_back(e);
    const std::vector<std::string> expected = {"analytics:rwd_cnt_1", "attribution:rwddon", "analytics:rwd_completed",
                                               "analytics:rwd_lvl_completed_" +
                                                   std::to_string(hub().permData->savedLevel)};
    // Must stop the test on a short list, because begin() + 4 below would run past its end.
    ASSERT_GE(order.size(), expected.size()) << ::testing::PrintToString(order);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), expected);
}

namespace {
class PlayTimeTest : public EventControllerTest {};
} // namespace

TEST_F(PlayTimeTest, PlayTimeMarksGoOutOnceEachOnTheRealClockAndStopAt1210) {
    // The clock started when this launch applied its remote values; time it from a new launch.
    boot();
    const double started = hub().eventController->playSeconds();
    sent();
    // Slow motion stretches game time, not the play-time clock.
    Time::timeScale = 0.05f;
    // From a reading of 3, this runs 1212 seconds and ends at 1215, past the cutoff. At a scale of
    // 0.05 game time gains only about 61 seconds, so a clock that followed it would not reach even
    // the 240 mark.
    runner->runSeconds(1215 - started);
    Time::timeScale = 1.0f;
    std::vector<std::string> marks;
    for (const std::string& e : sent())
        if (e.rfind("analytics:game_time_", 0) == 0) marks.push_back(e.substr(std::string("analytics:").size()));
    EXPECT_EQ(marks, (std::vector<std::string>{"game_time_240", "game_time_300", "game_time_360", "game_time_420",
                                               "game_time_480", "game_time_540", "game_time_600", "game_time_720",
                                               "game_time_900", "game_time_1200"}));
    // Exact equality shows that the clock halts at its limit instead of overshooting with the last
    // step.
    EXPECT_EQ(hub().eventController->playSeconds(), EventController::kTimerEnd);
}

TEST_F(PlayTimeTest, WithTimeEventOffNoPlayTimeEventIsSent) {
    boot({{"timeevent", 0}});
    sent();
    // Long enough to pass the first mark at 240, so a running clock would have sent an event.
    runner->runSeconds(250);
    for (const std::string& e : sent()) EXPECT_EQ(e.find("game_time_"), std::string::npos) << e;
    // The clock itself never starts; it isn't just that its events are held back.
    EXPECT_EQ(hub().eventController->playSeconds(), 0);
}
