#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace zumbrel {

class LocalNotificationManager : public Behaviour<LocalNotificationManager> {
public:
    // The offline-earnings reminder for `nextTime`.
    // LATER: reminders (scheduling it)
    void setRewardNotif(DateTime nextTime, DateTime currentTime);
};

} // namespace zumbrel
