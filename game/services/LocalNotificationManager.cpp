#include "game/services/LocalNotificationManager.h"

namespace zumbrel {

// LATER: reminders (the offline-earnings reminder is scheduled here)
void LocalNotificationManager::setRewardNotif(DateTime, DateTime) {}

} // namespace zumbrel
