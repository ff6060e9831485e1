#include "game/services/LocalNotificationManager.h"

namespace zumbrel {

void LocalNotificationManager::setRewardNotif(DateTime, DateTime) {}

} // namespace zumbrel
