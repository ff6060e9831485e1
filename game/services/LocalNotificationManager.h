#pragma once
// The game's reminders through the device's local notifications: the fuel tank is full again,
// or an offline reward is ready. Only one reminder is pending at a time: scheduling one first
// cancels every other.

#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace zumbrel {

class NotificationService;

class LocalNotificationManager : public Behaviour<LocalNotificationManager> {
public:
    static constexpr const char* kTitle = "Zumbrel";
    static constexpr const char* kFuelText = "Fuel is ready! Come and use your armor now!";
    static constexpr const char* kRewardText = "Your reward is ready! Come and claim now";
    static constexpr const char* kChannel = "0";

    void start() override;
    // Registers the two channels, both of high importance.
    void CreateNotificationChannel();

    // The fuel-ready reminder at `nextTime`, counted from `currentTime`; a `nextTime` not after
    // `currentTime` only cancels.
    void setNotif(DateTime nextTime, DateTime currentTime);
    // The same with the reward-ready reminder (offline earnings).
    void setRewardNotif(DateTime nextTime, DateTime currentTime);
    void cancelNotis();
    void scheduleFuelReadyNoti(int seconds);
    void scheduleRewardReadyNoti(int seconds);

    // Whole seconds from `currentTime` to `nextTime`, to the nearest (halves to even); 0 when
    // the span does not fit a 32-bit count.
    static int secondsBetween(DateTime nextTime, DateTime currentTime);

private:
    void replaceWith(const std::string& text, DateTime nextTime, DateTime currentTime);
    void schedule(const std::string& text, int seconds);
    static NotificationService& service();
};

} // namespace zumbrel
