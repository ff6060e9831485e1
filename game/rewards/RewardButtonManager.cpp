/*
 * Offers the player two different rewards, drawn at random, each to be had for watching a rewarded
 * ad. initAreas() empties both places, draws from a fresh candidate list and has fill() put up the
 * picture and wire the button; a press then goes through askFor() to the ad policy. What the
 * player gets is left to the retryPaid callback, which receives only the booster's kind id.
 */
#include "game/rewards/RewardButtonManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalVariables.h"
#include "game/rewards/BoosterManager.h"
#include "game/services/Analytics.h"
#include "game/ads/AdPolicy.h"

namespace zumbrel {

// The shield carries id 0, which is none of BoosterManager's kinds, so retryPaid can tell it from
// a booster. The last field goes into the log and the event name, so a press on the mallet reports
// "ext_rtr_musta".
std::vector<RewardButtonManager::RewardData> RewardButtonManager::candidates() const {
    return {
        {shield, RewardedPlacement::shieldRetry, 0, "shield"},
        {spear, RewardedPlacement::spearRetry, BoosterManager::SPEAR, "spear"},
        {twspear, RewardedPlacement::twinSpearRetry, BoosterManager::TWSPEAR, "twspear"},
        {twinknive, RewardedPlacement::twinKniveRetry, BoosterManager::TWINKNIVE, "twinknive"},
        {mallet, RewardedPlacement::malletRetry, BoosterManager::MALLET, "musta"},
        {protector, RewardedPlacement::protectorRetry, BoosterManager::PROTECTOR, "protector"},
        {protector2, RewardedPlacement::protector2Retry, BoosterManager::PROTECTOR2, "protector2"},
    };
}

void RewardButtonManager::initAreas() {
    std::vector<RewardData> candidates = this->candidates();
    for (const Ref<GameObject>* area : {&area1, &area2}) {
        GameObject* a = area->get();
        GameObject* holder = a ? a->find("thearea") : nullptr;
        if (!holder) continue;
        for (const auto& child : holder->children()) GameObject::destroy(child.get());
    }
    auto draw = [&]() {
        const int i = Random::global().range(0, static_cast<int>(candidates.size()));
        RewardData d = candidates[static_cast<size_t>(i)];
        // Taking the drawn entry out keeps the second offer from repeating the first: the first
        // draw picks among seven, the second among the six left.
        candidates.erase(candidates.begin() + i);
        return d;
    };
    offer1 = draw();
    fill(area1, area1Button, offer1);
    offer2 = draw();
    fill(area2, area2Button, offer2);
}

void RewardButtonManager::fill(const Ref<GameObject>& area, const Ref<GameObject>& button, const RewardData& data) {
    GameObject* a = area.get();
    GameObject* item = a ? a->find("item") : nullptr;
    GameObject* holder = a ? a->find("thearea") : nullptr;
    GameObject* picture = data.picture.get();
    // Without one of these the picture is left out, but the button below is still wired to the
    // offer.
    if (item && holder && picture) {
        GameObject* copy = GameObject::instantiate(picture, {0, 0, 0}, 0, holder);
        copy->setActive(true);
        // The copy takes the anchors, position and scale of "item", so it sits where the layout
        // marks the place, whatever the source picture's own placement was.
        if (auto* rt = copy->getComponent<RectTransform>()) {
            if (auto* irt = item->getComponent<RectTransform>()) {
                rt->anchorMin = irt->anchorMin;
                rt->anchorMax = irt->anchorMax;
                rt->anchoredPosition = irt->anchoredPosition;
            }
        }
        copy->setLocalScale(item->localScale());
    }
    GameObject* b = button.get();
    auto* btn = b ? b->getComponent<Button>() : nullptr;
    if (!btn) return;
    // Exactly one handler per showing: the earlier offer's goes.
    btn->removeAllListeners();
    Ref<RewardButtonManager> self(this);
    // The handler holds its own copy of the offer, so it does not depend on the caller's data, and
    // a Ref to the manager, so a press after the manager is gone does nothing.
    btn->addListener([self, data] {
        if (RewardButtonManager* m = self.get()) m->askFor(data);
    });
}

void RewardButtonManager::askFor(const RewardData& offer) {
    Log::debug("1->" + offer.name);
    Analytics::logEventQuietly("ext_rtr_" + offer.name);
    Ref<RewardButtonManager> self(this);
    const int booster = offer.booster;
    theHub().adPolicy->showRewarded(offer.placement, [self, booster] {
        // The ad may end after this manager has gone, so the Ref is looked up again here, and an
        // unset retryPaid is skipped.
        RewardButtonManager* m = self.get();
        if (m && m->retryPaid) m->retryPaid(booster);
    });
}

} // namespace zumbrel
