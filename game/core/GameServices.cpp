#include "game/core/GameServices.h"

#include "platform/PlatformServices.h"

namespace zumbrel {

void GameServices::install(PlatformServices& services) {
    platform = &services;
    store = services.store.get();
    remoteConfig = services.remoteConfig.get();
    consent = services.consent.get();
    // A desktop has no vibration motor; the device records each request instead.
    vibrateHook = [&services](int) { services.device->vibrate(); };
    notificationPermissionHook = [&services](const std::string& permission) {
        services.device->requestPermission(permission);
    };
}

} // namespace zumbrel
