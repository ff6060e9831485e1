#pragma once
// The platform services the game's components call, installed once by whoever builds the game
// scene (the app, or a test with in-memory stand-ins). Managers reach services only through
// here, so a scene can be built and played with no window and no network.

#include <functional>
#include <string>

namespace zumbrel {

class Store;
class RemoteConfig;
class ConsentService;
struct PlatformServices;

struct GameServices {
    // The whole set, when the game runs on the real platform layer (null in narrow tests).
    static inline PlatformServices* platform = nullptr;
    static inline Store* store = nullptr;
    static inline RemoteConfig* remoteConfig = nullptr;
    static inline ConsentService* consent = nullptr;
    static inline std::function<void(int milliseconds)> vibrateHook;
    static inline std::function<void(const std::string&)> notificationPermissionHook;

    static void vibrate(int milliseconds) {
        if (vibrateHook) vibrateHook(milliseconds);
    }
    static void requestNotificationPermission(const std::string& permission) {
        if (notificationPermissionHook) notificationPermissionHook(permission);
    }
    // Points every accessor at the platform's services.
    static void install(PlatformServices& services);

    static void clear() {
        platform = nullptr;
        store = nullptr;
        remoteConfig = nullptr;
        consent = nullptr;
        vibrateHook = nullptr;
        notificationPermissionHook = nullptr;
    }
};

} // namespace zumbrel
