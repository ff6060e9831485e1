/*
 * Configures the attribution service with the build's app token and starts it unless it is already
 * running. Failures below start() are thrown, and its guard turns them into a log line.
 */
#include "game/services/AttributionStart.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void AttributionStart::start() {
    guarded("***Attribution start err", [&] {
        PlatformServices* p = GameServices::platform;
        if (!p) throw std::runtime_error("no platform services");
        initAttribution(p->settings.attributionAppToken);
    });
}

// Throws without a service, so a caller other than start() needs its own guard.
void AttributionStart::initAttribution(const std::string& attributionAppToken) {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->attribution) throw std::runtime_error("attribution service not available");
    // The token is the account's credential: it goes to the service only, never to the log.
    AttributionConfig config;
    config.appToken = attributionAppToken;
    config.environment = "production";
    config.logLevel = "info";
    config.sendInBackground = true;
    // A repeated call leaves the running service with its first configuration.
    if (!p->attribution->isStarted()) p->attribution->start(config);
}

} // namespace zumbrel
