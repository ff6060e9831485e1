/*
 * Starts the social events service on waking, then passes it level and content events, each with a
 * single key and value. A missing service is passed over in silence at wake-up but throws on a
 * send.
 */
#include "game/services/LevelEventReporter.h"

#include <stdexcept>

#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/LocalEventService.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void LevelEventReporter::awake() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->social) return;
    EventService* social = p->social.get();
    // The service may already be running when this component wakes; then only the activation is
    // repeated.
    if (social->isStarted()) {
        social->activateApp();
        Log::debug("Social events already initialised");
    } else {
        Log::debug("Social events initialising");
        // The lambda holds the service's raw pointer and not this component, so the service must
        // outlive the callback, while the component need not.
        social->start([social] { social->activateApp(); });
    }
}

void LevelEventReporter::send(const std::string& event, const std::string& key, const std::string& value) {
    // Thrown failures reach the caller, whose guard prints its own line.
    PlatformServices* p = GameServices::platform;
    if (!p || !p->social) throw std::runtime_error("social events service not available");
    p->social->logEvent(event, {{key, value}});
}

// Level "7" goes out as "Level Started" with {"level": "7"}.
void LevelEventReporter::LogLevelStartedEvent(const std::string& level) { send("Level Started", "level", level); }
void LevelEventReporter::LogLevelRestartEvent(const std::string& level) { send("Level Restart", "level", level); }
void LevelEventReporter::LogLevelFailedEvent(const std::string& level) { send("Level Failed", "level", level); }
void LevelEventReporter::LogLevelCompleteEvent(const std::string& level) { send("Level Complete", "level", level); }
void LevelEventReporter::LogContentUnlockedEvent(const std::string& content) { send("Content Unlocked", "content", content); }

} // namespace zumbrel
