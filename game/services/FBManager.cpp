/*
 * Turns the game's level and content moments into named app events, each carrying one key and one
 * value. awake() brings the service up or, when it already runs, just activates the app. The Log
 * methods all go through send(), which looks the service up afresh on each call.
 */
#include "game/services/FBManager.h"

#include <stdexcept>

#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/LocalEventService.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void FBManager::awake() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->social) return;
    EventService* social = p->social.get();
    if (social->isStarted()) {
        social->activateApp();
        Log::debug("Social events already initialised");
    } else {
        Log::debug("Social events initialising");
        // The app is activated from the callback given to start(). The lambda holds a plain
        // pointer, so the service must live until that callback has run.
        social->start([social] { social->activateApp(); });
    }
}

void FBManager::send(const std::string& event, const std::string& key, const std::string& value) {
    // Thrown failures reach the caller, whose guard prints its own line.
    PlatformServices* p = GameServices::platform;
    if (!p || !p->social) throw std::runtime_error("social events service not available");
    p->social->logEvent(event, {{key, value}});
}

void FBManager::LogLevelStartedEvent(const std::string& level) { send("Level Started", "level", level); }
void FBManager::LogLevelRestartEvent(const std::string& level) { send("Level Restart", "level", level); }
void FBManager::LogLevelFailedEvent(const std::string& level) { send("Level Failed", "level", level); }
void FBManager::LogLevelCompleteEvent(const std::string& level) { send("Level Complete", "level", level); }
void FBManager::LogContentUnlockedEvent(const std::string& content) { send("Content Unlocked", "content", content); }

} // namespace zumbrel
