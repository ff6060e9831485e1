#include "game/services/Analytics.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "game/core/GameServices.h"
#include "platform/LocalEventService.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void Analytics::logEvent(const std::string& name, const EventParams& params) {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->analytics) throw std::runtime_error("analytics service not available");
    p->analytics->logEvent(name, params);
}

void Analytics::logEventQuietly(const std::string& name) noexcept {
    // Quietly for the caller: the event is lost with a log line, the click goes on.
    guarded("analytics event " + name, [&] { logEvent(name); });
}

} // namespace zumbrel
