#include "platform/PlatformServices.h"

#include <filesystem>

#include "engine/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStore.h"
#endif

namespace zumbrel {

PlatformServices::PlatformServices(BuildSettings settings_, const std::string& dataDir_, bool headless_,
                                   uint64_t seed)
    : settings(std::move(settings_)), dataDir(dataDir_), headless(headless_) {
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) Log::debug("Platform: cannot create the data directory " + dataDir + ": " + ec.message());
    }
    Log::debug(settings.summary());
    reachability = std::make_shared<Reachability>();
    const std::string storePath =
        dataDir.empty() ? std::string(SqliteStore::kMemory) : (std::filesystem::path(dataDir) / kDatabaseName).string();
#ifdef __EMSCRIPTEN__
    store = std::make_unique<WebStore>(storePath);
#else
    store = std::make_unique<SqliteStore>(storePath);
#endif
    http = std::make_unique<PlatformHttpClient>(reachability);
    remoteConfig = std::make_unique<LocalRemoteConfig>(*store, *http, reachability, settings.remoteConfigSource);
    consent = std::make_unique<LocalConsentService>(*store, reachability, settings.consentRegion);
    ads = std::make_unique<LocalAdNetwork>(settings.adFillRate, seed);
    events = std::make_shared<EventLog>(dataDir);
    analytics = std::make_unique<LocalEventService>("analytics", events);
    social = std::make_unique<LocalEventService>("social", events);
    attribution = std::make_unique<LocalAttribution>(events);
    notifications = std::make_unique<LocalNotifications>(*store);
#ifdef __EMSCRIPTEN__
    device = std::make_unique<WebDevice>(headless);
#else
    device = std::make_unique<DesktopDevice>(headless);
#endif
    if (const std::string notice = store->healthNotice(); !notice.empty())
        notifications->notice().push(kSaveNoticeTitle, notice);
    announcedFailures_ = store->failedWrites();
}

void PlatformServices::announceSaveHealth(double realDeltaSeconds) {
    sinceSaveNotice_ += realDeltaSeconds;
    sinceSaveRetry_ += realDeltaSeconds;
    // What could not be saved is tried again now and then: a disk gets room again, a lock goes,
    // a folder becomes writable. The player hears when it worked.
    if (sinceSaveRetry_ >= SqliteStore::kRetrySeconds && store->needsRetry()) {
        sinceSaveRetry_ = 0;
        if (store->retry()) {
            notifications->notice().push(kSavedAgainTitle, kSavedAgainNotice);
            Log::debug("Platform: saving works again");
            announcedFailures_ = store->failedWrites();
            return;
        }
    }
    const int failures = store->failedWrites();
    if (failures == announcedFailures_ || sinceSaveNotice_ < kSaveNoticeRepeatSeconds) return;
    announcedFailures_ = failures;
    // A save that was off from the start was announced then; lost writes are what it means.
    if (store->health() != SqliteStore::Health::Ok) return;
    sinceSaveNotice_ = 0;
    notifications->notice().push(kSaveNoticeTitle, store->healthNotice());
    Log::debug("Platform: " + std::to_string(failures) + " writes to the save have failed so far");
}

// Services that post work or run threads go first, before the store and client they use.
PlatformServices::~PlatformServices() {
    // Destroying the configuration service joins its worker, which may still be using the client
    // released next. The store outlives both, as members are destroyed after this body.
    remoteConfig.reset();
    http.reset();
}

void PlatformServices::tick(double realDeltaSeconds) {
    ads->tick(realDeltaSeconds);
#ifdef __EMSCRIPTEN__
    // A reminder that comes due while the page is open also reaches the browser's own
    // notifications when the player allowed them (the page cannot wake itself when closed).
    const std::vector<Notification> waiting = headless ? std::vector<Notification>() : notifications->pending();
    notifications->update(realDeltaSeconds);
    for (const Notification& n : waiting)
        if (notifications->status(n.id) == NotificationStatus::Delivered) WebDevice::showNotification(n.title, n.text);
#else
    notifications->update(realDeltaSeconds);
#endif
    announceSaveHealth(realDeltaSeconds);
    announceShares();
    device->tick();
}

void PlatformServices::announceShares() {
    // A desktop has no share sheet: the player is told where the message went instead.
    const size_t shares = device->sharedTexts().size();
    // Only the count is compared, so several shares within one frame give a single notice, worded
    // for the last of them.
    if (shares == announcedShares_) return;
    announcedShares_ = shares;
    notifications->notice().push(kShareNoticeTitle, device->lastShareReachedClipboard()
                                                         ? "The message is on the clipboard: paste it anywhere"
                                                         : "The message is ready to share");
}

} // namespace zumbrel
