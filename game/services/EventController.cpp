#include "game/services/EventController.h"
#include "game/core/RemoteValues.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/SavedRecord.h"
#include "game/core/SavedRecords.h"
#include "game/services/Analytics.h"
#include "platform/PlatformServices.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {
AttributionService& attribution() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->attribution) throw std::runtime_error("attribution service not available");
    return *p->attribution;
}

Store& store() {
    if (!GameServices::store) throw std::runtime_error("no store");
    return *GameServices::store;
}

// An event whose token the build does not set cannot be told apart from another: refused
// rather than sent (or marked) under an empty token.
std::string required(const std::string& event) {
    std::string t = EventController::token(event);
    if (t.empty()) throw std::runtime_error("no attribution token for " + event);
    return t;
}

void logCounted(const std::string& name) {
    guarded("***Level Log Err", [&] { Analytics::logEvent(name); });
}
} // namespace

std::string EventController::token(const std::string& event) {
    PlatformServices* p = GameServices::platform;
    return p ? p->settings.attributionToken(event) : std::string();
}

void EventController::eventCallNoUnique(const std::string& eventToken) {
    guarded("***Attribution event err", [&] { attribution().trackEvent(eventToken); });
}

void EventController::eventCall(const std::string& eventToken) {
    Log::debug("***Event is calling..");
    guarded("***Attribution event err", [&] {
        const std::string key = kOnceKeyPrefix + eventToken;
        if (store().has(key)) {
            Log::debug("***Event already sent: " + eventToken);
            return;
        }
        // The token doubles as the transaction id, so the service drops a repeat of its own.
        attribution().trackEvent(eventToken, eventToken);
        SavedInt(key, 0, 0, 1).write(1);
    });
}

void EventController::trackLevel(int level) {
    guarded("***trackLevel err", [&] {
        eventCallNoUnique(required("levelReached"));
        switch (level) {
        case 5: case 10: case 20: case 50: case 100:
            eventCall(required("level" + std::to_string(level)));
            break;
        default:
            break;
        }
    });
}

void EventController::trackTutorialCompleted() {
    guarded("***Attribution event err", [&] { eventCall(required("tutorialCompleted")); });
}

void EventController::trackAllEggsCollected() {
    guarded("***Attribution event err", [&] { eventCall(required("allEggsCollected")); });
}

void EventController::trackInterstitialCompleted() {
    guarded("***Attribution event err", [&] { eventCallNoUnique(required("interstitialCompleted")); });
}

void EventController::trackRewardedCompleted() {
    guarded("***Attribution event err", [&] { eventCallNoUnique(required("rewardedCompleted")); });
}

void EventController::firebaseAppStart() {
    guarded("***Level Log Err",
            [&] { Analytics::logEvent("app_start_" + std::to_string(theHub().permData->sessionStart)); });
}

void EventController::firebaseRewarded() {
    guarded("***Level Log Err", [&] {
        Analytics::logEvent("rwd_cnt_" + std::to_string(saved::rewardsEarned.read()));
    });
}

void EventController::firebaseInterstitial() {
    guarded("***Level Log Err",
            [&] { Analytics::logEvent("int_cnt" + std::to_string(saved::interstitialsShown.read())); });
}

void EventController::timer() {
    // Once per launch: a second remote apply must not count the same time twice.
    if (timerStarted_) return;
    timerStarted_ = true;
    startRoutine(playTime());
}

Routine EventController::playTime() {
    // Each second is due one second after the one before, so the waits' rounding up to whole
    // frames does not add up over twenty minutes. A wait that ran far past its second (the app
    // was in the background) counts as one second and the count goes on from now.
    double due = Time::realtimeSinceStartup;
    while (playSeconds_ < kTimerEnd) {
        due += 1.0;
        const double wait = due - Time::realtimeSinceStartup;
        if (wait > 0) co_await WaitForSecondsRealtime(static_cast<float>(wait));
        if (Time::realtimeSinceStartup - due > 1.0) due = Time::realtimeSinceStartup;
        ++playSeconds_;
        if (std::find(std::begin(kTimeMarks), std::end(kTimeMarks), playSeconds_) != std::end(kTimeMarks))
            logCounted("game_time_" + std::to_string(playSeconds_));
    }
}

void EventController::applyRemote(const RemoteValues& values) {
    if (values.on("timeevent")) timer();
    firebaseAppStart();
}

} // namespace zumbrel
