#pragma once
// The two rewarded offers on the retry panel: each shows a booster picture and retries the
// level after its ad. They are drawn anew every time the panel comes up, never the same twice.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/RewardedPlacement.h"

namespace zumbrel {

class RewardButtonManager : public Behaviour<RewardButtonManager> {
public:
    struct RewardData {
        Ref<GameObject> picture;
        RewardedPlacement placement = RewardedPlacement::none;
        int booster = 0;  // the BoosterManager kind the retry wears, 0 for none (the shield)
        std::string name;
    };

    // Each slot has the children "item" (where the picture goes) and "thearea" (its container).
    Ref<GameObject> area1, area2;
    Ref<GameObject> area1Button, area2Button;
    Ref<GameObject> shield, spear, twspear, twinknive, mallet, protector, protector2;

    // What each slot offers since the last initAreas.
    RewardData offer1, offer2;
    // The level's retry once an offer's ad has paid, given the offer's booster; the menu plugs
    // it in (see GameButtonManager::start).
    std::function<void(int booster)> retryPaid;

    void initAreas();
    // The offers the slots draw from, in order: shield, spear, twspear, twinknive, musta,
    // protector, protector2.
    std::vector<RewardData> candidates() const;
    // An offer's button: its note and event, then its ad, whose reward retries the level.
    void askFor(const RewardData& offer);

private:
    void fill(const Ref<GameObject>& area, const Ref<GameObject>& button, const RewardData& data);
};

} // namespace zumbrel
