/*
 * Passes the app token from the platform settings to the attribution service; start runs under
 * guarded, while a direct call to InitAdjust can throw to its caller.
 */
#include "game/services/AdjustManager.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void AdjustManager::start() {
    guarded("***Attribution start err", [&] {
        PlatformServices* p = GameServices::platform;
        if (!p) throw std::runtime_error("no platform services");
        InitAdjust(p->settings.attributionAppToken);
    });
}

void AdjustManager::InitAdjust(const std::string& adjustAppToken) {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->attribution) throw std::runtime_error("attribution service not available");
    // The token is the account's credential: it goes to the service only, never to the log.
    AttributionConfig config;
    config.appToken = adjustAppToken;
    config.environment = "production";
    config.logLevel = "info";
    config.sendInBackground = true;
    // A service that is already running keeps its configuration, so another start of this
    // component does not launch it twice.
    if (!p->attribution->isStarted()) p->attribution->start(config);
}

} // namespace zumbrel
