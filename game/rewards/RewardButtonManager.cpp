#include "game/rewards/RewardButtonManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalVariables.h"
#include "game/ads/AdPolicy.h"
#include "game/rewards/RewardTypes.h"
#include "game/services/Analytics.h"

namespace zumbrel {

void RewardButtonManager::initAreas() {
    std::vector<RewardData> candidates = {
        {shield, REWARD_TYPE_SHIELD_RETRY, "shield"},
        {spear, REWARD_TYPE_SPEAR_RETRY, "spear"},
        {twspear, REWARD_TYPE_TWINSPEAR_RETRY, "twspear"},
        {twinknive, REWARD_TYPE_TWINKNIVE_RETRY, "twinknive"},
        {mallet, REWARD_TYPE_MALLET_RETRY, "musta"},
        {protector, REWARD_TYPE_PROTECTOR_RETRY, "protector"},
        {protector2, REWARD_TYPE_PROTECTOR2_RETRY, "protector2"},
    };
    for (const Ref<GameObject>* area : {&area1, &area2}) {
        GameObject* a = area->get();
        GameObject* holder = a ? a->find("thearea") : nullptr;
        if (!holder) continue;
        for (const auto& child : holder->children()) GameObject::destroy(child.get());
    }
    auto draw = [&]() {
        const int i = Random::global().range(0, static_cast<int>(candidates.size()));
        RewardData d = candidates[static_cast<size_t>(i)];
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
    if (item && holder && picture) {
        GameObject* copy = GameObject::instantiate(picture, {0, 0, 0}, 0, holder);
        copy->setActive(true);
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
    const std::string name = data.name;
    const int code = data.rewardCode;
    btn->addListener([name, code] {
        Log::debug("1->" + name);
        Analytics::logEventQuietly("ext_rtr_" + name);
        theHub().adPolicy->showRewarded(code);
    });
}

} // namespace zumbrel
