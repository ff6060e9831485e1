#pragma once
// The two rewarded offers on the retry panel: each shows a booster picture and retries the
// level after its ad. They are drawn anew every time the panel comes up, never the same twice.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class RewardButtonManager : public Behaviour<RewardButtonManager> {
public:
    struct RewardData {
        Ref<GameObject> picture;
        int rewardCode = 0;
        std::string name;
    };

    // Each slot has the children "item" (where the picture goes) and "thearea" (its container).
    Ref<GameObject> area1, area2;
    Ref<GameObject> area1Button, area2Button;
    Ref<GameObject> shield, spear, twspear, twinknive, mallet, protector, protector2;

    // What each slot offers since the last initAreas.
    RewardData offer1, offer2;

    void initAreas();

private:
    void fill(const Ref<GameObject>& area, const Ref<GameObject>& button, const RewardData& data);
};

} // namespace zumbrel
