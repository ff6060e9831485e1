/*
 * Does the small jobs several menu screens share by looking up the hub on every call and passing
 * the work to its ad policy, sound manager or ball. Build settings and the device come from
 * GameServices::platform instead, which may be null. The two argument readers turn an operation's
 * text arguments into a flag or a scene object.
 */
#include "game/menu/ScreenSteps.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/PlayerControl.h"
#include "game/menu/GameButtonManager.h"
#include "game/services/SoundManager.h"
#include "platform/PlatformServices.h"

namespace zumbrel::screen_steps {

GameButtonManager& menuPage() { return *theHub().gameButtonManager; }

void setBallMovable(bool movable) {
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) ball->movable = movable;
}

bool rewardedReady() {
    GlobalVariables& hub = theHub();
    return hub.adPolicy->isRewardedReady();
}

void requestRewarded(RewardedPlacement placement, std::function<void()> onEarned) {
    GlobalVariables& hub = theHub();
    hub.adPolicy->showRewarded(placement, std::move(onEarned));
}

void menuAdCheck() {
    GlobalVariables& hub = theHub();
    hub.adPolicy->showMenuAd();
}

void playReward() {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
}

const BuildSettings& buildSettings() {
    // Static, so the returned reference stays valid when there is no platform.
    static const BuildSettings defaults;
    PlatformServices* p = GameServices::platform;
    return p ? p->settings : defaults;
}

void openUrl(const std::string& url) {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->device) {
        Log::debug("OpenURL: no device to open " + url);
        return;
    }
    // Reached once a device is known, so an open that was skipped leaves no hand-off noted.
    AppOpenManager::handOffStarted();
    p->device->openUrl(url);
}

GameObject* gameuiChild(const char* name) {
    GlobalVariables& hub = theHub();
    GameObject* ui = hub.gameui.get();
    return ui ? ui->find(name) : nullptr;
}

bool argFlag(const HandlerRegistry::Args& args, size_t i, bool fallback) {
    // A missing argument gives the fallback, but one that is present and unrecognised, such as
    // "True", reads as false.
    if (args.size() <= i) return fallback;
    return args[i] == "true" || args[i] == "1";
}

GameObject* argObject(const HandlerRegistry::Args& args, size_t i, GameObject* owner) {
    if (args.size() <= i || !owner || !owner->scene()) return nullptr;
    return owner->scene()->find(args[i]);
}

} // namespace zumbrel::screen_steps
