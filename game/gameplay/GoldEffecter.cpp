#include "game/gameplay/GoldEffecter.h"

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalVariables.h"
#include "game/services/SoundManager.h"

namespace zumbrel {

namespace {
Vec2 anchoredOf(GameObject* obj) {
    auto* rt = obj ? obj->getComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition : Vec2{};
}
} // namespace

// Where `target` sits seen from `centre`, in canvas units; through the screen, so the two may
// live in different parts of the canvas.
Vec3 GoldEffecter::offsetOf(GameObject* centre, GameObject* target) {
    auto* a = centre ? centre->getComponent<RectTransform>() : nullptr;
    auto* b = target ? target->getComponent<RectTransform>() : nullptr;
    if (!a || !b) return {};
    const Rect ra = a->screenRect(), rb = b->screenRect();
    const float units = a->rect().w;
    const float perUnit = units > 0 && ra.w > 0 ? ra.w / units : 1.0f;
    const Vec2 d = (rb.center() - ra.center()) * (1.0f / perUnit);
    return {d.x, d.y, 0};
}

GameObject* GoldEffecter::spawnCoin(GameObject* centre, float scale, bool point) {
    // The effects are shown once while the scene is set up, before there is a hub: no coins then.
    if (!hubPresent()) return nullptr;
    GlobalVariables& h = theHub();
    GameObject* tmpl = point ? h.pointEffect.get() : h.coinTemplate.get();
    if (!tmpl) return nullptr;
    GameObject* coin = GameObject::instantiate(tmpl, {0, 0, 0}, 0, gameObject());
    if (auto* rt = coin->getComponent<RectTransform>()) {
        if (auto* crt = centre->getComponent<RectTransform>()) {
            rt->anchorMin = crt->anchorMin;
            rt->anchorMax = crt->anchorMax;
        }
        rt->anchoredPosition = anchoredOf(centre);
    }
    coin->setLocalPosition(centre->localPosition());
    coin->setLocalScale({scale, scale, 1});
    return coin;
}

// One coin per marker, flown from the centre to it, held for k × 0.1 s (k drawn from 1..4),
// then, with `fly`, on to it, and shrunk away.
void GoldEffecter::burst(bool point, float full, GameObject* fly) {
    // Silent while the scene is set up, before the hub has collected its managers.
    if (hubPresent() && theHub().soundManager) theHub().soundManager->playReward();
    std::erase_if(coins_, [](const Ref<GameObject>& c) { return !c.get(); });
    std::vector<GameObject*> ownChildren;
    for (const auto& kid : gameObject()->children())
        if (!isCoin(kid.get())) ownChildren.push_back(kid.get());
    if (ownChildren.size() < 2) return;
    GameObject* centre = ownChildren.front();
    const std::vector<GameObject*> markers(ownChildren.begin() + 1, ownChildren.end());
    for (GameObject* marker : markers) {
        GameObject* coin = spawnCoin(centre, 0.6f, point);
        if (!coin) return;
        coins_.emplace_back(coin);
        const Vec3 to = centre->localPosition() + offsetOf(centre, marker);
        const int k = Random::global().range(1, 5);
        auto seq = Tweens::sequence();
        seq->append(Tweens::localMoveTo(coin, to, 0.3f));
        seq->append(Tweens::scaleTo(coin, {full, full, 1}, k * 0.1f));
        if (fly) {
            // The counter's place, in the effect's own units.
            const Vec3 target = centre->localPosition() + offsetOf(centre, fly);
            auto flight = Tweens::sequence();
            flight->append(Tweens::localMoveTo(coin, target, 0.3f));
            flight->insert(0.4f, Tweens::scaleTo(coin, {0.7f, 0.7f, 1}, 0.2f));
            seq->append(flight);
        }
        seq->append(Tweens::scaleTo(coin, {0, 0, 1}, 0.3f));
        Ref<GameObject> c(coin);
        seq->appendCallback([c] {
            if (GameObject* o = c.get()) GameObject::destroy(o);
        });
    }
}

bool GoldEffecter::isCoin(const GameObject* obj) const {
    for (const Ref<GameObject>& c : coins_)
        if (c.get() == obj) return true;
    return false;
}

void GoldEffecter::onEnable() { burst(false, 1.0f, nullptr); }

void GoldEffector2::onEnable() {
    burst(point, point ? 1.2f : 1.0f, flyArea.get());
    waitAndDo(1.5f, [this] { gameObject()->setActive(false); });
}

} // namespace zumbrel
