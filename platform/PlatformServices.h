#pragma once
// Every platform service of one run, built from the settings, the data directory and the
// headless flag. The members are the product's real local implementations; game code should
// take the interface it needs (Store&, HttpClient&, AdMediation&, ...) so tests can hand in
// their own. The app and the driver use the concrete types for what only they do: drawing the
// overlays, the forms and notices, and the driver's hooks (ads fill/close, net offline, events).
//
// The frame loop calls tick(realDeltaSeconds) once per frame, next to MainThreadQueue::drain().

#include <memory>
#include <string>

#include "platform/BuildSettings.h"
#include "platform/DesktopDevice.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebDevice.h"
#include "platform/web/WebHttpClient.h"
#else
#include "platform/CurlHttpClient.h"
#endif
#include "platform/EventLog.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalConsentService.h"
#include "platform/LocalEventService.h"
#include "platform/LocalNotifications.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/Reachability.h"
#include "platform/SqliteStore.h"

namespace zumbrel {

// The build picks the implementations: the browser's fetch in a page, libcurl elsewhere.
#ifdef __EMSCRIPTEN__
using PlatformHttpClient = WebHttpClient;
#else
using PlatformHttpClient = CurlHttpClient;
#endif

struct PlatformServices {
    static constexpr const char* kDatabaseName = "zumbrel.db";

    // dataDir empty: an in-memory store and events kept in memory (tests). The data directory
    // is created when missing.
    PlatformServices(BuildSettings settings, const std::string& dataDir, bool headless, uint64_t seed = 1);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    void tick(double realDeltaSeconds);
    void setOnline(bool online) { reachability->setOnline(online); }

    BuildSettings settings;
    std::string dataDir;
    bool headless;

    std::shared_ptr<Reachability> reachability;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<PlatformHttpClient> http;
    std::unique_ptr<LocalRemoteConfig> remoteConfig;
    std::unique_ptr<LocalConsentService> consent;
    std::unique_ptr<LocalAdNetwork> ads;
    std::shared_ptr<EventLog> events;
    std::unique_ptr<LocalEventService> analytics;
    std::unique_ptr<LocalEventService> social;
    std::unique_ptr<LocalAttribution> attribution;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<DesktopDevice> device;

    static constexpr const char* kSaveNoticeTitle = "SAVING IS OFF";
    static constexpr const char* kSavedAgainTitle = "SAVING IS BACK";
    static constexpr const char* kSavedAgainNotice = "Your progress is being saved again.";
    static constexpr const char* kShareNoticeTitle = "SHARED";
    // Real seconds between two notices about failing writes.
    static constexpr double kSaveNoticeRepeatSeconds = 60.0;

private:
    // The player hears when saving stops working: at start-up, and when writes begin to fail.
    void announceSaveHealth(double realDeltaSeconds);
    int announcedFailures_ = 0;
    // Each share through the desktop's stand-in for the share sheet gets a notice.
    void announceShares();
    size_t announcedShares_ = 0;
    double sinceSaveNotice_ = kSaveNoticeRepeatSeconds;
    double sinceSaveRetry_ = 0;
};

} // namespace zumbrel
