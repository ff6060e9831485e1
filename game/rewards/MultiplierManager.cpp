#include "game/rewards/MultiplierManager.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/ScreenOverlap.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/GoldManager.h"

namespace zumbrel {

namespace {
// A missing marker counts as x = 0.
float xOf(const Ref<GameObject>& o) { return o ? o->localPosition().x : 0.0f; }
} // namespace

void MultiplierManager::onEnable() {
    selected = false;
    anOldTime = 0;
    if (GameObject* spawn = spawnPoint.get()) gameObject()->setLocalPosition(spawn->localPosition());
}

void MultiplierManager::update() {
    // The comparison below is exact: until the parent's x scale is precisely 1, the cursor stays
    // put.
    if (selected) return;
    // Still in its entrance: the bar is not at full size yet.
    if (GameObject* parent = gameObject()->parent(); parent && parent->localScale().x != 1.0f) return;
    const float x = gameObject()->localPosition().x;
    // On a marker counts as past it: a cursor that lands exactly on the end it was heading for
    // would otherwise stop there for good.
    if (x <= xOf(leftMovePoint)) targetMovePoint = rightMovePoint;
    else if (x >= xOf(rightMovePoint)) targetMovePoint = leftMovePoint;
    move();
}

void MultiplierManager::move() {
    GameObject* target = targetMovePoint.get();
    if (target) {
        const Vec3 at = gameObject()->localPosition();
        const Vec3 to = target->localPosition();
        const Vec2 d(to.x - at.x, to.y - at.y);
        const float dist = d.length();
        if (dist >= 0.00001f) {
            const float step = moveSpeed * unitSize * Time::deltaTime;
            const Vec2 dir = d / dist;
            gameObject()->setLocalPosition({at.x + dir.x * step, at.y + dir.y * step, at.z});
        }
    }
    // Tested where the cursor is drawn this frame, so the claim reads the segment under it.
    checkCollider();
}

void MultiplierManager::checkCollider() {
    // Every frame: a value kept for 0.05 s shows the segment the cursor left, not the one under it.
    if (selected) return;
    anOldTime = Time::time;
    const int factor = factorUnderCursor();
    if (factor == 0) return;  // between segments the last value stays
    GlobalVariables& hub = theHub();
    GoldManager& gold = *hub.goldManager;
    // The bar multiplies what the panel shows and CONTINUE pays, so an ad never pays the same
    // as no ad.
    gold.rewardAmount = callHook(gold.hooks.levelEndEarn, "GoldManager.levelEndEarn");
    gold.rewardAmountMultip = gold.rewardAmount * factor;
    hub_detail::setText(rewardText2, std::to_string(gold.rewardAmountMultip));
}

int MultiplierManager::factorUnderCursor() const {
    int factor = 0;
    const std::vector<Ref<GameObject>>* lists[] = {&collider2x, &collider3x, &collider4x, &collider5x};
    // List index plus 2 is the factor. Later lists overwrite earlier ones, so a cursor touching
    // both an x2 and an x3 segment yields 3.
    for (int i = 0; i < 4; ++i)
        for (const Ref<GameObject>& s : *lists[i])
            if (const GameObject* seg = s.get(); seg && boxesOverlap(gameObject(), seg)) factor = i + 2;
    return factor;
}

MultiplierManager* MultiplierManager::shownBar(Scene* scene) {
    if (!scene) return nullptr;
    for (MultiplierManager* m : scene->findComponents<MultiplierManager>(false))
        if (m->gameObject()->activeInHierarchy()) return m;
    return nullptr;
}

} // namespace zumbrel
