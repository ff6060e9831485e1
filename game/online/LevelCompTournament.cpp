/*
 * Brings the end-of-race panel's parts in one after another by scaling them up from zero with
 * staggered delays. Each takes 0.3 s: the rank starts at 0, the earnings at 0.3, the multiplier at
 * 0.6 and the continue button at 1.6 s.
 */
#include "game/online/LevelCompTournament.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/core/HubHelpers.h"

namespace zumbrel {

using namespace hub_detail;

namespace {
void zero(GameObject* obj) {
    if (!obj) return;
    // A leftover tween, such as the endless pulse, would overwrite the zero scale.
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 1});
}

void growTo(GameObject* obj, float scale, float delay) {
    if (obj) Tweens::scaleTo(obj, {scale, scale, 1}, 0.3f)->setDelay(delay);
}
} // namespace

void LevelCompTournament::onEnable() {
    show(continueButton, true);
    zero(continueButton.get());
    zero(rankArea.get());
    zero(earnedPanel.get());
    zero(multiplierButton.get());
    multiplierAnimOn = false;
    growTo(rankArea.get(), 0.9f, 0.0f);
    growTo(earnedPanel.get(), 0.9f, 0.3f);
    if (GameObject* m = multiplierButton.get())
        Tweens::scaleTo(m, {1, 1, 1}, 0.3f)->setDelay(0.6f)->onComplete([this] { startMultiplierAnim(); });
    growTo(continueButton.get(), 1.0f, 1.6f);
}

void LevelCompTournament::onDisable() {
    multiplierAnimOn = false;
    if (GameObject* m = multiplierButton.get()) Tweens::killTweensOf(m);
}

void LevelCompTournament::startMultiplierAnim() {
    GameObject* m = multiplierButton.get();
    // This runs from a tween's completion, so the component may have been disabled by then.
    if (!m || !enabled()) return;
    multiplierAnimOn = true;
    Tweens::scaleTo(m, {1.08f, 1.08f, 1}, 0.45f)->setEase(Ease::InOutSine)->setLoops(-1, LoopType::Yoyo);
}

} // namespace zumbrel
