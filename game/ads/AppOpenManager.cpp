/*
 * Offers an app-open ad when the game resumes, and requests a load when none is ready. The remote
 * value "appopen" must be 1 and AdPolicy must allow a full-screen ad. Other code reaches the one
 * live manager through the static instance.
 */
#include "game/ads/AppOpenManager.h"

#include "engine/Log.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/RemoteDataManager.h"
#include "platform/AdMediation.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

namespace {
AdMediation* ads() {
    PlatformServices* p = GameServices::platform;
    return p && p->ads ? p->ads.get() : nullptr;
}
std::string appOpenUnit() {
    PlatformServices* p = GameServices::platform;
    return p ? p->settings.adUnitAppOpen : "";
}
} // namespace

void AppOpenManager::start() {
    // The first live instance stays and a later one destroys itself.
    if (instance && instance != this && !instance->destroyed()) {
        GameObject::destroy(this);
        return;
    }
    instance = this;
}

void AppOpenManager::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live instance.
    if (instance == this) instance = nullptr;
}

void AppOpenManager::load() {
    if (AdMediation* a = ads()) a->load(AdFormat::AppOpen, appOpenUnit());
}

void AppOpenManager::ShowAdIfReady() {
    if (RemoteDataManager::getData("appopen") != 1) return;
    AdMediation* a = ads();
    if (!a) return;
    if (!AdPolicy::fullScreenAdAllowed()) {
        Log::debug("***APPOPEN NOT SHOWN: tutorial first, or an ad is on screen");
        // The refused chance is still used to get an ad ready for the next resume.
        if (!a->isReady(AdFormat::AppOpen, appOpenUnit())) a->load(AdFormat::AppOpen, appOpenUnit());
        return;
    }
    if (a->isReady(AdFormat::AppOpen, appOpenUnit())) {
        a->show(AdFormat::AppOpen, appOpenUnit());
    } else {
        a->load(AdFormat::AppOpen, appOpenUnit());
    }
}

void AppOpenManager::onApplicationPause(bool paused) {
    if (paused) return;
    // The flag covers a single return; clearing it lets the next resume show an ad.
    if (returningFromHandOff_) {
        returningFromHandOff_ = false;
        Log::debug("***APPOPEN NOT SHOWN: back from a page the game opened");
        return;
    }
    ShowAdIfReady();
}

void AppOpenManager::handOffStarted() { returningFromHandOff_ = true; }

} // namespace zumbrel
