/*
 * Checks the life of a reminder from schedule to notice, with the clock under the test's control.
 * Reminders are saved in the store, so a new LocalNotifications on the same store finds them
 * again. update compares fire times with the clock and uses its own argument only to time the
 * notice on screen.
 */
#include "platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/SqliteStore.h"

namespace zumbrel {
namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    SqliteStore store{SqliteStore::kMemory};
    DateTime now = DateTime::fromParts(2026, 3, 5, 17, 0, 0);
    // Reads now at each call, so a test moves time forward by assigning to now.
    LocalNotifications::ClockFn clock = [this] { return now; };

    // Each call acts as a new run of the game on the same store. The channel is registered here
    // because schedule throws for a channel it does not know.
    std::unique_ptr<LocalNotifications> make() {
        auto n = std::make_unique<LocalNotifications>(store, clock);
        n->registerChannel({"0", "Default Channel", "Generic notifications", 4});
        return n;
    }
};

TEST_F(LocalNotificationsTest, ScheduledReminderIsPendingAndKeptAcrossRuns) {
    auto notes = make();
    const int id = notes->schedule("Zumbrel", "Fuel is ready!", "0", now.addSeconds(60));
    EXPECT_EQ(notes->status(id), NotificationStatus::Scheduled);
    notes.reset();
    auto nextRun = make();
    ASSERT_EQ(nextRun->pending().size(), 1u);
    EXPECT_EQ(nextRun->pending()[0].fireTime, "05.03.2026 17:01:00");
    EXPECT_EQ(nextRun->channels().size(), 1u) << "re-registering a channel replaces it";
    // The id counter carries on after the restart, so an id from an earlier run cannot point to a
    // newer reminder.
    EXPECT_NE(nextRun->schedule("Zumbrel", "again", "0", now), id) << "ids are not reused";
}

TEST_F(LocalNotificationsTest, DueReminderBecomesANoticeForAFewSeconds) {
    auto notes = make();
    const int id = notes->schedule("Zumbrel", "Your reward is ready!", "0", now.addSeconds(60));
    notes->update(0.016);
    EXPECT_FALSE(notes->notice().shown());
    // The minute passes on the clock alone. The frame times given to update add up to only 0.032
    // seconds and do not make a reminder due.
    now = now.addSeconds(60);
    notes->update(0.016);
    ASSERT_TRUE(notes->notice().shown());
    EXPECT_EQ(notes->notice().text(), "Your reward is ready!");
    EXPECT_EQ(notes->status(id), NotificationStatus::Delivered);
    EXPECT_TRUE(notes->pending().empty());
    notes->update(NotificationNotice::kShowSeconds);
    EXPECT_FALSE(notes->notice().shown());
}

TEST_F(LocalNotificationsTest, CancelAllRemovesPendingAndShown) {
    auto notes = make();
    const int a = notes->schedule("Zumbrel", "a", "0", now);
    notes->schedule("Zumbrel", "b", "0", now.addSeconds(3600));
    // Reminder a is due right away and becomes the notice, while b is still an hour off, so
    // cancelAll has one of each to remove.
    notes->update(0);
    ASSERT_TRUE(notes->notice().shown());
    notes->cancelAll();
    EXPECT_FALSE(notes->notice().shown());
    EXPECT_TRUE(notes->pending().empty());
    // Cancelling takes the notice down but does not undo the delivery. The last check covers the
    // saved copy, which must be empty too.
    EXPECT_EQ(notes->status(a), NotificationStatus::Delivered);
    EXPECT_EQ(notes->status(999), NotificationStatus::Unknown);
    EXPECT_TRUE(make()->pending().empty());
}

TEST_F(LocalNotificationsTest, UnknownChannelThrows) {
    auto notes = make();
    EXPECT_THROW(notes->schedule("Zumbrel", "x", "7", now), std::invalid_argument);
}

TEST_F(LocalNotificationsTest, UnreadableSavedRemindersStartEmpty) {
    // This is valid JSON of the wrong shape, a number where a reminder should be, so syntax
    // checking alone would not catch it.
    store.setString(LocalNotifications::kStoreKey, "{\"pending\":[1]}");
    // Must exist before make, because the saved reminders are read while the service is being
    // built.
    LogCapture log;
    auto notes = make();
    EXPECT_TRUE(notes->pending().empty());
    EXPECT_TRUE(log.contains("unreadable"));
}

} // namespace
} // namespace zumbrel
