/*
 * Schedules and cancels reminders through the platform's notification service. setNotif() and
 * setRewardNotif() turn two times into a delay, cancel what is pending and then schedule, while
 * the two methods that take seconds go straight to schedule() without cancelling. service() throws
 * when there is no service, and the guarded blocks that call it turn this into a log line.
 */
#include "game/services/LocalNotificationManager.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

namespace {
const char* statusText(NotificationStatus s) {
    switch (s) {
    case NotificationStatus::Scheduled: return "Scheduled";
    case NotificationStatus::Delivered: return "Delivered";
    case NotificationStatus::Unknown: break;
    }
    return "Unknown";
}
} // namespace

NotificationService& LocalNotificationManager::service() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->notifications) throw std::runtime_error("notification service not available");
    return *p->notifications;
}

void LocalNotificationManager::start() {
    guarded("***Notification channel err", [&] { CreateNotificationChannel(); });
}

void LocalNotificationManager::CreateNotificationChannel() {
    NotificationService& s = service();
    // This id has to match kChannel, the channel schedule() posts to.
    s.registerChannel({"0", "Default Channel", "Generic notifications", 4});
    s.registerChannel({"1", "Default Channel2", "Generic notifications", 4});
}

int LocalNotificationManager::secondsBetween(DateTime nextTime, DateTime currentTime) {
    const double span = nextTime.secondsSince(currentTime);
    const int64_t s = roundHalfEven(span);
    // The range is tested on the 64-bit value, before the narrowing cast. A span of 2.5 seconds
    // gives 2 and 3.5 gives 4; 3,000,000,000 seconds exceeds the 32-bit maximum and gives 0.
    if (s > std::numeric_limits<int32_t>::max() || s < std::numeric_limits<int32_t>::min()) return 0;
    return static_cast<int>(s);
}

void LocalNotificationManager::setNotif(DateTime nextTime, DateTime currentTime) {
    replaceWith(kFuelText, nextTime, currentTime);
}

void LocalNotificationManager::setRewardNotif(DateTime nextTime, DateTime currentTime) {
    replaceWith(kRewardText, nextTime, currentTime);
}

void LocalNotificationManager::replaceWith(const std::string& text, DateTime nextTime, DateTime currentTime) {
    const int seconds = secondsBetween(nextTime, currentTime);
    // Cancelling comes first, since cancelAll() after scheduling would remove the new reminder
    // too. With 0.5 seconds left the delay rounds to 0, so the old reminders go and none replaces
    // them.
    cancelNotis();
    if (seconds > 0) schedule(text, seconds);
}

void LocalNotificationManager::cancelNotis() {
    guarded("***Cancel Noti Exception ", [&] { service().cancelAll(); });
}

void LocalNotificationManager::scheduleFuelReadyNoti(int seconds) { schedule(kFuelText, seconds); }

void LocalNotificationManager::scheduleRewardReadyNoti(int seconds) { schedule(kRewardText, seconds); }

void LocalNotificationManager::schedule(const std::string& text, int seconds) {
    guarded("***Noti Error", [&] {
        Log::debug("***NOTIFICATION KURULUYOR: " + std::to_string(seconds));
        NotificationService& s = service();
        // The delay counts from the device clock at this moment, not from the currentTime the
        // caller measured with.
        const DateTime fireTime = deviceClock().now().addSeconds(seconds);
        const int id = s.schedule(kTitle, text, kChannel, fireTime, true);
        Log::debug(std::string("***Notification status Id1= ") + statusText(s.status(id)));
        Log::debug("***NOTIFICATION KURULDU: ");
    });
}

} // namespace zumbrel
