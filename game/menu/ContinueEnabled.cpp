#include "game/menu/ContinueEnabled.h"

#include <string>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace zumbrel {

namespace {
void setNumber(const Ref<GameObject>& obj, int value) {
    if (GameObject* o = obj.get())
        if (auto* t = o->getComponent<Text>()) t->setText(std::to_string(value));
}
} // namespace

void ContinueEnabled::onEnable() {
    stopRoutine(countdownCR);
    for (GameObject* o : {countdown.get(), reviveButton.get()}) {
        if (!o) continue;
        Tweens::killTweensOf(o);
        o->setLocalScale({1, 1, 1});
    }
    countdownInt = 10;
    countdownCR = startRoutine(countdownProcess());
}

Routine ContinueEnabled::countdownProcess() {
    countdownInt -= 1;
    setNumber(countdown, countdownInt);
    while (countdownInt > 0) {
        co_await WaitForSeconds(1.0f);
        countdownInt -= 1;
        setNumber(countdown, countdownInt);
    }
    co_await WaitForSeconds(1.0f);
    // The offer goes; the rest of the panel stays.
    for (GameObject* o : {countdown.get(), reviveButton.get()})
        if (o) Tweens::scaleTo(o, {0, 0, 0}, 0.3f);
}

void LevelEndEnabled::onEnable() {
    Log::debug("OnEnabled");
    GameObject* button = continueButton.get();
    if (!button) return;
    Tweens::killTweensOf(button);
    // The gift step hides the button once it is pressed; the next time the panel comes it must
    // be there again, or the player has no way on.
    button->setActive(true);
    button->setLocalScale({0, 0, 0});
    auto seq = Tweens::sequence();
    seq->append(Tweens::scaleTo(button, {0, 0, 0}, 2.0f));
    seq->append(Tweens::scaleTo(button, {1, 1, 1}, 0.3f));
}

} // namespace zumbrel
