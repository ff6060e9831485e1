/*
 * Each function fetches the hub through theHub() when called and keeps nothing between calls, so
 * the hub must already be set up before any of them runs.
 */
#include "game/online/TournamentSteps.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PopMarker.h"
#include "game/online/TournamentManager.h"
#include "game/services/Analytics.h"

namespace zumbrel::tournament_steps {

void event(const char* name) {
    guarded(std::string(name) + " event err", [&] { Analytics::logEvent(name); });
}

GameObject* progressArea() {
    // Both the UI root and the bar may be missing; either way the caller gets null and must test
    // for it.
    GameObject* ui = theHub().gameui.get();
    return ui ? ui->find("progressarea") : nullptr;
}

void rewardedOrNotice(const char* eventName, GameObject* notice, RewardedPlacement placement,
                      std::function<void()> onEarned) {
    GlobalVariables& hub = theHub();
    if (hub.adPolicy->isRewardedReady())
        event(eventName);
    else
        popInAndOut(notice, kNoticeHold);
    hub.adPolicy->showRewarded(placement, std::move(onEarned));
}

// The reference points into the tournament manager, which must exist at the call.
TournamentProgress& progress() { return theHub().tournamentManager->progress; }

} // namespace zumbrel::tournament_steps
