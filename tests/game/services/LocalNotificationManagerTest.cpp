/*
 * Drives the reminder scheduling through a booted game and reads the result back from the
 * notification service's pending list and on-screen notice. The two reminders, fuel and reward,
 * share a single slot: setting either one clears whatever was pending before the new wait is
 * worked out. The tests hold the clock reading in a local and pass it in as the present, so an
 * expected fire time can be computed exactly. Later cases reach the same scheduling through the
 * fuel refill and let game time run until a reminder falls due.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "game/economy/EconomyFixture.h"
#include "game/menu/FuelRecoverManager.h"
#include "game/online/NetworkManager.h"
#include "game/services/LocalNotificationManager.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {
class LocalNotificationManagerTest : public EconomyFixture {
protected:
    LocalNotificationManager& notes() { return *hub().localNotificationManager; }
    // Returns a copy of the list, so a test has to call it again after each scheduling call to see
    // the new state.
    std::vector<Notification> pending() { return services->notifications->pending(); }
    static constexpr const char* kFuel = LocalNotificationManager::kFuelText;
    static constexpr const char* kReward = LocalNotificationManager::kRewardText;
};
} // namespace

TEST_F(LocalNotificationManagerTest, BothChannelsAreRegisteredWithHighImportance) {
    const auto channels = services->notifications->channels();
    // Fatal on a wrong count, because the lines below index both entries.
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "0");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[1].id, "1");
    EXPECT_EQ(channels[1].name, "Default Channel2");
    for (const auto& c : channels) {
        EXPECT_EQ(c.description, "Generic notifications");
        EXPECT_EQ(c.importance, 4);
    }
}

TEST_F(LocalNotificationManagerTest, EachReminderReplacesTheOther) {
    const DateTime now = deviceClock().now();
    notes().setNotif(now.addSeconds(600), now);
    notes().setRewardNotif(now.addSeconds(900), now);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].text, kReward);
    // Scheduling goes back the other way here, so the replacement is proved in both directions and
    // not just for the reward.
    notes().setNotif(now.addSeconds(600), now);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].text, kFuel);
    EXPECT_EQ(pending()[0].title, "Zumbrel");
    EXPECT_EQ(pending()[0].channelId, "0");
    EXPECT_TRUE(pending()[0].autoCancel);
}

TEST_F(LocalNotificationManagerTest, ANextTimeNotAfterNowOnlyCancels) {
    const DateTime now = deviceClock().now();
    // The offsets cover exactly now, the past, and a future too near to count.
    for (double offset : {0.0, -30.0, 0.4}) {
        SCOPED_TRACE(offset);
        // A live reminder is planted first; without it an empty list would not show that the call
        // cancels anything.
        notes().setRewardNotif(now.addSeconds(600), now);
        ASSERT_EQ(pending().size(), 1u);
        notes().setNotif(now.addSeconds(offset), now);
        EXPECT_TRUE(pending().empty()) << "0.4 s rounds to 0 and schedules nothing";
    }
}

TEST_F(LocalNotificationManagerTest, TheWaitIsRoundedToTheNearestSecondHalvesToEven) {
    // A tie goes to the even neighbour: 59.5 gives 60 and 61.5 gives 62, but 60.5 falls back to
    // 60, where rounding halves up would give 61.
    const std::pair<double, int> cases[] = {{59.5, 60}, {60.5, 60}, {61.5, 62}, {59.4, 59}, {3600, 3600}};
    for (const auto& [span, seconds] : cases) {
        SCOPED_TRACE(span);
        const DateTime now = deviceClock().now();
        EXPECT_EQ(LocalNotificationManager::secondsBetween(now.addSeconds(span), now), seconds);
        notes().setNotif(now.addSeconds(span), now);
        ASSERT_EQ(pending().size(), 1u);
        EXPECT_EQ(pending()[0].fireTime, deviceClock().now().addSeconds(seconds).format());
    }
    // Nearly 8000 years is about 250 thousand million seconds, far above the 2147483647 a signed
    // 32-bit count can hold.
    const DateTime far = DateTime::fromParts(9999, 1, 1);
    EXPECT_EQ(LocalNotificationManager::secondsBetween(far, DateTime::fromParts(2026, 1, 1)), 0)
        << "a span past a 32-bit count of seconds counts as none";
}

TEST_F(LocalNotificationManagerTest, TheFuelCountdownSchedulesTheFuelReminderForTheRefill) {
    remote("recoverfuelcdwn", 1);
    remote("recoverfueltime", 5400);
    // The refresh is given a confirmed date and a current time equal to the device clock, so the
    // refill lands exactly 5400 s, or 90 minutes, after the clock reading used below.
    hub().networkManager->dateOk = true;
    hub().networkManager->currentTime = deviceClock().now();
    setTank(2, 0, 0);
    up().refreshFuel();
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].text, kFuel);
    EXPECT_EQ(pending()[0].fireTime, deviceClock().now().addSeconds(5400).format());
}

TEST_F(LocalNotificationManagerTest, ADueReminderShowsAsANoticeWhileTheGameRuns) {
    const DateTime now = deviceClock().now();
    notes().setRewardNotif(now.addSeconds(3), now);
    // Two seconds in, the 3 s reminder is still waiting; two more bring the total to 4 s, past its
    // time. Once shown, it also leaves the pending list.
    runner->runSeconds(2);
    EXPECT_FALSE(services->notifications->notice().shown());
    runner->runSeconds(2);
    ASSERT_TRUE(services->notifications->notice().shown());
    EXPECT_EQ(services->notifications->notice().title(), "Zumbrel");
    EXPECT_EQ(services->notifications->notice().text(), kReward);
    EXPECT_TRUE(pending().empty());
}
