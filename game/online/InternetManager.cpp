/*
 * Probes the network with one HTTP request and acts on the answer in three ways. The general check
 * holds an action back until the probe succeeds, while the tournament and golden path checks let
 * play go on and step in only when the answer is offline. All of them go through
 * checkInternetConnection() and end in the same fail panel when offline.
 */
#include "game/online/InternetManager.h"

#include <utility>

#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/HubHelpers.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/online/TournamentManager.h"
#include "game/services/Analytics.h"
#include "platform/HttpClient.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

using namespace hub_detail;


void InternetManager::awake() {
    Operations<InternetManager> ops("InternetManager", this);
    ops.add("hideBoxes", &InternetManager::hideBoxes);
    ops.add("checkGoldenPathInternet", &InternetManager::checkGoldenPathInternet);
}

// Without an HTTP client the action gets false at once, before this call returns; otherwise it
// runs when the reply comes. If the manager is gone by then the action is dropped, which is why
// callers' lambdas can capture a plain this.
void InternetManager::checkInternetConnection(std::function<void(bool)> action) {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->http) {
        Log::debug("***Internet check: no HTTP client");
        action(false);
        return;
    }
    ++probesSent;
    Ref<InternetManager> self(this);
    p->http->get(
        p->settings.probeUrl(),
        [self, action = std::move(action)](const HttpReply& reply) {
            if (!self.get()) return;
            if (!reply.success) Log::debug("***Internet check failed: " + reply.error);
            action(reply.success);
        },
        kProbeTimeoutSeconds);
}

void InternetManager::checkInternet(std::function<void()> act, GameObject* activateOnFail) {
    // Unless the remote value is exactly 1, the action runs immediately with no probe.
    if (RemoteDataManager::getData("internetprotect") != 1) {
        show(checkingPanel, false);
        act();
        return;
    }
    show(checkingPanel, true);
    // Held as a Ref because the object may be destroyed while the probe is running.
    Ref<GameObject> onFail(activateOnFail);
    checkInternetConnection([this, act = std::move(act), onFail](bool online) {
        if (online) {
            show(checkingPanel, false);
            if (AdPolicy* ads = theHub().adPolicy.get()) ads->requestInterstitialWithCheck();
            act();
            return;
        }
        show(onFail, true);
        show(checkingPanel, false);
        show(failPanel, true);
        guarded("no_internet event err: ", [] { Analytics::logEvent("no_internet"); });
    });
}

void InternetManager::showFailPanelSoon() {
    Ref<GameObject> panel = failPanel;
    WaitAndDo(0.1f, [panel] { show(panel, true); });
}

// The tournament's panel or race goes on while the probe runs; only an offline answer ends it.
void InternetManager::checkTournamentInternet() {
    checkInternetConnection([this](bool online) {
        if (online) return;
        GlobalVariables& hub = theHub();
        TournamentManager& t = *hub.tournamentManager;
        t.closeTournamentPanel();
        // The mode is read when the reply arrives, so a race that started or ended during the
        // probe is judged by its present state. The ball is made movable before the race is
        // cancelled.
        if (hub.levelMode == LevelMode::TournamentRace) {
            if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
            t.cancelRace();
        }
        showFailPanelSoon();
    });
}

void InternetManager::checkGoldenPathInternet() {
    checkInternetConnection([this](bool online) {
        if (online) return;
        // The path is left first; the fail panel follows 0.1 s later.
        callHook(leaveGoldenPath, "InternetManager.leaveGoldenPath");
        showFailPanelSoon();
    });
}

void InternetManager::hideBoxes() {
    show(checkingPanel, false);
    show(failPanel, false);
}

} // namespace zumbrel
