#include "game/services/Analytics.h"

#include <stdexcept>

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
    try {
        logEvent(name);
    } catch (...) {
    }
}

} // namespace zumbrel
