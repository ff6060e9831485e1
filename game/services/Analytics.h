#pragma once
// The analytics service as the game's features call it: a named event, with parameters when
// the event has them. A missing or failing service throws, and every caller guards its send
// with its own log line, so analytics never stops play.

#include <string>

#include "platform/EventLog.h"

namespace zumbrel {

struct Analytics {
    static void logEvent(const std::string& name, const EventParams& params = {});
    // For the sends whose failure costs only a log line (most buttons' events).
    static void logEventQuietly(const std::string& name) noexcept;
};

} // namespace zumbrel
