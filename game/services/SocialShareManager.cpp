/*
 * Builds a share text and passes it to the device from a routine that spans a frame end. Both
 * public entry points log their own analytics event, then start shareText() with a flag choosing
 * the game or the rank message. Each half of the routine runs in its own guard, and a failure in
 * the first ends it before the share sheet is reached.
 */
#include "game/services/SocialShareManager.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/scene/Operations.h"
#include "game/core/GameServices.h"
#include "game/core/Hook.h"
#include "game/services/Analytics.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void SocialShareManager::awake() {
    Operations<SocialShareManager> ops("SocialShareManager", this);
    ops.add("shareSocial", &SocialShareManager::shareSocial);
    ops.add("shareSocialQ", &SocialShareManager::shareSocialQ);
}

std::string SocialShareManager::gameMessage(const std::string& storeLink) {
    return "I found an awesome game with totally unlimited fun! You must try Zumbrel! \n" + storeLink;
}

std::string SocialShareManager::rankMessage(int rank, const std::string& storeLink) {
    return "My Zumbrel ranking is #" + std::to_string(rank) + " worldwide. Can you do better?" + "\n\nTry it now: " +
           "\n" + storeLink;
}

void SocialShareManager::shareSocial() { OnAndroidTextSharingClick(); }
void SocialShareManager::shareSocialQ() { OnAndroidTextSharingClickQ(); }

void SocialShareManager::OnAndroidTextSharingClick() {
    // Logged before the routine starts, so the event counts taps, including those whose share then
    // fails.
    Analytics::logEventQuietly("share_main");
    startRoutine(shareText(false));
}

void SocialShareManager::OnAndroidTextSharingClickQ() {
    Analytics::logEventQuietly("share_rank");
    startRoutine(shareText(true));
}

Routine SocialShareManager::shareText(bool rank) {
    std::string message;
    // The link and rank are read here, so the text is fixed before the wait; message lives in the
    // coroutine and survives it.
    const bool built = guarded("Share Social Err", [&] {
        PlatformServices* p = GameServices::platform;
        if (!p || !p->device) throw std::runtime_error("share sheet not available");
        const std::string& link = p->settings.storeLink;
        // The rank the player last saw; 0 before the board has answered once.
        message = rank ? rankMessage(callHook(lastSeenRank, "the last seen rank"), link) : gameMessage(link);
    });
    if (!built) co_return;
    co_await EndOfFrame{};
    // The platform is looked up again because it may have changed while the routine was suspended.
    guarded("Share Social Err", [&] {
        PlatformServices* p = GameServices::platform;
        if (!p || !p->device) throw std::runtime_error("share sheet not available");
        // The notice comes before the share call, so it is already given when the other app takes
        // over.
        callHook(handingOff, "the hand-off notice");
        p->device->share(message, "", kChooserTitle);
    });
}

} // namespace zumbrel
