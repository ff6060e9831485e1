/*
 * Rules on each popup at a level's end from five panel counters, which this code only reads and
 * zeroes, and the hub's saved level. The after-level step runs ad, rate offer, scoreboard in that
 * order, because each result blocks what follows.
 */
#include "game/core/PopupController.h"

#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Hook.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"

namespace zumbrel {

namespace {
int savedLevel() {
    GlobalVariables& h = theHub();
    return h.permData->savedLevel;
}
} // namespace

// The two postponed flags stay as they are, so a blocked offer outlives the reset.
void PopupController::reset() {
    levelendpanel = 0;
    spinner = 0;
    armorpanel = 0;
    giftpanel = 0;
    skinpanel = 0;
}

// Asks about the level after the saved one: with 4 saved, about level 5.
bool PopupController::skinDue() const {
    return callHook(skinOfferDue, "the skin offer", savedLevel() + 1);
}

// With popupcontrol2On off, this and isArmorProper always agree; showRate and showScore ignore
// that switch.
bool PopupController::isAdProper() const {
    GlobalVariables& h = theHub();
    if (!h.popupcontrol2On) return true;
    return !skinDue() && shownCount() < 2;
}

bool PopupController::isArmorProper() const {
    GlobalVariables& h = theHub();
    if (!h.popupcontrol2On) return true;
    static const char* kTooMany = "***ARMOR ICIN FAZLA EKRAN VAR. ARMOR GOSTERILMEYECEK!";
    const bool loaded = callHook(interstitialReady, "the interstitial check");
    // A loaded interstitial that may show takes precedence over the armor screen.
    if (skinDue() || (isAdProper() && loaded)) {
        Log::debug(kTooMany);
        return false;
    }
    // armorpanel is left out of this sum, though shownCount includes it.
    const bool fits = levelendpanel + spinner + giftpanel + skinpanel < 2;
    Log::debug(fits ? "***ARMOR UYGUN" : kTooMany);
    return fits;
}

bool PopupController::showRate(bool adShown) {
    GlobalVariables& h = theHub();
    const bool due = h.rateUsLevel();
    const bool blocked = skinDue() || adShown || shownCount() > 1;
    bool shown = false;
    if (blocked) {
        if (due || ratePosponed) {
            ratePosponed = true;
            Log::debug("*** POSTPONED");
        }
    } else if (due || ratePosponed) {
        h.rateUsPopup(true);
        ratePosponed = false;
        shown = true;
    }
    Log::debug("*** END");
    return shown;
}

void PopupController::showScore(bool adShown, bool rateShown) {
    GlobalVariables& h = theHub();
    const int saved = savedLevel();
    const int range = h.rankRange;
    // A range of 0 would divide by zero, so the saved level itself is tested. With range 5, levels
    // 5 and 10 are due.
    const bool due = (range == 0 ? saved : saved % range) == 0;
    const bool blocked = skinDue() || adShown || rateShown || shownCount() > 1;
    if (blocked) {
        if (due || scoreboardPosponed) scoreboardPosponed = true;
        return;
    }
    if (due || scoreboardPosponed) {
        callHook(showScoreboard, "the scoreboard");
        scoreboardPosponed = false;
    }
}

void PopupController::afterLevelPopups() {
    bool adShown = false;
    if (isAdProper()) adShown = callHook(showInterstitial, "the interstitial");
    const bool rateShown = showRate(adShown);
    showScore(adShown, rateShown);
}

} // namespace zumbrel
