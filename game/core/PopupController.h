#pragma once
// Keeps a level's end from stacking popups: counts what was shown since the level began and
// decides whether an interstitial, the upgrade screen, the rate offer or the scoreboard may
// come now. A rate offer or scoreboard that was due but blocked waits for the next level end.

#include <functional>

#include "engine/Component.h"

namespace zumbrel {

class PopupController : public Behaviour<PopupController> {
public:
    int levelendpanel = 0;
    int spinner = 0;
    int armorpanel = 0;
    int giftpanel = 0;
    int skinpanel = 0;
    bool ratePosponed = false;
    bool scoreboardPosponed = false;

    void reset();
    bool isAdProper() const;
    bool isArmorProper() const;
    bool showRate(bool adShown);
    void showScore(bool adShown, bool rateShown);
    // The after-level step: an interstitial when proper, then the rate offer and the scoreboard.
    void afterLevelPopups();

    // What the decisions ask of the floors above, plugged in when the hub starts: whether the
    // skin offer is due at a level, whether an interstitial is loaded, showing one when the ad
    // policy allows (true when shown), and opening the scoreboard.
    std::function<bool(int level)> skinOfferDue;
    std::function<bool()> interstitialReady;
    std::function<bool()> showInterstitial;
    std::function<void()> showScoreboard;

private:
    int shownCount() const { return levelendpanel + spinner + armorpanel + giftpanel + skinpanel; }
    bool skinDue() const;
};

} // namespace zumbrel
